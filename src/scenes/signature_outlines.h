// Signature outlines as prefabs: a row of small trigger dashes (tag "Dash") along the outline's
// line, lying in the paper's plane. The signing copies one onto the paper for each case.
#pragma once

#include "platform/core/prefab.h"
#include "scenes/pretrial_tuning.h"

namespace verdict {

// paperWidth: world units of the paper across; outline points are in those units.
engine::PrefabRef MakeSignatureOutline(const SignatureOutlineDef& outline, float paperWidth, float dashSize);

}  // namespace verdict
