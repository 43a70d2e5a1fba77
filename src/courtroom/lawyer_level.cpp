/*
 * Runs the lawyer's visit as a chain of coroutines. MakeLawyerSetup hands the case's conversation
 * and character template to InitJsonData, which places the copy that the later steps move.
 * Enabling the component starts two independent routines: the endless camera loop, and Arrival,
 * which picks a route and passes on to WalkIn. WalkIn gives the conversation to the dialogue
 * runner, whose callback leads to OnTalkEnd and LevelFinished. Missing scene pieces shorten the
 * visit rather than stop it, so the phase can still be reported finished.
 */
#include "courtroom/lawyer_level.h"

#include "analytics/events.h"
#include "content/character_template.h"
#include "dialogue/talking_script.h"
#include "localization/localization_manager.h"
#include "platform/core/random.h"
#include "platform/log/log.h"
#include "platform/store/errors.h"
#include "platform/tween/tweens.h"
#include "pretrial/clip_playback.h"

namespace verdict {

using engine::Log;

namespace {

// Takes world positions in child order, which is the walking order. They are a snapshot: moving
// the route object later doesn't change the path. A null route gives an empty list, which Walk and
// Arrival accept.
std::vector<engine::Vec3> ChildPositions(const engine::GameObject* route) {
    std::vector<engine::Vec3> points;
    if (!route) return points;
    for (auto* child : route->transform().children()) points.push_back(child->position());
    return points;
}

}  // namespace

void LawyerLevel::InitJsonData(const DialogEventC& conversation, const engine::GameObject* lawyer) {
    // Stored before the checks below, so the conversation can still take place when no lawyer can
    // be placed.
    dialogEvent = conversation;
    auto* spawn = lawyerSpawnLocation.get();
    if (!lawyer || !spawn) {
        Log::Warn("The lawyer phase has no lawyer {}", lawyer ? "spawn location" : "template");
        return;
    }
    auto* copy = CopyCharacter(*lawyer, spawn->transform().parent());
    if (!copy) return;
    copy->transform().SetPosition(spawn->transform().position());
    copy->transform().SetRotation(spawn->transform().rotation());
    Lawyer = copy;
    LawyerMixer = copy->GetComponentInChildren<engine::Animator>(true);
}

void LawyerLevel::OnEnable() {
    Events::TriggerMissionStarted("levels");
    StartLevel();
}

void LawyerLevel::StartLevel() {
    ExitPath = ChildPositions(ExitPathObject.get());
    StartCoroutine(SecurityCameraLoop(), "LawyerLevel.SecurityCamera");
    StartCoroutine(Arrival(), "LawyerLevel.Arrival");
}

engine::Routine LawyerLevel::SecurityCameraLoop() {
    auto& random = *engine::Random::current;
    for (;;) {
        // Fetched anew each round, because the camera may have gone during the waits; the loop
        // then ends.
        auto* camera = SecurityCamera.get();
        if (!camera || SecurityCameraLookPositions.empty()) co_return;
        const auto& look =
            SecurityCameraLookPositions[size_t(random.Range(0, int(SecurityCameraLookPositions.size())))];
        // The upper bound is exclusive, as the index draw above relies on, so a turn takes 1 or 2
        // s.
        const float seconds = float(random.Range(1, 3));
        if (look) co_await engine::DoRotate(*camera, look->rotation(), seconds);
        // Also reached when the chosen look position is empty, so every round waits at least 0.75
        // s and the loop can't spin without a pause.
        co_await engine::WaitRealtime{random.Range(kCameraRestMin, kCameraRestMax)};
    }
}

engine::Routine LawyerLevel::Arrival() {
    PlayManagerClip(LawyerMixer.get(), "idle", kIdleFade);
    const int r = engine::Random::current->Range(0, 3);
    // The draw is 0, 1 or 2: 0 takes the lift, 1 the left route, 2 the right. ComeFromElevator
    // overrides it, so a draw of 2 with the flag set still means the lift.
    const bool lift = r == 0 || ComeFromElevator;
    WalkPath = ChildPositions(lift     ? ElevatorWalkPath.get()
                              : r == 2 ? RightWalkPath.get()
                                       : LeftWalkPath.get());
    if (WalkPath.empty()) {
        Log::Warn("The lawyer's {} route has no points; the lawyer stays where it stands", lift     ? "lift"
                                                                                           : r == 2 ? "right"
                                                                                                    : "left");
    } else if (auto* lawyer = Lawyer.get()) {
        // Moves the lawyer from the spawn location to the route's first point, so that the walk
        // starts on the path.
        lawyer->transform().SetPosition(WalkPath.front());
    }
    // The two doors slide side by side, since neither move is awaited, and the wait lasts as long
    // as the slide. It is kept even if a door or its target is missing.
    if (lift) {
        if (LeftElevatorDoor && LeftElevatorOpenedPos)
            engine::DoMove(*LeftElevatorDoor, LeftElevatorOpenedPos->position(), kDoorsOpen);
        if (RightElevatorDoor && RightElevatorOpenedPos)
            engine::DoMove(*RightElevatorDoor, RightElevatorOpenedPos->position(), kDoorsOpen);
        co_await engine::WaitRealtime{kDoorsOpen};
    }
    co_await WalkIn();
}

// Returns the running tween, which WalkIn awaits and OnTalkEnd lets run; without a lawyer or
// points it is an empty one. The duration is the same for any route, so longer ones are walked
// faster: 8 units in 4 s is 2 units per second, 12 units is 3.
engine::Tween LawyerLevel::Walk(const std::vector<engine::Vec3>& points) {
    auto* lawyer = Lawyer.get();
    if (!lawyer || points.empty()) return {};
    PlayManagerClip(LawyerMixer.get(), "walk", 0);
    return engine::DoPath(lawyer->transform(), points, LawyerWalkDuration, engine::PathType::CatmullRom,
                          kPathResolution, kLookAhead);
}

engine::Routine LawyerLevel::WalkIn() {
    co_await Walk(WalkPath);
    if (auto* mixer = LawyerMixer.get()) mixer->StopAll();
    if (auto* text = LawyerText.get()) text->font = LocalizedFont();

    auto* manager = ScenarioManager::_instance.get();
    auto* talking = manager ? manager->talkingScript.get() : nullptr;
    // Without this branch no callback would ever come and the phase would stay open.
    if (dialogEvent.dialog.empty() || !talking) {
        // Nothing to talk about (or no one to talk through): the lawyer leaves as after a talk.
        Log::Info(talking ? "The lawyer has nothing to say"
                          : "The lawyer has no dialogue runner to talk through");
        OnTalkEnd();
        co_return;
    }
    talking->StartTalking(
        *this, dialogEvent, DialogueBaloon.get(), LawyerText.get(), LawyerMixer.get(), "LawyerLevel",
        [self = engine::Handle<LawyerLevel>(this)] {
            // The talk may outlast this component, hence the handle check.
            if (self) self->OnTalkEnd();
        },
        {}, -1);
}

void LawyerLevel::OnTalkEnd() {
    if (auto* balloon = DialogueBaloon.get()) balloon->SetActive(false);
    if (auto* text = LawyerText.get()) text->gameObject().SetActive(false);
    // Not awaited, so an empty exit path doesn't hold up the report that follows.
    Walk(ExitPath);
    LevelFinished();
}

void LawyerLevel::LevelFinished() {
    if (finishReported_) {
        Log::Warn("Phase 2 was already reported finished");
        return;
    }
    // Set before the manager is called, so that a call coming back here from MissionFinished is
    // turned away as well.
    finishReported_ = true;
    if (auto* manager = ScenarioManager::_instance.get()) manager->MissionFinished();
}

// The returned function keeps a reference to the manager, which must outlive it, and reads
// currentScenario when it runs, not when it is made. A case without a lawyer conversation passes
// an empty one, which WalkIn treats as nothing to say.
PhaseSetup MakeLawyerSetup(ScenarioManager& manager) {
    return [&manager](engine::GameObject& copy) {
        if (!manager.currentScenario) throw engine::ContentError("the case was not read before its phase");
        auto* level = copy.GetComponentInChildren<LawyerLevel>(true);
        if (!level) throw engine::ContentError("the phase template has no LawyerLevel");
        const Scenario& scenario = *manager.currentScenario;
        level->InitJsonData(scenario.LawyerDialog.value_or(DialogEventC{}), scenario.lawyer.get());
    };
}

}  // namespace verdict
