/*
 * Holds the two dates that depart from the shared flow: one plays a timed camera intro before it
 * starts the talk, the other looks up its character in the scene when activated.
 */
#include "bonus/date_levels.h"

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"

namespace verdict {

void DateLevel_3::Begin() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    StartCoroutine(CameraIntro(), "DateLevel_3.CameraIntro");
}

engine::Routine DateLevel_3::CameraIntro() {
    co_await engine::WaitRealtime{kFirstWait};
    if (auto* camera = mainCamera.get(); camera && tvCamera) {
        engine::DoRotate(camera->transform(), tvCamera->transform().rotation(), kTvTurn);
        engine::DoFieldOfView(*camera, tvCamera->fieldOfView, kTvTurn);
    }
    // The turns are not awaited, only the waits set the pace: a turn of 1 s within a wait of 2 s
    // leaves the camera about 1 s on the TV.
    co_await engine::WaitRealtime{kTvWait};
    if (auto* camera = mainCamera.get(); camera && secretaryCamera) {
        engine::DoRotate(camera->transform(), secretaryCamera->transform().rotation(), kDateTurn);
        engine::DoFieldOfView(*camera, secretaryCamera->fieldOfView, kDateTurn);
    }
    if (auto* date = secretary.get()) engine::DoRotate(*date, engine::Quat::Identity(), kSecretaryTurn);
    // The talk starts 1 s after these turns begin, while the character's own turn of 1.25 s is
    // still ending.
    co_await engine::WaitRealtime{kDateWait};
    StartConversation();
}

void DateLevel_4::SetUpDate() {
    auto* character = engine::World::Get().FindWithTag(kCharacterTag);
    secretaryAnimator = character ? character->GetComponentInChildren<engine::Animator>() : nullptr;
    if (!secretaryAnimator)
        engine::Log::Warn("{}: no character tagged {} with a mixer; the lines play without animations",
                          DateName(), kCharacterTag);
}

}  // namespace verdict
