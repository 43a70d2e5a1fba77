// The developer menu of the lobby and the case scenes (button, menu, level toggler, progress
// map), and the case board scene it opens.
#pragma once

#include "platform/core/game_object.h"

namespace verdict {

// Builds the menu on its own canvas; returns the canvas.
engine::GameObject* BuildDeveloperMenu();
// The scene "caseboard": every location as a note on a board.
void BuildCaseBoardScene();

}  // namespace verdict
