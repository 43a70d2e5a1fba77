// The hand-over of the case's data to fresh copies of the pre-trial phases, installed by the case
// scene builder as the scenario manager's subpoena and evidence set-ups.
#pragma once

#include "flow/scenario_manager.h"

namespace verdict {

// Phase 0: the secretary's conversation, the subpoena phrases with their clips, the photo and the
// case-file texts. Throws ContentError when the copy lacks its components.
PhaseSetup MakeSubpoenaSetup(ScenarioManager& manager);
// Phase 1: the case's evidence record (exactly two names, else ContentError).
PhaseSetup MakeEvidenceSetup(ScenarioManager& manager);

}  // namespace verdict
