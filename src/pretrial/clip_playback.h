// Character clips come from the scenario manager by exact name and are handed to a character's
// mixer the first time it plays them.
#pragma once

#include <string_view>

#include "platform/anim/animator.h"

namespace verdict {

// Cross-fades to the manager's clip called `name` (a fade of 0 or less starts it at once). False,
// with a warning, when there is no manager, no mixer or no such clip: the character keeps its pose.
bool PlayManagerClip(engine::Animator* mixer, std::string_view name, float fadeSeconds);

}  // namespace verdict
