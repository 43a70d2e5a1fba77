// The template of the minor-verdict phase: a small court seen from the judge's bench, with the
// offenders' places, the two exits (the cells on the left, the way out on the right), the case
// sheet and its two poses, the gavel and its three poses, and the verdict buttons, all wired to
// one MinorVerdictLevel.
//
// Object names (for the driver): MinorVerdictPhase/{Court/Queue/Place0..3, CaseSheet,
// SheetTexts/{Title, CrimeType, CrimeNarrative}, VerdictUI/{Buttons/{ArrestButton, ForgiveButton},
// TakeBribeButton}, MoneyFX}.
#pragma once

#include <vector>

#include "content/records.h"
#include "platform/core/prefab.h"
#include "scenes/bonus_tuning.h"

namespace verdict {

// voices: the judge's verdict clips, named by the first words of the verdict lines.
engine::PrefabRef MakeMinorVerdictPhasePrefab(const MinorVerdictTuning& tuning, std::vector<ClipRef> voices);

}  // namespace verdict
