/*
 * Runs a conversation as a chain of routines steered by two indices. StartTalking stores the
 * conversation and starts TalkerTalk, which types the line at dialogLoc and hands over to EndLine.
 * EndLine reads buttonLoc to choose between a wait for a tap, an advertising offer and a pair of
 * answers. The function left in the manager's currentTapFunc runs TalkerTalk again, an answer does
 * so after setting dialogLoc, and ContinueLevelAfterAd picks up after an offer. The next index
 * must be set before TalkerTalk starts. The data belongs to another component, so code that
 * resumes after a wait fetches it anew through Conversation().
 */
#include "dialogue/talking_script.h"

#include "common/group_flags.h"
#include "common/pref_keys.h"
#include "dialogue/line_history.h"
#include "economy/money_manager.h"
#include "economy/rv_manager.h"
#include "flow/player_comforts.h"
#include "flow/scenario_manager.h"
#include "localization/localization_manager.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/store/prefs.h"
#include "platform/time/clock.h"
#include "platform/tween/tweens.h"
#include "ui/general_ui.h"

namespace verdict {

using engine::Log;

namespace {

constexpr const char* kAdMarker = "{ShowAd}";
constexpr int kEndAfterTap = -99;
constexpr float kAnimationFade = 1.f;  // s, fixed-speed cross-fade of line animations

ScenarioManager* Manager() {
    return ScenarioManager::_instance.get();
}

bool HasMarker(const std::string& text) {
    return text.find(kAdMarker) != std::string::npos;
}

std::string WithoutMarker(std::string text) {
    const std::string marker = kAdMarker;
    // Removes every occurrence, searching from the start after each cut: "Hi {ShowAd}there"
    // becomes "Hi there".
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker))
        text.erase(at, marker.size());
    return text;
}

int VoiceOvers() {
    return engine::Prefs().GetInt(prefs::kIsVoiceOversOn);
}

bool MayVoiceLine(const ClipRef& clip) {
    return clip && ScenarioManager::VoicesAllowed();
}

// Who talks in a conversation, by the phase that started it.
const char* SpeakerOf(const std::string& location) {
    if (location == "SecretaryLevel") return speakers::kSecretary;
    if (location == "LawyerLevel") return speakers::kLawyer;
    if (location == "CourtLevel") return speakers::kAccused;
    // Matched by its beginning, so a location with more text after "Date Level" counts too; the
    // names above must match exactly.
    if (location.starts_with("Date Level")) return speakers::kDate;
    return speakers::kPerson;
}

bool Paused() {
    return engine::Clock::current && engine::Clock::current->held();
}

}  // namespace

void TalkingScript::StartTalking(const engine::Component& owner, const DialogEventC& dialog,
                                 engine::GameObject* balloon, engine::Text* tmp, engine::Animator* mixer,
                                 std::string loc, std::function<void()> onEnd, std::function<void()> adOffer,
                                 int layer) {
    conversation_ = &dialog;
    conversationOwner_ = &owner;
    talkingBalloon = balloon;
    talkingTMP = tmp;
    talkerMixer = mixer;
    location = std::move(loc);
    callback = std::move(onEnd);
    ifAdExists = std::move(adOffer);
    actionLayer = layer;
    shownAd = finished = isCostButton = false;
    dialogLoc = buttonLoc = 0;
    if (auto* m = Manager())
        m->currentTapFunc = [self = engine::Handle<TalkingScript>(this)] {
            return self ? self->TalkerTalk() : engine::Routine{};
        };
    StartCoroutine(TalkerTalk(), "TalkerTalk");
}

void TalkingScript::FinishTalking() {
    // Called through a copy, because the callback may start the next conversation, and
    // StartTalking would then replace the member while it is still running.
    auto done = callback;
    if (done) done();
}

void TalkingScript::PlayOnTalker(const std::string& animation) {
    auto* m = Manager();
    auto* mixer = talkerMixer.get();
    if (!m || !mixer || animation.empty()) return;
    // A name whose family has no clip leaves the talker in the pose it has.
    auto clip = m->GetAnimationClip(animation, true);
    if (!clip) {
        Log::Warn("No animation clip of the family of '{}'", animation);
        return;
    }
    // The clip is added once per name; later lines with the same animation reuse it.
    if (!mixer->HasClip(clip->name)) mixer->AddClip(clip);
    // A negative layer, the default of actionLayer, plays on layer 0.
    mixer->CrossFade(clip->name, kAnimationFade, actionLayer < 0 ? 0 : actionLayer);
}

engine::Tween TalkingScript::FadeBalloon(float alpha, float duration) {
    auto* balloon = talkingBalloon.get();
    auto* sprite = balloon ? balloon->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
    // Without a sprite the caller still gets a tween of the same length to wait for, so the line
    // keeps its timing.
    if (!sprite) return engine::DelayedCall(*this, duration, {});
    return engine::To(
        *sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, alpha,
        duration);
}

engine::Routine TalkingScript::TalkerTalk() {
    const int index = dialogLoc;
    const DialogEventC* dialogEvent = Conversation();
    // The tap after a closing line arrives here with finished set, and an answer with a negative
    // locDialog arrives with a negative index; both end the conversation.
    if (!dialogEvent || index < 0 || finished) {
        FinishTalking();
        co_return;
    }
    if (size_t(index) >= dialogEvent->dialog.size()) {
        Log::Warn("Conversation of {} has no line {}; it ends here", location, index);
        FinishTalking();
        co_return;
    }
    // A copy: the phase that holds the conversation may go while the line is typed.
    const DialogC line = dialogEvent->dialog[size_t(index)];
    // Counted only for lines that are really played; a pending AutoContinue compares this number
    // with the one it was given.
    ++linesStarted_;
    PlayOnTalker(line.animation);

    // Emptied before the balloon fades in, so the previous line is not seen again in it.
    if (auto* tmp = talkingTMP.get()) tmp->text.clear();
    co_await FadeBalloon(1, balloonFadeDuration);

    auto* m = Manager();
    if (MayVoiceLine(line.audio) && m->audioSource) {
        m->audioSource->SetClip(line.audio);
        m->audioSource->Play();
    }

    const bool marker = HasMarker(line.text);
    const bool removeMarker = !shownAd && marker;
    std::string text = removeMarker ? WithoutMarker(line.text) : line.text;
    std::string shown = Localize(text, (shownAd || removeMarker) ? &gameObject() : nullptr);
    LineHistory::Record(SpeakerOf(location), text);

    canSkipToEnd = true;
    float typing;
    if (m && m->isAudioOn && line.audio && VoiceOvers() != 0) {
        // With TapToSkip the text runs four times as fast as the voice: an 8 s clip types in 2 s.
        // A marker line keeps the full 8 s. TypingTime below has the last word on either value.
        typing = line.audio->length() / ((GroupFlags::TapToSkip && !marker) ? 4.f : 1.f);
    } else {
        typing = GroupFlags::TapToSkip ? 0.25f : secretaryTalkDuration;
    }
    typing = comforts::TypingTime(typing);
    if (auto* tmp = talkingTMP.get()) {
        tmp->richText = true;
        textTween = engine::DoText(*tmp, shown, typing);
        co_await textTween;
    }

    canSkipToEnd = false;
    co_await engine::WaitRealtime{GroupFlags::TapToSkip ? 0.1f : 0.75f};
    if (!Conversation()) co_return;  // its phase is gone: nothing is left to answer
    PlayOnTalker(line.postAnimation);
    buttonLoc = line.locButton;
    // Passes the stored text, not the typed one, because EndLine looks for the marker that may
    // have been cut out above.
    EndLine(line.text);
}

// Decides what follows a typed line. The order of the checks matters: a follow-up code with no
// open offer is settled first, then the offer, and only then the answer pair, so that a negative
// buttonLoc is never used as an index.
void TalkingScript::EndLine(const std::string& storedText) {
    auto* m = Manager();
    const bool marker = HasMarker(storedText);
    auto followUp = [&] {
        if (buttonLoc == kEndAfterTap) {
            finished = true;
        } else {
            dialogLoc = -buttonLoc;
        }
        if (m) m->ShowTapToContinue();
        if (comforts::AutoAdvance())
            StartCoroutine(AutoContinue(linesStarted_), "TalkingScript.AutoContinue");
    };
    if (buttonLoc < 0 && (shownAd || !marker)) {
        followUp();
        return;
    }
    if (!shownAd && marker) {
        // Without FeatureRvSelection a marker line stops here in any case. With it, the line stops
        // only if the phase supplied ifAdExists, and otherwise falls through to its follow-up or
        // its answers.
        if (!GroupFlags::FeatureRvSelection) {
            if (ifAdExists) {
                ifAdExists();
            } else if (m) {
                m->TriggerSpecialEventUI();
            }
            engine::Time::SetTimeScale(0);
            return;
        }
        if (ifAdExists) {
            ifAdExists();
            engine::Time::SetTimeScale(0);
            return;
        }
    }
    if (buttonLoc < 0) {
        // A marker line with a follow-up code and no offer to make: the conversation goes on
        // as if the marker were not there, instead of asking for an answer pair that cannot exist.
        followUp();
        return;
    }
    // The pair must exist on both sides: with two green answers and three red ones, index 2 is
    // refused. Checking here lets the code below show buttons that both have an answer.
    if (const DialogEventC* dialogEvent = Conversation();
        dialogEvent && (size_t(buttonLoc) >= dialogEvent->greenButton.size() ||
                        size_t(buttonLoc) >= dialogEvent->redButton.size())) {
        // Buttons without answers would leave the player stuck: end as a -99 line does.
        Log::Warn("Conversation of {} has no answer pair {}; it ends after a tap", location, buttonLoc);
        buttonLoc = kEndAfterTap;
        followUp();
        return;
    }
    // Prices go on before the buttons appear.
    ApplyPriceRule();
    ShowAnswerPair();
}

void TalkingScript::ApplyPriceRule() {
    auto* m = Manager();
    const DialogEventC* dialogEvent = Conversation();
    if (!m || !dialogEvent) return;
    const auto pair = size_t(buttonLoc);
    if (pair >= dialogEvent->greenButton.size() || pair >= dialogEvent->redButton.size()) return;
    const int phase = engine::Prefs().GetInt(prefs::kLevelIndex);
    const int greenCost = dialogEvent->greenButton[pair].cost;
    const int redCost = dialogEvent->redButton[pair].cost;
    // Green is priced in phases 0 and 4 whatever the flags say, in phase 1 with either flag, and
    // in phases 2 and 3 only with MoreGemAnswers. A green cost of 50 in phase 2 without that flag
    // puts no price on the button.
    bool greenPriced = phase == 0 || phase == 4 || (GroupFlags::FasterGameplayByRemovals && phase == 1) ||
                       (GroupFlags::MoreGemAnswers && phase >= 1 && phase <= 3);
    if (greenCost > 0 && greenPriced && goodButton) {
        m->SwitchButtonToCost(*goodButton, greenCost);
        isCostButton = true;
    }
    if (redCost > 0 && badButton) {
        m->SwitchButtonToCost(*badButton, redCost);
        isCostButton = true;
    }
}

void TalkingScript::ShowAnswerPair() {
    ShowButtons();
    SetButtonTexts();
}

void TalkingScript::ShowButtons() {
    if (auto* g = goodButton.get()) g->SetActive(true);
    if (auto* b = badButton.get()) b->SetActive(true);
}

void TalkingScript::SetButtonTexts() {
    const DialogEventC* dialogEvent = Conversation();
    if (!dialogEvent || buttonLoc < 0) return;
    const auto pair = size_t(buttonLoc);
    auto set = [this](engine::Text* label, const std::vector<ButtonC>& buttons, size_t i) {
        if (!label || i >= buttons.size()) return;
        label->text = Localize(buttons[i].text, &gameObject());
        label->font = LocalizedFont();
    };
    set(goodButtonText.get(), dialogEvent->greenButton, pair);
    set(badButtonText.get(), dialogEvent->redButton, pair);
}

void TalkingScript::DisappearButtons() {
    FadeBalloon(0, 0.01f);
    if (auto* g = goodButton.get()) g->SetActive(false);
    if (auto* b = badButton.get()) b->SetActive(false);
    if (auto* m = Manager()) m->SwitchBackToNormalButton();
}

// Takes the chosen answer: records it, clears the balloon and sets the next line, then lets the
// talker go on, either at once or after the judge's voice. dialogLoc is set before both branches
// because each of them leads to TalkerTalk, which reads it.
void TalkingScript::Answer(const ButtonC& button) {
    LineHistory::RecordAnswer(button.text);
    if (auto* tmp = talkingTMP.get()) tmp->text.clear();
    DisappearButtons();
    dialogLoc = button.locDialog;
    auto* m = Manager();
    // The judge's voice is optional: with FasterGameplayByRemovals, sound off or no clip, the
    // talker replies straight away.
    if (!GroupFlags::FasterGameplayByRemovals && m && m->isAudioOn && button.audio && m->audioSource) {
        isJudgeTalking = true;
        m->audioSource->SetClip(button.audio);
        m->audioSource->Play();
        judgeTalkingRoutine = StartCoroutine(WaitForButtonTalk(button.audio->length()), "WaitForButtonTalk");
    } else {
        StartCoroutine(TalkerTalk(), "TalkerTalk");
    }
}

void TalkingScript::GoodButtonFunction() {
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    auto* m = Manager();
    if (GroupFlags::InterEveryClick && m) m->ShowInterstitialAd({}, "DialogueRedButtonInter");
    const DialogEventC* dialogEvent = Conversation();
    if (!dialogEvent || buttonLoc < 0 || size_t(buttonLoc) >= dialogEvent->greenButton.size()) return;
    const ButtonC& button = dialogEvent->greenButton[size_t(buttonLoc)];
    auto proceed = [this, &button] {
        isCostButton = false;
        Answer(button);
    };
    if (isCostButton) {
        auto* money = MoneyManager::instance.get();
        // The cost is passed as a negative change, and the answer counts as paid only when
        // ModifyMoney returns true. Otherwise a video is offered in place of the price.
        if (money && money->ModifyMoney(-button.cost)) {
            proceed();
            return;
        }
        if (auto* rv = RVManager::rvManager.get()) {
            rv->ShowRv(location + " Button",
                       [self = engine::Handle<TalkingScript>(this), pair = buttonLoc] {
                           // The conversation may have moved on during the video: an offer made
                           // for pair 2 does nothing once buttonLoc is 3.
                           if (!self || pair != self->buttonLoc) return;
                           // Looked up again instead of using the button reference from the click,
                           // since the owner of the conversation may be gone by now.
                           const DialogEventC* conversation = self->Conversation();
                           if (!conversation || size_t(pair) >= conversation->greenButton.size()) return;
                           self->isCostButton = false;
                           self->Answer(conversation->greenButton[size_t(pair)]);
                       },
                       {});
        }
        // Nothing has been hidden or advanced at this point, so the pair stays up for another try
        // or for the red answer.
        return;
    }
    proceed();
}

void TalkingScript::BadButtonFunction() {
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    auto* m = Manager();
    if (GroupFlags::InterEveryClick && m) m->ShowInterstitialAd({}, "DialogueRedButtonInter");
    const DialogEventC* dialogEvent = Conversation();
    if (!dialogEvent || buttonLoc < 0 || size_t(buttonLoc) >= dialogEvent->redButton.size()) return;
    // The red answer is never charged, even when its button shows a price.
    Answer(dialogEvent->redButton[size_t(buttonLoc)]);
}

engine::Routine TalkingScript::WaitForButtonTalk(float duration) {
    // A 3 s answer waits 2.9 s with TapToSkip and 3.5 s without it.
    co_await engine::WaitRealtime{GroupFlags::TapToSkip ? duration - 0.1f : duration + 0.5f};
    // Cleared before the talker starts, so a later tap is not taken for a skip of the judge's
    // voice, which would start TalkerTalk a second time.
    isJudgeTalking = false;
    StartCoroutine(TalkerTalk(), "TalkerTalk");
}

// A line that waits for a tap goes on by itself once its voice has ended and a short pause
// has passed, unless the player tapped first.
engine::Routine TalkingScript::AutoContinue(uint64_t line) {
    // The manager is fetched again after every frame, because it may go away while the voice
    // plays.
    for (auto* m = Manager(); m && m->audioSource && m->audioSource->isPlaying(); m = Manager())
        co_await engine::NextFrame{};
    co_await engine::WaitRealtime{comforts::Tuning().autoAdvancePause};
    auto* m = Manager();
    // If the wait began at line count 5 and the player tapped on to another line, the count is now
    // 6 and this routine gives up. The tap control must also still be showing.
    if (line != linesStarted_ || !m || !m->tapToContinueButton || !m->tapToContinueButton->activeSelf())
        co_return;
    m->TappedToContinue();
}

void TalkingScript::Update() {
    // Taps on an overlay that holds the game (the line history) are not taps on the line.
    if (Paused()) return;
    if (!GroupFlags::SkipTextOnTap || !engine::Input::current || !engine::Input::current->pointerDown())
        return;
    if (isJudgeTalking) {
        isJudgeTalking = false;
        // The waiting routine is stopped first; left running, it would start TalkerTalk again when
        // its time is up.
        StopCoroutine(judgeTalkingRoutine);
        StartCoroutine(TalkerTalk(), "TalkerTalk");
    } else if (canSkipToEnd) {
        // Completing the tween shows the whole line and lets TalkerTalk move past its wait, so the
        // normal end of the line still follows.
        textTween.Complete();
        if (auto* m = Manager(); m && m->audioSource) m->audioSource->Stop();
        canSkipToEnd = false;
    }
}

// Resumes a conversation that EndLine left at an offer. With shownAd set, later markers in the
// same conversation make no further offer; StartTalking clears it again.
void TalkingScript::ContinueLevelAfterAd() {
    shownAd = true;
    if (buttonLoc == kEndAfterTap) {
        // The ad line was the last one: end after a tap, as a -99 line does.
        finished = true;
        if (auto* m = Manager()) m->ShowTapToContinue();
        return;
    }
    if (buttonLoc < 0) {
        // Goes to the follow-up line directly, without the tap that EndLine would ask for.
        dialogLoc = -buttonLoc;
        StartCoroutine(TalkerTalk(), "TalkerTalk");
        return;
    }
    // Prices are not applied on this path: ApplyPriceRule is called only from EndLine, which
    // returned at the offer.
    ShowAnswerPair();
}

void TapToContinue::OnEnable() {
    StartCoroutine(Blink(), "TapToContinue.Blink");
}

engine::Routine TapToContinue::Blink() {
    for (;;) {
        // Fades out and in for half a second each, a full blink per second. The label is looked up
        // again before each fade, and the loop ends once it is gone.
        auto* text = tapToContinueText.get();
        if (!text) co_return;
        co_await engine::DoFade(*text, 0, 0.5f);
        if (!tapToContinueText) co_return;
        co_await engine::DoFade(*tapToContinueText.get(), 1, 0.5f);
    }
}

}  // namespace verdict
