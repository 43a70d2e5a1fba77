// Pieces every 3D scene has: the main camera and the light.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace verdict {

// A camera tagged "MainCamera" at the pose given, with a directional light.
engine::GameObject* MakeSceneCamera(engine::Vec3 position = {0, 1.6f, -4}, engine::Vec3 euler = {8, 0, 0},
                                    float fieldOfView = 60);

}  // namespace verdict
