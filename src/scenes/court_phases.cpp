#include "scenes/court_phases.h"

#include "courtroom/court_handover.h"
#include "scenes/court_characters.h"
#include "scenes/court_prefab.h"
#include "scenes/phase_catalog.h"

namespace verdict {

void RegisterCourtPhase() {
    engine::PrefabRef court = MakeCourtPhasePrefab(ReadCourtTuning());
    PhaseCatalog::Register(PhaseKind::Court,
                           {[court](const std::string&) { return court; },
                            [](ScenarioManager& manager) {
                                PhaseSetup handOver = MakeCourtSetup(manager);
                                return PhaseSetup([&manager, handOver](engine::GameObject& copy) {
                                    EnsureCourtCharacters(manager);
                                    handOver(copy);
                                });
                            }});
}

}  // namespace verdict
