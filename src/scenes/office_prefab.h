// The judge's office of phase 0: the room, the desk, the secretary with her walk in and out, the
// case file she brings and its place on the desk, and the camera poses of the phase. Built into
// the phase object by the subpoena phase prefab; every pose is a marker under the phase root.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace verdict {

struct OfficeParts {
    engine::GameObject* secretary = nullptr;
    engine::Animator* secretaryAnimator = nullptr;
    engine::GameObject* walkIn = nullptr;    // children: the points of the walk in
    engine::GameObject* walkOut = nullptr;   // children: the points of the walk out
    engine::GameObject* balloon = nullptr;   // her speech balloon (a sprite, clear at first)
    engine::GameObject* caseFile = nullptr;  // in her hands
    engine::SpriteRenderer* criminalPhoto = nullptr;
    engine::Transform* caseOnDesk = nullptr;
    engine::Camera* officeCamera = nullptr;    // the view of the room at the start
    engine::Camera* subpoenaCamera = nullptr;  // looking down at the desk
};

// Builds the office under `root`.
OfficeParts BuildOffice(engine::GameObject& root);

// Poses on the desk the subpoena prefab builds on.
namespace office_layout {
inline constexpr float kDeskTop = 0.77f;  // world height of the desk's surface
}

}  // namespace verdict
