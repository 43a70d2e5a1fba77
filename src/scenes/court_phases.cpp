/*
 * Makes the court prefab once, at registration, and hands out that same reference on each request,
 * so later edits to the tuning file go unseen.
 */
#include "scenes/court_phases.h"

#include "courtroom/court_handover.h"
#include "scenes/court_prefab.h"
#include "scenes/phase_catalog.h"

namespace verdict {

void RegisterCourtPhase() {
    engine::PrefabRef court = MakeCourtPhasePrefab(ReadCourtTuning());
    PhaseCatalog::Register(PhaseKind::Court,
                           {[court](const std::string&) { return court; },
                            [](ScenarioManager& manager) { return MakeCourtSetup(manager); }});
}

}  // namespace verdict
