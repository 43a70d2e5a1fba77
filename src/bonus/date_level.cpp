/*
 * Carries one date from activation to its end. On activation the concrete date sets up its
 * character and then begins, which hands the conversation to the dialogue runner along with two
 * callbacks, one for the end of the talk and one for the ad offer. The date closes either when the
 * talk runs out or when the skip button is pressed. Both ways set the same flag, so the scenario
 * manager is told of one ending and not of two.
 */
#include "bonus/date_level.h"

#include "dialogue/talking_script.h"
#include "flow/scenario_manager.h"
#include "localization/localization_manager.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/store/errors.h"
#include "platform/time/clock.h"
#include "platform/tween/tweens.h"
#include "pretrial/clip_playback.h"

namespace verdict {

using engine::Log;

DateLevel::DateLevel(int number) : name_("Date Level " + std::to_string(number)) {}

void DateLevel::OnEnable() {
    // The set-up has to come first: StartConversation reads the mixer, and a date may find its
    // mixer only during set-up.
    SetUpDate();
    Begin();
}

void DateLevel::SitWithActionMask(engine::Animator* mixer) {
    PlayManagerClip(mixer, kSittingIdle, 0);
    if (mixer) mixer->SetLayerMask(kActionLayer, _ActionMask);
}

void DateLevel::StartConversation() {
    if (auto* text = dialogueText.get()) text->font = LocalizedFont();
    auto* manager = ScenarioManager::_instance.get();
    auto* talking = manager ? manager->talkingScript.get() : nullptr;
    if (dialogEvent.dialog.empty() || !talking) {
        Log::Warn("{} has {}; it ends at once", name_, talking ? "no conversation" : "no dialogue runner");
        FinishTalking();
        return;
    }
    // The callbacks can fire after the date is gone, so they hold a handle and test it instead of
    // keeping a bare this.
    engine::Handle<DateLevel> self(this);
    talking->StartTalking(
        *this, dialogEvent, dialogueBalloon.get(), dialogueText.get(), DateMixer(), name_,
        [self] {
            if (self) self->FinishTalking();
        },
        [self] {
            if (self) self->ShowAdOffer();
        },
        ActionLayer());
}

void DateLevel::ShowAdOffer() {
    if (auto* offer = adUI.get()) offer->SetActive(true);
}

void DateLevel::OnWatchAdButtonClicked() {
    auto* manager = ScenarioManager::_instance.get();
    if (ended_ || !manager) return;
    manager->ShowRvForDateLevel(name_, [self = engine::Handle<DateLevel>(this)] {
        if (!self) return;
        if (auto* offer = self->adUI.get()) offer->SetActive(false);
        engine::Time::SetTimeScale(1);
        self->shownAd = true;
    });
}

void DateLevel::LevelFinished() {
    if (ended_) return;
    ended_ = true;
    if (auto* skip = SkipButton()) skip->SetActive(false);
    // The offer goes with it: a video watched after the skip would go on with a date that is over.
    if (auto* offer = adUI.get()) offer->SetActive(false);
    if (auto* manager = ScenarioManager::_instance.get()) manager->LevelSkipped(false);
}

// Also the way out for a date that cannot start: StartConversation calls it directly, so the
// scenario still moves on.
void DateLevel::FinishTalking() {
    auto* balloon = dialogueBalloon.get();
    if (auto* sprite = balloon ? balloon->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr)
        engine::To(
            *sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, 0.f,
            kBalloonFade);
    if (auto* text = dialogueText.get()) text->gameObject().SetActive(false);
    LevelCompleted();
}

void DateLevel::LevelCompleted() {
    // After a skip the runner may still report the end of the talk; the flag keeps that from
    // reaching the manager as a second ending.
    if (ended_) return;
    ended_ = true;
    if (auto* manager = ScenarioManager::_instance.get()) manager->DateLevelFinished(name_);
}

void HandDateConversation(engine::GameObject& copy, const DialogEventC& conversation) {
    auto* date = copy.GetComponentInChildren<DateLevel>(true);
    if (!date) throw engine::ContentError("the date phase '" + copy.name() + "' has no date level");
    date->InitJsonData(conversation);
}

}  // namespace verdict
