// The template of phase 1: the evidence hall seen from the judge's bench, with the agents and
// their walk paths, the inspection spot, the evidence board (on screen and on the wall), the
// decision buttons and the failure screen, all wired to one EvidenceLevel.
//
// Object names (for the driver): EvidencePhase/{Agent0..AgentN, DecideUI/{AcceptButton,
// RejectButton}, EvidenceBoard/{Entry1, Entry2}, FailedUI/Panel/RetryButton, TalkTexts/AgentText}.
#pragma once

#include <vector>

#include "content/line_tables.h"
#include "content/records.h"
#include "platform/core/prefab.h"
#include "scenes/pretrial_tuning.h"

namespace verdict {

// voices: the clips of the agents' and the judge's lines, named by the lines' first words;
// lines: the line tables they are drawn from.
engine::PrefabRef MakeEvidencePhasePrefab(const PretrialTuning& tuning, std::vector<ClipRef> voices,
                                          LineTables lines);

}  // namespace verdict
