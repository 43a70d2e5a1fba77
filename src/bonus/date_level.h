// DateLevel: the shape the six dates share. A date is a bonus phase (index 4) in which the judge
// talks with one character through the dialogue runner. A line with the ad marker stops the date
// and shows the offer: a watched video lets the date go on, skipping ends it early. The six
// classes (date_levels.h) differ in how the character is set up and in date 3's camera intro.
//
// Sections: scene content · run-time state · operations · what each date supplies
#pragma once

#include <set>
#include <string>

#include "content/records.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/widgets.h"

namespace verdict {

class DateLevel : public engine::Component {
public:
    // --- scene content ---
    engine::Handle<engine::Text> dialogueText;
    engine::Handle<engine::GameObject> dialogueBalloon;  // carries a sprite renderer
    std::set<std::string> _ActionMask;                   // body parts of mixer layer 1
    engine::Handle<engine::GameObject> adUI;             // the offer: watch and skip

    // --- run-time state ---
    DialogEventC dialogEvent;  // set by the scenario manager before activation
    bool shownAd = false;      // the date's video was watched

    // --- operations ---
    void InitJsonData(const DialogEventC& conversation) { dialogEvent = conversation; }
    void OnWatchAdButtonClicked();  // the offer's watch button
    void LevelFinished();           // the offer's skip button: the date ends early
    void LevelCompleted();          // the conversation came to its end
    // "Date Level 1" ... "Date Level 6": the runner's location, the video placement and the
    // character of the date events.
    const std::string& DateName() const { return name_; }

    static constexpr float kBalloonFade = 0.25f;  // s
    static constexpr int kActionLayer = 1;
    static constexpr const char* kSittingIdle = "Sitting Idle";

protected:
    explicit DateLevel(int number);
    void OnEnable() override;

    // --- what each date supplies ---
    virtual void SetUpDate() = 0;  // the character's set-up on activation
    virtual engine::Animator* DateMixer() const = 0;
    virtual engine::GameObject* SkipButton() const = 0;
    virtual int ActionLayer() const { return kActionLayer; }
    // Starts the conversation; date 3 first plays its camera intro.
    virtual void Begin() { StartConversation(); }

    // Dates 1, 2, 3, 5 and 6: "Sitting Idle" at once, and line animations on layer 1 under the mask.
    void SitWithActionMask(engine::Animator* mixer);
    void StartConversation();

private:
    void ShowAdOffer();
    void FinishTalking();

    std::string name_;
    bool ended_ = false;  // completed or skipped: the offer's buttons do nothing any more
};

// Hands a fresh date copy its conversation (the date set-up of the sequencer). Throws
// ContentError when the copy holds no date.
void HandDateConversation(engine::GameObject& copy, const DialogEventC& conversation);

}  // namespace verdict
