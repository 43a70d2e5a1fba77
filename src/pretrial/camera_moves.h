// Moving a camera onto a marker camera: position, rotation and field of view together, each
// over the same time. Markers are plain cameras placed in the scene that are never drawn from.
#pragma once

#include "platform/render/camera.h"
#include "platform/tween/tween.h"

namespace verdict {

struct CameraMove {
    engine::Tween move, turn, zoom;
};

CameraMove MoveCameraTo(engine::Camera& camera, const engine::Camera& marker, float seconds);
// At once, without tweens.
void PlaceCameraAt(engine::Camera& camera, const engine::Camera& marker);

}  // namespace verdict
