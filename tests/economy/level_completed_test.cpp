// LevelCompleted, built from the real template over the real HUD: the base reward, the
// appearance, the gavel loop, and the ways out (claim and a watched video, a failed video, skip).
#include "economy/level_completed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

#include "platform/tween/tweens.h"
#include "scenes/level_completed_prefab.h"
#include "ui/hud_fixture.h"

namespace verdict::testing {
namespace {

using AdKind = engine::HouseAds::AdKind;
using Outcome = engine::HouseAds::RewardedOutcome;

// Fixture that opens the real reward screen over the HUD and steps the engine by hand. A test sets
// the phase index, the group switches and the ad outcome first and then calls Open(), because the
// reward and the appearance are settled as the screen starts. Leaving the screen shows up as a
// change of the manager's current level.
struct LevelCompletedTest : HudCaseFixture {
    // A handle rather than a pointer, because moving on destroys the screen; the handle then reads
    // as false, which the skip test checks.
    engine::Handle<LevelCompleted> screen;

    void SetUp() override {
        HudCaseFixture::SetUp();
        prefs->SetInt(prefs::kLevelIndex, 2);  // the lawyer phase comes next
        // Even with interstitials off, a request for the level-end ad still lands in the ad
        // records, and that is what Interstitials() counts.
        ads().SetInterstitialsEnabled(false);
        // What FinishUIs moves on to: a phase that does nothing.
        manager->lawyerLevelObject = std::make_shared<const engine::Prefab>(
            engine::Prefab{"NextPhase", [](engine::GameObject&) {}, false});
        manager->lawyerSetup = [](engine::GameObject&) {};
    }

    // The root is handed to the manager as its levelCompletedUI so that the manager can take the
    // screen away when the phase moves on. One frame has already run on return, so timings
    // measured afterwards must add it.
    LevelCompleted& Open() {
        engine::GameObject* root = engine::Instantiate(MakeLevelCompletedPrefab());
        manager->levelCompletedUI = root;
        screen = root->GetComponent<LevelCompleted>();
        engine.Step();  // Start: the appearance begins
        return *screen;
    }
    // Gives null for a path that does not exist. Press() checks for that; the other callers
    // dereference at once and rely on the template's child names.
    engine::GameObject* Part(const char* path) const {
        auto* t = screen->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    engine::Button& ClaimButton() const { return *Part("ClaimButton")->GetComponent<engine::Button>(); }
    // Works while the label starts with digits; std::stoi throws on text with no number in it.
    int ShownAmount() const { return std::stoi(screen->earnAmountTMP->text); }
    int R() const { return screen->randomAmount; }

    // Frames until the claim button accepts taps (the gavel loop starts then).
    int UntilClaimUsable() {
        // At most 600 frames, ten seconds at 60 frames a second, so a broken appearance ends in a
        // failure and -1 instead of a hang. The result counts the steps taken here, without the
        // one made in Open().
        for (int frames = 0; frames < 600; ++frames) {
            if (ClaimButton().interactable) return frames;
            engine.Step();
        }
        ADD_FAILURE() << "the claim button never became usable";
        return -1;
    }
    // The finger comes up in the next frame: the amount read in between is what the player saw.
    void Press(const char* path) {
        // A failed ASSERT here leaves Press() but not the calling test, which then carries on
        // without a tap.
        auto* go = Part(path);
        ASSERT_TRUE(go && engine::IsVisibleOnScreen(*go)) << path;
        pressedAt = go->rectTransform()->CanvasRect().Center();
        engine.input().QueuePointer(engine::PointerPhase::Down, pressedAt);
        engine.Step();
    }
    // Lifts the finger at the point Press() stored, so it has to follow a Press(); the click
    // handler runs in the frame stepped here.
    void Release() {
        engine.input().QueuePointer(engine::PointerPhase::Up, pressedAt);
        engine.Step();
    }
    bool MovedOn() const { return manager->currentLevel && manager->currentLevel->name() == "NextPhase"; }
    // Counts over all records so far, so a test that opens the screen more than once has to
    // compare with an earlier count.
    int Interstitials(const char* placement) {
        return int(std::count_if(ads().records().begin(), ads().records().end(), [&](auto& r) {
            return r.kind == AdKind::kInterstitial && r.placement == placement;
        }));
    }

    engine::Vec2 pressedAt;
};

// Index 4 draws 100 to 129 and the other indexes tried here draw 80 to 94. A special case doubles
// the drawn number, so 129 becomes 258 and 80 becomes 160.
TEST_F(LevelCompletedTest, TheBaseRewardDependsOnThePhaseAndDoublesInASpecialCase) {
    struct Case {
        int levelIndex;
        bool special;
        int low, high;
    };
    const Case cases[] = {
        {4, false, 100, 129}, {2, false, 80, 94},  {0, false, 80, 94},
        {5, false, 80, 94},   {4, true, 200, 258}, {1, true, 160, 188},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "levelIndex " << c.levelIndex << (c.special ? ", special" : ""));
        prefs->SetInt(prefs::kLevelIndex, c.levelIndex);
        manager->specialCaseSelected = c.special;
        int low = INT_MAX, high = INT_MIN;
        // With at most 30 different values, 3000 draws are enough to expect both ends of the
        // range, so the exact comparisons below also catch a bound that is off by one.
        for (int i = 0; i < 3000; ++i) {
            int r = LevelCompleted::DrawBaseReward();
            low = std::min(low, r);
            high = std::max(high, r);
            if (c.special) {
                // An odd amount would mean the wider range was drawn directly instead of a normal
                // draw being doubled.
                ASSERT_EQ(r % 2, 0);
            }
        }
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
    }
}

TEST_F(LevelCompletedTest, TheScreenDrawsItsRewardOnceWhenItStartsAndHidesTheHud) {
    prefs->SetInt(prefs::kLevelIndex, 4);
    LevelCompleted& s = Open();
    EXPECT_GE(s.randomAmount, 100);
    EXPECT_LE(s.randomAmount, 129);
    EXPECT_FALSE(Shown("SafeArea/TopBar/SettingsButton"));
    EXPECT_FALSE(Shown("SafeArea/TopBar/GemSection"));
    EXPECT_FALSE(Shown("SafeArea/TopBar/DaySection"));
    EXPECT_FALSE(Part("SkipButton")->activeSelf());
    EXPECT_FALSE(ClaimButton().interactable);
    EXPECT_EQ(Part("ClaimButton")->GetComponent<engine::Image>()->alpha(), 0.f);
    EXPECT_EQ(Part("GemReward")->transform().localScale, (engine::Vec3{0, 0, 0}));
    // Canvas y grows upwards, so a value above 1920 lies beyond the top edge. The 2 unit tolerance
    // covers the single frame of the drop that Open() has already played.
    const float topY = Part("TopPart")->rectTransform()->CanvasPivot().y;
    EXPECT_NEAR(topY, Part("TopPartTopPos")->rectTransform()->CanvasPivot().y, 2.f)
        << "one frame into the drop";
    EXPECT_GT(topY, 1920.f) << "the top panel starts above the screen";
}

TEST_F(LevelCompletedTest, TheAppearanceTakesTheDurationsOfTheGroupAndEndsInTheGavelLoop) {
    struct Case {
        bool tapToSkip;
        float usableAfter;  // s: drop + scale-in + gavel move-in + claim fade
    };
    // The normal chain adds up to 3.75 s and the TapToSkip chain to 2.55 s.
    for (Case c : {Case{false, 1.5f + 0.75f + 0.5f + 1.f}, Case{true, 1.25f + 0.5f + 0.3f + 0.5f}}) {
        SCOPED_TRACE(c.tapToSkip ? "TapToSkip" : "normal");
        // Has to be set before Open(), whose frame starts the appearance with the durations of the
        // group.
        GroupHandler::TapToSkip = c.tapToSkip;
        LevelCompleted& s = Open();
        // The added 1 is the frame stepped inside Open(). The upper bound leaves 0.1 s, six
        // frames, for the links of the chain that each begin a frame late.
        const float seconds = float(UntilClaimUsable() + 1) / 60.f;
        EXPECT_GE(seconds, c.usableAfter);
        EXPECT_LE(seconds, c.usableAfter + 0.1f) << "each step of the chain starts in the next frame";

        EXPECT_FLOAT_EQ(Part("TopPart")->rectTransform()->CanvasPivot().y,
                        Part("TopPartAppearPos")->rectTransform()->CanvasPivot().y);
        EXPECT_FLOAT_EQ(Part("GavelPos")->rectTransform()->CanvasPivot().y,
                        Part("GavelAppearPos")->rectTransform()->CanvasPivot().y);
        EXPECT_EQ(Part("Multiplier")->transform().localScale, (engine::Vec3{1, 1, 1}));
        EXPECT_EQ(Part("ClaimButton/Label")->GetComponent<engine::Text>()->alpha(), 1.f);
        EXPECT_EQ(Part("ClaimButton/VideoIcon")->GetComponent<engine::Image>()->alpha(), 1.f);
        EXPECT_TRUE(s.gavelLoopIE.IsRunning());

        // Two swings of one second: the amount runs between 2R and 5R, the gavel turns 110 degrees
        // and comes back where it started.
        const engine::Quat start = s.gavel->transform().localRotation;
        // 120 frames are two seconds, one swing up and one back. With R = 80 the label must touch
        // exactly 160 and 400, so a frame has to land on each end of the swing.
        int low = INT_MAX, high = INT_MIN;
        float widest = 0;
        for (int f = 0; f < 120; ++f) {
            engine.Step();
            low = std::min(low, ShownAmount());
            high = std::max(high, ShownAmount());
            widest = std::max(widest, engine::AngleBetween(start, s.gavel->transform().localRotation));
        }
        EXPECT_EQ(low, 2 * R());
        EXPECT_EQ(high, 5 * R());
        EXPECT_NEAR(widest, 110.f, 0.5f);
        EXPECT_LT(engine::AngleBetween(start, s.gavel->transform().localRotation), 1.f);
        EXPECT_TRUE(s.gavelLoopIE.IsRunning()) << "the next run has begun";

        // Removes this screen and lets a frame pass before the next case opens its own.
        engine::Destroy(&s.gameObject());
        engine.Step();
    }
}

TEST_F(LevelCompletedTest, TheAmountCountsUpToTheRewardAndTheBackgroundDims) {
    LevelCompleted& s = Open();
    // The count still runs at this point, while the background has already reached its final
    // dimming.
    Seconds(1.5);
    EXPECT_NEAR(s.background->alpha(), 0.85f, 1e-4);
    EXPECT_LT(ShownAmount(), R());
    // About 3.55 s have now passed: beyond the 3.5 s count, yet before the 3.75 s at which the
    // gavel loop starts and writes multiples of R into the same label.
    Seconds(2.05);
    EXPECT_EQ(ShownAmount(), R()) << "3.5 s count, and the loop has not begun yet";
}

TEST_F(LevelCompletedTest, TheSkipButtonShowsAfterItsDelayAndPaysTheBaseRewardThroughTheLevelEndAd) {
    LevelCompleted& s = Open();
    UntilClaimUsable();
    // The delay runs from the moment the claim button becomes usable. The two waits look 0.1 s
    // before its end and 0.05 s after it.
    Seconds(s.skipButtonAppearTime - 0.1);
    EXPECT_FALSE(Part("SkipButton")->activeSelf());
    Seconds(0.15);
    ASSERT_TRUE(Part("SkipButton")->activeSelf());

    const int before = Balance();
    const int r = R();
    // A scale other than 1, so that the check below proves that leaving restores it.
    engine::Time::SetTimeScale(0.5f);
    Press("SkipButton");
    Release();
    // The skip pays plain R, although the loop is showing something between 2R and 5R at that
    // moment.
    EXPECT_EQ(Balance(), before + r);
    EXPECT_EQ(Interstitials("levelEnd"), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(MovedOn());
    // The manager's removal of the screen shows in the handle one frame after the move, so this
    // step is needed before the check.
    engine.Step();
    EXPECT_FALSE(screen) << "the scenario manager took the screen away";
}

TEST_F(LevelCompletedTest, RepeatedTapsPayOnce) {
    LevelCompleted& s = Open();
    UntilClaimUsable();
    const int before = Balance();
    // The handlers are called directly with no frame in between, so all three taps reach the
    // screen before it is taken away, and `s` is still valid for the check that follows.
    s.OnClickSkipButton();
    s.OnClickSkipButton();
    s.OnClickClaimButton();
    EXPECT_EQ(Balance(), before + s.randomAmount);
    EXPECT_EQ(ads().ShownCount(AdKind::kRewardedVideo), 0) << "no video after the skip was taken";
}

TEST_F(LevelCompletedTest, AWatchedVideoPaysExactlyTheAmountOnScreenAtTheTap) {
    ads().SetRewardedOutcome(Outcome::kWatched);
    LevelCompleted& s = Open();
    UntilClaimUsable();
    Seconds(0.37);  // somewhere up the first swing
    const int before = Balance();
    Press("ClaimButton");
    // Read between press and release. The equality below holds only if the release is handled
    // before the loop writes its next amount in that frame.
    const int seen = ShownAmount();
    Release();
    EXPECT_EQ(s.lastHammerLoopMoney, seen);
    EXPECT_GE(seen, 2 * R());
    EXPECT_LE(seen, 5 * R());
    EXPECT_GT(seen, 2 * R()) << "0.37 s into the swing the amount has left 2R";
    EXPECT_FALSE(Part("ClaimButton")->activeSelf());

    Seconds(0.6);  // the gavel hit (0.3 + 0.2 s), then the video resolves
    EXPECT_EQ(Balance(), before + seen) << "the frozen amount replaces R";
    EXPECT_TRUE(Logged("Showing Add => Level Completed Extra Gem"));
    EXPECT_EQ(ads().ShownCount(AdKind::kRewardedVideo, "Level Completed Extra Gem"), 1);

    // Together with the 0.6 s above this is 2.6 s after the tap, still inside the closing pause;
    // the further 1.1 s lead past its end at 3.7 s.
    Seconds(2);
    EXPECT_EQ(ShownAmount(), seen);
    EXPECT_FALSE(MovedOn()) << "the gem pulses and the pause still run";
    Seconds(1.1);
    EXPECT_TRUE(MovedOn());
    // A watched video takes the place of the level-end ad, so the player does not get both.
    EXPECT_EQ(Interstitials("levelEnd"), 0);
    EXPECT_EQ(Balance(), before + seen);
}

// Both cases accept the claim and then get no reward: once because the video is closed, once
// because it is no longer ready after the gavel hit. Either way the player is paid R instead of
// the frozen amount.
TEST_F(LevelCompletedTest, AVideoThatFailsPaysTheBaseRewardAndLeavesThroughTheLevelEndAd) {
    struct Case {
        const char* name;
        bool readyAfterTheHit;
    };
    for (Case c : {Case{"closed early", true}, Case{"gone during the hit", false}}) {
        SCOPED_TRACE(c.name);
        ads().SetRewardedReady(true);
        ads().SetRewardedOutcome(Outcome::kClosed);
        LevelCompleted& s = Open();
        UntilClaimUsable();
        Seconds(0.4);
        const int before = Balance();
        const int r = s.randomAmount;
        const int levelEnds = Interstitials("levelEnd");
        s.OnClickClaimButton();
        // Withdrawn only after the tap. Without a video at the tap itself the claim would be
        // refused with the popup, which is a different path.
        ads().SetRewardedReady(c.readyAfterTheHit);
        Seconds(0.7);
        EXPECT_EQ(Balance(), before + r);
        EXPECT_EQ(Interstitials("levelEnd"), levelEnds + 1);
        EXPECT_TRUE(Logged("User didn't watch add or add was not ready."));
        EXPECT_TRUE(MovedOn());
        engine.Step();
        manager->currentLevel.Reset();
    }
}

TEST_F(LevelCompletedTest, NoVideoAtTheClaimOpensTheNoAdsPopupAndTheScreenKeepsGoing) {
    ads().SetRewardedReady(false);
    LevelCompleted& s = Open();
    UntilClaimUsable();
    const int before = Balance();
    Press("ClaimButton");
    Release();
    EXPECT_TRUE(Shown("NoAdsPopup"));
    // The tap is turned down before the claim counts as taken. Had the flag been set, the skip
    // button would stay hidden and the player would have no way on.
    EXPECT_FALSE(s.isClaimButtonClicked);
    EXPECT_TRUE(Part("ClaimButton")->activeSelf());
    EXPECT_TRUE(s.gavelLoopIE.IsRunning());
    Seconds(s.skipButtonAppearTime);
    EXPECT_TRUE(Part("SkipButton")->activeSelf()) << "the skip button remains the way out";
    EXPECT_EQ(Balance(), before);
}

TEST_F(LevelCompletedTest, TheSkipButtonNeverShowsOnceTheClaimWasAccepted) {
    ads().SetRewardedOutcome(std::nullopt);  // the video stays on screen
    LevelCompleted& s = Open();
    UntilClaimUsable();
    Seconds(0.2);
    s.OnClickClaimButton();
    Seconds(s.skipButtonAppearTime + 3);
    EXPECT_FALSE(Part("SkipButton")->activeSelf());
    // Calling it directly shows that the method itself checks the claim, rather than depending on
    // its delayed call having been cancelled.
    s.AppearSkipButton();
    EXPECT_FALSE(Part("SkipButton")->activeSelf());
}

TEST_F(LevelCompletedTest, TheClaimKillsTheScreensRunningTweensIncludingTheCountUpAndNoOther) {
    GroupHandler::TapToSkip = true;  // the loop starts while the 3.5 s count-up still runs
    ads().SetRewardedOutcome(std::nullopt);
    LevelCompleted& s = Open();
    UntilClaimUsable();
    engine.Step(6);
    bool killed = false;
    // A ten second call owned by an unrelated object: it outlasts the test and reports if the
    // screen kills more than its own tweens.
    engine::DelayedCall(*engine::GameObject::Create("elsewhere"), 10, [] {}).OnKill([&killed] {
        killed = true;
    });
    s.OnClickClaimButton();
    EXPECT_FALSE(killed) << "a tween of the game that has nothing to do with the screen";
    // The two are the unrelated call above and the gavel hit; a surviving count-up or loop tween
    // would make it more.
    EXPECT_EQ(engine::Tweens::activeCount(), 2u) << "only the gavel hit runs on the screen now";
    const int frozen = s.lastHammerLoopMoney;
    // The loop began after roughly 2.6 s, so this wait ends beyond 4 s. A count-up left alive
    // would have overwritten the frozen amount by then.
    Seconds(1.5);  // past the end of the count-up
    EXPECT_EQ(ShownAmount(), frozen);
}

TEST_F(LevelCompletedTest, TheClaimLeavesTheGemCounterCountingAndFlashing) {
    ads().SetRewardedOutcome(std::nullopt);
    LevelCompleted& s = Open();
    UntilClaimUsable();
    ASSERT_TRUE(money->ModifyMoney(40));
    money->FlashMoneyRed();
    // 0.7 s here and 0.5 s after the claim make 1.2 s, in the middle of both the 2 s count and the
    // 2 s flash. The last wait brings it to 2.7 s, when both must be over.
    Seconds(0.7);
    s.OnClickClaimButton();
    Seconds(0.5);
    EXPECT_TRUE(money->isMoneyChanging) << "the 2 s count goes on";
    EXPECT_TRUE(money->isFlashing);
    EXPECT_NE(money->moneyTmp->color, engine::Color::White());
    Seconds(1.5);
    EXPECT_EQ(money->moneyTmp->text, std::to_string(Balance()));
    EXPECT_FALSE(money->isMoneyChanging);
    EXPECT_FALSE(money->isFlashing);
    EXPECT_EQ(money->moneyTmp->color, engine::Color::White());
}

TEST_F(LevelCompletedTest, DeactivatingTheScreenHidesTheSkipButtonAndForgetsTheClaim) {
    LevelCompleted& s = Open();
    UntilClaimUsable();
    Seconds(s.skipButtonAppearTime + 0.1);
    // Set by hand, because a real claim would have kept the skip button from appearing, and this
    // test needs both states at once.
    s.isClaimButtonClicked = true;
    s.gameObject().SetActive(false);
    EXPECT_FALSE(Part("SkipButton")->activeSelf());
    EXPECT_FALSE(s.isClaimButtonClicked);
    EXPECT_FALSE(s.gavelLoopIE.IsRunning());
}

}  // namespace
}  // namespace verdict::testing
