/*
 * Plays the stamping once and then reports the phase as finished. Awake puts the pen away and
 * shows the hand, which pulses until a tap reaches Trigger. Trigger sets isAnimating, which both
 * blocks further taps and ends the pulse, and starts the timed press, print and lift.
 */
#include "pretrial/stamp_script.h"

#include "common/group_flags.h"
#include "platform/input/input.h"
#include "platform/tween/tweens.h"
#include "pretrial/signature_pen.h"
#include "pretrial/talk_with_sekreter.h"
#include "ui/general_ui.h"

namespace verdict {

void StampScript::Awake() {
    if (auto* penObject = Kalem.get()) penObject->SetActive(false);
    if (auto* follower = kalemscript.get()) follower->SetEnabled(false);
    if (auto* hand = TutorialHand.get()) hand->SetActive(true);
}

// Not in Awake: a routine starts only once its owner is active and enabled.
void StampScript::Start() {
    StartCoroutine(HintPulse(), "StampScript.HintPulse");
}

engine::Routine StampScript::HintPulse() {
    while (!isAnimating) {
        auto* hand = TutorialHand.get();
        if (!hand) co_return;
        co_await engine::DoScale(hand->transform(), hand->transform().localScale * kPulseScale, kPulseHalf);
        // The hand is looked up again because it may have been destroyed during the first half of
        // the pulse.
        if (!TutorialHand) co_return;
        engine::Transform& t = TutorialHand->transform();
        // Dividing by the same 1.5 brings the scale back, so repeated pulses do not make the hand
        // grow.
        co_await engine::DoScale(t, t.localScale / kPulseScale, kPulseHalf);
    }
}

void StampScript::Update() {
    if (GroupFlags::OverallFineTuning && engine::Input::current && engine::Input::current->pointerDown())
        Trigger();
}

// Update handles the taps of the other group, so one press cannot trigger through both paths.
void StampScript::OnMouseDown() {
    if (!GroupFlags::OverallFineTuning && isActiveAndEnabled()) Trigger();
}

void StampScript::Trigger() {
    if (isAnimating) return;
    if (auto* hand = TutorialHand.get()) hand->SetActive(false);
    isAnimating = true;
    StartCoroutine(Stamping(), "StampScript.Stamping");
}

engine::Routine StampScript::Stamping() {
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    auto* stamp = Stamp_CurrentPosition.get();
    if (stamp && Stamp_DownPosition) {
        engine::DoMove(*stamp, Stamp_DownPosition->position(), kStampMove);
        engine::DoRotate(*stamp, Stamp_DownPosition->rotation(), kStampMove);
    }
    // The moves are not awaited; the holds set the pace. The print shows after 1 s, the lift
    // starts at 1.5 s and the phase ends at 2 s.
    co_await engine::WaitRealtime{kPressHold};
    if (auto* print = Pict.get()) print->SetActive(true);
    co_await engine::WaitRealtime{kPrintHold};
    if (auto* s = Stamp_CurrentPosition.get(); s && Stamp_UpPosition) {
        engine::DoMove(*s, Stamp_UpPosition->position(), kStampMove);
        engine::DoRotate(*s, Stamp_UpPosition->rotation(), kStampMove);
    }
    co_await engine::WaitRealtime{kLiftHold};
    if (auto* talk = sekreter.get()) talk->LevelFinished();
}

}  // namespace verdict
