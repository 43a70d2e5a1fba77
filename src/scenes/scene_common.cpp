/*
 * Creates the main camera and a tilted light as two separate objects with no parent.
 */
#include "scenes/scene_common.h"

#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace verdict {

engine::GameObject* MakeSceneCamera(engine::Vec3 position, engine::Vec3 euler, float fieldOfView) {
    auto* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().localPosition = position;
    go->transform().localRotation = engine::Quat::Euler(euler);
    go->AddComponent<engine::Camera>().fieldOfView = fieldOfView;
    auto* light = engine::GameObject::Create("Light");
    light->transform().localRotation = engine::Quat::Euler({50, -30, 0});
    light->AddComponent<engine::Light>();
    // Only the camera is handed back; a caller that wants to change the light has to find it by
    // its name, "Light".
    return go;
}

}  // namespace verdict
