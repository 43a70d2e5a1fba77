// The screens' way to close through the back stack of the scene's interface (GeneralUI), the
// same path the device's back key takes.
#pragma once

#include "platform/core/game_object.h"

namespace verdict {

// Pops and runs the newest back-stack action. False when there is none (or no interface).
bool RunNewestBackAction();

// Runs the newest back-stack actions until `screen` is closed. A popup closed by its own button
// leaves its entry on the stack; without this, a screen's close button would first spend a tap
// hiding that popup again. Bounded by the stack's size, so an action that keeps its screen open
// (and pushes itself again) ends the loop.
void CloseThroughBackStack(const engine::GameObject* screen);

}  // namespace verdict
