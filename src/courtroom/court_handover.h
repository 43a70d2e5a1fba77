// The hand-over of the case's data to a fresh copy of the court phase, installed by the case
// scene builder as the scenario manager's court set-up.
#pragma once

#include "flow/scenario_manager.h"

namespace verdict {

// Throws ContentError when the copy has no CourtLevel or the case's evidence is not two names.
PhaseSetup MakeCourtSetup(ScenarioManager& manager);

}  // namespace verdict
