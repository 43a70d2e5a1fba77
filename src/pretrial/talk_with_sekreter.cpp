/*
 * Drives the secretary's scene as two coroutines joined by a callback. Enabling the component
 * starts WalkIn, which waits for the walk and then gives the dialogue runner a callback to
 * OnTalkEnd; that hides the balloon and starts Leave. Leave ends either in LevelFinished or with
 * the subpoena screen switched on. Scene handles are tested before use, and a missing path or case
 * file is replaced by a delay of the same length, so the sequence keeps its timing.
 */
#include "pretrial/talk_with_sekreter.h"

#include "analytics/events.h"
#include "common/group_flags.h"
#include "dialogue/talking_script.h"
#include "flow/scenario_manager.h"
#include "localization/localization_manager.h"
#include "platform/log/log.h"
#include "pretrial/camera_moves.h"
#include "pretrial/clip_playback.h"

namespace verdict {

using engine::Log;

namespace {

// Empty marker slots are skipped, so four markers with one unset give a path of three points.
std::vector<engine::Vec3> PositionsOf(const std::vector<engine::Handle<engine::Transform>>& markers) {
    std::vector<engine::Vec3> points;
    for (const auto& marker : markers)
        if (marker) points.push_back(marker->position());
    return points;
}

}  // namespace

void TalkWithSekreter::Awake() {
    // The points are copied once here, so moving a marker later does not change either path.
    WalkPositions = PositionsOf(WalkTransforms);
    ExitPositions = PositionsOf(ExitTransforms);
    if (!MainCamera) MainCamera = engine::Camera::main();
}

void TalkWithSekreter::OnEnable() {
    auto* manager = ScenarioManager::_instance.get();
    // The start event is held back only when a manager exists and has a special case selected;
    // without a manager it is still sent.
    if (!manager || !manager->specialCaseSelected) Events::TriggerMissionStarted("levels");
    StartCoroutine(WalkIn(), "TalkWithSekreter.WalkIn");
}

engine::Tween TalkWithSekreter::Walk(const std::vector<engine::Vec3>& points) {
    auto* secretary = Secretary.get();
    // A caller that awaits the walk still waits walkDuration seconds when there is nobody or no
    // path to move.
    if (!secretary || points.empty()) return engine::DelayedCall(*this, walkDuration, {});
    return engine::DoPath(secretary->transform(), points, walkDuration, walkPathType, kPathResolution,
                          kLookAhead);
}

engine::Routine TalkWithSekreter::WalkIn() {
    PlayManagerClip(SecretaryAnimator.get(), "walk", kAnimationFade);
    co_await Walk(WalkPositions);

    if (auto* text = SecretaryText.get()) text->font = LocalizedFont();
    auto* manager = ScenarioManager::_instance.get();
    auto* talking = manager ? manager->talkingScript.get() : nullptr;
    if (!talking) {
        // Without a runner there is nothing to say; she leaves as after a conversation.
        Log::Warn("The secretary has no dialogue runner to talk through");
        // OnTalkEnd is called directly because no runner exists to invoke the callback below.
        OnTalkEnd();
        co_return;
    }
    talking->StartTalking(
        *this, dialogEvent, SecretaryBaloon.get(), SecretaryText.get(), SecretaryAnimator.get(),
        "SecretaryLevel",
        [self = engine::Handle<TalkWithSekreter>(this)] {
            // The conversation can outlast this component, so the callback holds a handle and
            // tests it rather than capturing a bare pointer.
            if (self) self->OnTalkEnd();
        },
        {}, -1);
}

void TalkWithSekreter::OnTalkEnd() {
    if (auto* balloon = SecretaryBaloon.get()) balloon->SetActive(false);
    if (auto* text = SecretaryText.get()) text->gameObject().SetActive(false);
    StartCoroutine(Leave(), "TalkWithSekreter.Leave");
}

engine::Routine TalkWithSekreter::Leave() {
    PlayManagerClip(SecretaryAnimator.get(), "walk", kAnimationFade);
    // Not awaited: with the default walkDuration of 3 s she is still walking when the 0.5 s wait
    // below is over, and the desk move overlaps her exit.
    Walk(ExitPositions);
    co_await engine::WaitRealtime{kLeaveWait};

    if (GroupFlags::FasterGameplayByRemovals) {
        LevelFinished();
        co_return;
    }

    if (auto* camera = MainCamera.get(); camera && SubpoenaCamera)
        MoveCameraTo(*camera, *SubpoenaCamera, kDeskMove);
    // Camera, scale, move and rotation all last kDeskMove and start together, so awaiting this one
    // tween covers them all.
    engine::Tween turn;
    auto* caseFile = Case_CurrentPosition.get();
    auto* desk = Case_DeskPositon.get();
    if (caseFile && desk) {
        // The desk marker's localScale is relative to its parent, so the case file must share that
        // parent before it is scaled to match.
        caseFile->SetParent(desk->parent(), true);
        engine::DoScale(*caseFile, desk->localScale, kDeskMove);
        engine::DoMove(*caseFile, desk->position(), kDeskMove);
        turn = engine::DoRotate(*caseFile, desk->rotation(), kDeskMove);
    } else {
        turn = engine::DelayedCall(*this, kDeskMove, {});
    }
    co_await turn;

    if (auto* manager = ScenarioManager::_instance.get())
        manager->ShowInterstitialAd({}, "secretaryLevelInter");
    if (auto* ui = SubpoenaUI.get()) ui->SetActive(true);
}

void TalkWithSekreter::LevelFinished() {
    if (finishReported_) {
        Log::Warn("Phase 0 was already reported finished");
        return;
    }
    // Set before MissionFinished runs, so a call that comes back here during it is already
    // refused.
    finishReported_ = true;
    if (auto* manager = ScenarioManager::_instance.get()) manager->MissionFinished();
}

}  // namespace verdict
