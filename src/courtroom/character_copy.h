// Court characters are placed in the case scene as inactive templates; the court makes its own
// copy of each one. A copy carries what a character is made of: name, tag, layer, local pose and
// scale, the figure's look and any plain meshes or sprites below it, with a fresh animation mixer
// wherever the template has one.
#pragma once

#include "platform/core/game_object.h"

namespace verdict {

// An inactive copy of `templ` under `parent`.
engine::GameObject* CopyCharacter(const engine::GameObject& templ, engine::Transform* parent);

}  // namespace verdict
