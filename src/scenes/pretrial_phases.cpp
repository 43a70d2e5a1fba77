#include "scenes/pretrial_phases.h"

#include "content/line_tables.h"
#include "platform/store/resources.h"
#include "pretrial/pretrial_setups.h"
#include "scenes/evidence_items.h"
#include "scenes/evidence_prefab.h"
#include "scenes/game_content.h"
#include "scenes/phase_catalog.h"
#include "scenes/pretrial_tuning.h"
#include "scenes/subpoena_prefab.h"

namespace verdict {

void RegisterPretrialPhases() {
    const PretrialTuning tuning = ReadPretrialTuning();
    ReadEvidenceCatalogue();  // broken looks show at start, not in the middle of a case
    // One template per kind serves every location: the rooms are the same, the case data differs.
    engine::PrefabRef subpoena = MakeSubpoenaPhasePrefab(tuning);
    engine::PrefabRef evidence = MakeEvidencePhasePrefab(
        tuning, LoadVoiceClips("evidence"),
        engine::HasResources() ? LoadLineTables(kEvidenceLinesFile, EvidenceLineTableNames()) : LineTables{});
    PhaseCatalog::Register(PhaseKind::Subpoena,
                           {[subpoena](const std::string&) { return subpoena; },
                            [](ScenarioManager& manager) { return MakeSubpoenaSetup(manager); }});
    PhaseCatalog::Register(PhaseKind::Evidence,
                           {[evidence](const std::string&) { return evidence; },
                            [](ScenarioManager& manager) { return MakeEvidenceSetup(manager); }});
    PhaseCatalog::caseEvidence = [](const std::string& location) { return MakeCaseEvidence(location); };
    PhaseCatalog::decoyEvidence = [] { return MakeDecoyEvidence(); };
}

}  // namespace verdict
