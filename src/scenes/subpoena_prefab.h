// The template of phase 0: the judge's office with the secretary (TalkWithSekreter), the subpoena
// desk and its screen (SubpoenaLevel, ResetSubpoenaLevel), the signing with its outlines, pen and
// ink, and the stamp. The scenario manager copies it for each case.
//
// Object names (for the driver): SubpoenaPhase/{Secretary, Paper, Signing/Pen, Stamp,
// SubpoenaUI/{GreenButton, RedButton, WriteHint}, SubpoenaTexts/{SubpoenaText, CriminalInfo,
// CrimeType, CrimeNarrative}, TalkTexts/SecretaryText, SigningHints/{SignHint, SignHand, StampHand}}.
// The dashes of the outline on the paper are Paper/Signature_<name>/Dash<i>.
#pragma once

#include "platform/core/prefab.h"
#include "scenes/pretrial_tuning.h"

namespace verdict {

inline constexpr int kPaperLayer = 8;  // the surface the pen and the ink ray casts hit

engine::PrefabRef MakeSubpoenaPhasePrefab(const PretrialTuning& tuning);

}  // namespace verdict
