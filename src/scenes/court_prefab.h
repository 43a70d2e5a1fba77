// The court's phase template: the courtroom with its people's spots, cameras, balloons, sounds,
// the gavel game, the trial's buttons, the prison bars and the executions' props.
#pragma once

#include "platform/core/prefab.h"
#include "scenes/court_tuning.h"

namespace verdict {

engine::PrefabRef MakeCourtPhasePrefab(const CourtTuning& tuning);

}  // namespace verdict
