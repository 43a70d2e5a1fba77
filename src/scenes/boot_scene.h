// The boot scene: the controller with the loading screen and cover (both survive every load),
// the scene loader and its companions, the localization manager, and a title backdrop.
#pragma once

namespace verdict {

void BuildBootScene();

}  // namespace verdict
