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

class PhaseCatalog {
public:
    static void Register(PhaseKind kind, PhaseFactory factory);
    static const PhaseFactory* Find(PhaseKind kind);
    // Evidence items: the location's own, and the decoys shared by every case.
    static inline std::function<std::vector<EvidenceItem>(const std::string& location)> caseEvidence;
    static inline std::function<std::vector<EvidenceItem>()> decoyEvidence;
    // The dates the boot controller owns, in date order, and the hand-over of a date's conversation.
    static inline std::function<std::vector<engine::PrefabRef>()> datePhases;
    static inline std::function<void(engine::GameObject& copy, const DialogEventC& conversation)> dateSetup;
};

}  // namespace verdict
