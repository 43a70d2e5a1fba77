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

// The case file's sheet in its own frame (world units; +z is its top edge).
struct CaseFile {
    static constexpr float kWidth = 0.35f, kLength = 0.27f;
    static constexpr float kPhotoWidth = 0.08f, kPhotoHeight = 0.1f;
    static constexpr float kPhotoX = -0.115f, kPhotoZ = 0.018f;  // centre of the photo
    static constexpr float kTitleZ = 0.112f;
    static constexpr float kTextLeft = -0.06f;       // the info block starts right of the photo
    static constexpr float kNarrativeTop = -0.042f;  // the narrative starts below the photo
    // On the desk it is drawn larger, so the record reads at phone size.
    static constexpr float kOnDeskScale = 1.25f;
};
}  // namespace office_layout

}  // namespace verdict
