// The screens' way to close through the back stack of the scene's interface (GeneralUI), the
// same path the device's back key takes.
#pragma once

namespace verdict {

// Pops and runs the newest back-stack action. False when there is none (or no interface).
bool RunNewestBackAction();

}  // namespace verdict
