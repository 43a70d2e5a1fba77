// TalkingScript: plays one conversation between the judge and a talker: each line typed in a
// speech balloon with its voice and animations, then a tap to continue, a pair of answers
// (possibly priced), an advertising offer, or the end of the conversation.
//
// Sections: scene content · conversation state · playback state · operations
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "content/records.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/tween/tween.h"
#include "platform/ui/widgets.h"

namespace verdict {

class TalkingScript : public engine::Component {
public:
    // --- scene content ---
    engine::Handle<engine::GameObject> goodButton, badButton;  // green and red answer
    engine::Handle<engine::Text> goodButtonText, badButtonText;
    float secretaryTalkDuration = 2.f;  // s, typing time of an unvoiced line without TapToSkip
    float balloonFadeDuration = 0.2f;   // s

    // --- conversation state (set by StartTalking) ---
    // The conversation being played; null once the component that holds it is gone.
    const DialogEventC* Conversation() const { return conversationOwner_ ? conversation_ : nullptr; }
    int dialogLoc = 0;
    int buttonLoc = 0;
    bool finished = false;
    bool isCostButton = false;
    bool shownAd = false;
    engine::Handle<engine::GameObject> talkingBalloon;  // carries a sprite renderer
    engine::Handle<engine::Text> talkingTMP;
    engine::Handle<engine::Animator> talkerMixer;
    std::function<void()> callback;
    std::function<void()> ifAdExists;
    std::string location;
    int actionLayer = -1;

    // --- playback state ---
    engine::Tween textTween;
    engine::RoutineHandle judgeTalkingRoutine;
    bool isJudgeTalking = false;
    bool canSkipToEnd = false;

    // --- operations ---
    // `owner` holds the conversation (a phase's member): when it goes, the conversation ends.
    void StartTalking(const engine::Component& owner, const DialogEventC& dialogEvent,
                      engine::GameObject* talkingBalloon, engine::Text* talkingTMP,
                      engine::Animator* talkerMixer, std::string location, std::function<void()> callback,
                      std::function<void()> ifAdExists, int actionLayer);
    void GoodButtonFunction();
    void BadButtonFunction();
    void ContinueLevelAfterAd();

protected:
    void Update() override;

private:
    engine::Routine TalkerTalk();
    engine::Routine WaitForButtonTalk(float duration);
    engine::Routine AutoContinue(uint64_t line);
    void FinishTalking();
    void PlayOnTalker(const std::string& animation);
    void EndLine(const std::string& storedText);
    void ShowAnswerPair();
    void ApplyPriceRule();
    void ShowButtons();
    void SetButtonTexts();
    void DisappearButtons();
    void Answer(const ButtonC& button);
    engine::Tween FadeBalloon(float alpha, float duration);

    const DialogEventC* conversation_ = nullptr;  // lives in conversationOwner_
    engine::Handle<const engine::Component> conversationOwner_;
    uint64_t linesStarted_ = 0;  // tells an automatic continue whether the player went on first
};

// The blinking label of the tap-to-continue control.
class TapToContinue : public engine::Component {
public:
    engine::Handle<engine::Text> tapToContinueText;

protected:
    void OnEnable() override;

private:
    engine::Routine Blink();
};

}  // namespace verdict
