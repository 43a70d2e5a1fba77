// Clips on a bonus level's people: fetched from the case's scenario manager (by exact name or as
// a random member of a family) and played on one layer of the person's mixer.
#pragma once

#include <string_view>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

namespace verdict {

// The person's mixer (on the object or below it); null when it has none.
engine::Animator* MixerOf(engine::GameObject* person);

// Cross-fades the layer to `clip` (a fade of 0 or less starts it at once), adding the clip to the
// mixer first. False, changing nothing, without a mixer or a clip.
bool PlayClipOn(engine::Animator* mixer, const engine::AnimationClipRef& clip, float fadeSeconds,
                int layer = 0);

// The manager's clip called `name`, or with `randomVariant` one of its family ("talk" -> talk2).
// False, with a warning, when there is no manager or no such clip: the person keeps its pose.
bool PlayManagerClipOn(engine::GameObject* person, std::string_view name, bool randomVariant,
                       float fadeSeconds, int layer = 0);

}  // namespace verdict
