/*
 * Brings a camera to a marker's view, either through three tweens of equal length, returned
 * together to the caller, or by writing the same three values at once. The marker is only read,
 * and both ways must cover the same properties.
 */
#include "pretrial/camera_moves.h"

#include "platform/core/transform.h"
#include "platform/tween/tweens.h"

namespace verdict {

CameraMove MoveCameraTo(engine::Camera& camera, const engine::Camera& marker, float seconds) {
    const engine::Transform& to = marker.transform();
    return {engine::DoMove(camera.transform(), to.position(), seconds),
            engine::DoRotate(camera.transform(), to.rotation(), seconds),
            engine::DoFieldOfView(camera, marker.fieldOfView, seconds)};
}

void PlaceCameraAt(engine::Camera& camera, const engine::Camera& marker) {
    camera.transform().SetPosition(marker.transform().position());
    camera.transform().SetRotation(marker.transform().rotation());
    camera.fieldOfView = marker.fieldOfView;
}

}  // namespace verdict
