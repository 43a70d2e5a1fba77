// The lobby: the day row, the play control with the special-case selection popup, and the HUD
// with the gem counter. (The execution shop and the office come later.)
#pragma once

namespace verdict {

void BuildLobbyScene();

}  // namespace verdict
