// LevelCompleted: the reward screen after every finished phase. It pays a base reward R and
// offers to multiply it: a gavel swings over a multiplier dial while the amount rises and falls
// between 2R and 5R; a claim freezes the amount on screen and pays it for a watched rewarded
// video, a skip pays R. Then it hands back to the scenario manager (FinishUIs).
//
// Sections: scene content · state · durations · operations · lifecycle
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/tween/tween.h"
#include "platform/ui/widgets.h"

namespace verdict {

// Durations of the screen, in seconds; the short variant is used while TapToSkip is on.
struct LevelCompletedDurations {
    float topPanelDrop;
    float scaleIn;  // gem reward and multiplier
    float gavelMoveIn;
    float claimImageFadeIn;     // child 1 of the claim button
    float claimTextFadeIn;      // child 0
    float claimOwnImageFadeIn;  // the button's own image
    float gemPulse[4];          // to 1.4, 1, 1.4, 1
    float pauseBeforeLeaving;   // real time, after a watched video

    static const LevelCompletedDurations& Current();  // by GroupHandler::TapToSkip
};

class LevelCompleted : public engine::Component {
public:
    static constexpr const char* kExtraGemPlacement = "Level Completed Extra Gem";
    static constexpr const char* kLevelEndPlacement = "levelEnd";

    // --- scene content (set by the prefab) ---
    engine::Handle<engine::GameObject> gavel;        // the swinging gavel, under gavelPos
    engine::Handle<engine::GameObject> skipButton;   // hidden until skipButtonAppearTime has passed
    float skipButtonAppearTime = 2.f;                // s of game time after the claim becomes usable
    engine::Handle<engine::Text> earnAmountTMP;      // the amount being earned
    engine::Handle<engine::GameObject> multiplier;   // the dial behind the gavel
    engine::Handle<engine::GameObject> claimButton;  // button and image; child 0 its text, child 1 an image
    engine::Handle<engine::GameObject> gemReward;    // the reward panel; pops in and pulses
    engine::Handle<engine::Transform> topPartPos;    // the top panel, which drops in
    engine::Handle<engine::Transform> topPartTopPos, topPartAppearPos;  // its start and end markers
    engine::Handle<engine::Transform> gavelPos, gavelAppearPos;  // the gavel's holder and its end marker
    engine::Handle<engine::Image> background;                    // the dimming backdrop

    // --- state ---
    bool isClaimButtonClicked = false;
    bool isMoneyChanging = false;  // the amount text follows currentHammerLoopMoney every frame
    engine::RoutineHandle gavelLoopIE;
    int currentHammerLoopMoney = 0;  // the amount shown during the gavel loop
    int randomAmount = 0;            // the base reward R
    int lastHammerLoopMoney = 0;     // the amount frozen by the claim
    bool skipClicked = false;

    // --- operations ---
    void OnClickClaimButton();
    void OnClickSkipButton();
    void AppearSkipButton();
    void OnAddGemWithAdResult(bool isSuccess);

    // R for the stored phase index: 100-129 after the court, else 80-94; doubled in a special case.
    static int DrawBaseReward();

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    engine::Routine Appear();
    engine::Routine SkipButtonAfterDelay();
    engine::Routine GavelLoop();
    engine::Routine AmountUpAndDown();
    engine::Routine GavelHit();
    void OfferRewardedVideo();
    engine::Routine PayMultipliedReward();
    void LeaveThroughInterstitial();
    void Pay(int amount);
    void SetAmountText(int amount);
};

}  // namespace verdict
