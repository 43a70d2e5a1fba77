// The phases a case scene can hold, registered by the modules that build them. The case scene
// builder asks the catalog for each phase's template and set-up; a phase nobody registered is
// reported as broken content when its turn comes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "flow/controller.h"
#include "flow/scenario_manager.h"

namespace verdict {

enum class PhaseKind { Subpoena, Evidence, Lawyer, Court };

struct PhaseFactory {
    // The template of the phase for a location (null when the location has none).
    std::function<engine::PrefabRef(const std::string& location)> makeTemplate;
    // The hand-over of the case's data to a fresh copy.
    std::function<PhaseSetup(ScenarioManager& manager)> makeSetup;
};

// The bonus phases: the boot controller owns their templates and the offenders' looks, the case's
// manager hands a fresh copy its data.
struct BonusPhases {
    engine::PrefabRef minorVerdict, smallDilemma;
    std::vector<engine::PrefabRef> offenders;  // person templates, four drawn per level
    decltype(ScenarioManager::minorVerdictInit) minorVerdictInit;
    decltype(ScenarioManager::dilemmaInit) dilemmaInit;
    std::vector<engine::PrefabRef> dates;  // the six dates, in date order
    decltype(ScenarioManager::dateSetup) dateSetup;
};

class PhaseCatalog {
public:
    static void Register(PhaseKind kind, PhaseFactory factory);
    static const PhaseFactory* Find(PhaseKind kind);
    // Evidence items: the location's own, and the decoys shared by every case.
    static inline std::function<std::vector<EvidenceItem>(const std::string& location)> caseEvidence;
    static inline std::function<std::vector<EvidenceItem>()> decoyEvidence;
    static inline BonusPhases bonus;
};

}  // namespace verdict
