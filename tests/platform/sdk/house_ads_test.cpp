// The built-in ad network: every request resolves exactly once, music pauses around every
// ad, overlays count real time and survive scene loads, and QA settings script outcomes.
#include "platform/sdk/house_ads.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/jsonl_analytics.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = HouseAds::AdKind;
using Result = HouseAds::AdResult;

namespace {

// Drives the engine's own ad network through requests, button presses and stepped frames, and
// checks the order in which the game hears back. The music listener and the callbacks handed to
// the ads write into one shared trace, so a single comparison shows both what happened and in
// which order. Buttons are mostly invoked by their path in the world, while one test sends pointer
// events through input to cover hit-testing. Time passes only when a test steps the engine, at
// sixty frames a second, so a frame count states exactly when a countdown or a video ends.
struct HouseAdsTest : ::testing::Test {
    Engine engine;
    HouseAds& ads = dynamic_cast<HouseAds&>(engine.ads());
    std::vector<std::string> trace;

    void SetUp() override {
        ads.onPauseGameMusic.AddListener([this](bool pause) { trace.push_back(pause ? "pause" : "resume"); });
    }
    std::function<void()> Continue() {
        return [this] { trace.push_back("continue"); };
    }
    // This function shares its name with the Result alias, but lookup of a name before :: ignores
    // functions, so Result::kClosed in the tests still means the alias.
    std::function<void(bool)> Result() {
        return [this](bool watched) { trace.push_back(watched ? "watched" : "not watched"); };
    }
    // What a tap does once the press has been hit-tested: only visible buttons take it.
    bool Tap(std::string_view path) {
        GameObject* go = engine.world().Find(path);
        Button* button = go ? go->GetComponent<Button>() : nullptr;
        if (!button) return false;
        button->onClick.Invoke();
        return true;
    }
    // The world's Find passes over hidden objects as well as missing ones: Close exists during the
    // countdown, yet is not found this way. To reach a hidden object, go through its parent's
    // transform.
    bool Visible(std::string_view path) { return engine.world().Find(path) != nullptr; }
    std::string TextAt(std::string_view path) {
        GameObject* go = engine.world().Find(path);
        return go && go->GetComponent<Text>() ? go->GetComponent<Text>()->text : "<none>";
    }
};

TEST_F(HouseAdsTest, AnInterstitialCountsDownInRealTimeThenContinuesOnceAfterItsClose) {
    // With game time stopped, only a countdown that runs on real time can move at all.
    Time::SetTimeScale(0);  // as the game does while an ad is open
    ads.ShowInterstitial("levelEnd", Continue());
    EXPECT_THAT(trace, ElementsAre("pause"));
    EXPECT_EQ(ads.openAd(), Kind::kInterstitial);
    EXPECT_EQ(TextAt("/HouseAds/Interstitial/Countdown"), "3");
    EXPECT_FALSE(Visible("/HouseAds/Interstitial/Close"));

    engine.Step(60);
    EXPECT_EQ(TextAt("/HouseAds/Interstitial/Countdown"), "2");
    // This makes 179 of the 180 frames. The 1/60 s that is left still shows as 1, because the
    // seconds are rounded up, and the text goes empty only when the countdown is over.
    engine.Step(119);
    EXPECT_EQ(TextAt("/HouseAds/Interstitial/Countdown"), "1");
    // A close that reaches the button during the countdown is ignored.
    Button* close =
        ads.overlayRoot()->transform().Find("Interstitial/Close")->gameObject().GetComponent<Button>();
    // Invoking onClick directly skips the visibility check in Tap, so this tests the overlay's own
    // guard and not just the hidden button.
    close->onClick.Invoke();
    EXPECT_THAT(trace, ElementsAre("pause"));

    engine.Step(1);
    EXPECT_EQ(TextAt("/HouseAds/Interstitial/Countdown"), "");
    ASSERT_TRUE(Tap("/HouseAds/Interstitial/Close"));
    EXPECT_THAT(trace, ElementsAre("pause", "resume", "continue"));
    // The ad counts as closed within the tap itself, before another frame is stepped, so game code
    // may rely on openAd() being empty straight away.
    EXPECT_FALSE(ads.openAd());

    close->onClick.Invoke();  // a second tap on the closing overlay
    // 400 frames are more than two full countdowns, so a late second continue from either the
    // timer or the repeated tap would show up in the trace.
    engine.Step(400);
    EXPECT_THAT(trace, ElementsAre("pause", "resume", "continue"));
    EXPECT_FALSE(Visible("/HouseAds/Interstitial"));
    EXPECT_EQ(ads.ShownCount(Kind::kInterstitial, "levelEnd"), 1);
    // The result is kept in the record of the request, apart from the callback, which for an
    // interstitial carries no outcome.
    EXPECT_EQ(ads.records().back().result, Result::kClosed);
}

TEST_F(HouseAdsTest, RealTapsReachTheOverlayAndNeverTheGameBeneathIt) {
    GameObject* game = GameObject::CreateUI("GameUI");
    // The button fills the whole game canvas, so a tap that slips past the overlay anywhere would
    // be counted as a game click.
    game->rectTransform()->Stretch();
    game->AddComponent<Canvas>();
    GameObject* play = GameObject::CreateUI("Play", &game->transform());
    play->rectTransform()->Stretch();
    play->AddComponent<Image>();
    int gameClicks = 0;
    play->AddComponent<Button>().onClick.AddListener([&] { ++gameClicks; });
    // Press and release go into separate frames, so each tap costs two frames and passes through
    // the same input path as a finger.
    auto tap = [&](Vec2 at) {
        engine.input().QueuePointer(PointerPhase::Down, at);
        engine.Step();
        engine.input().QueuePointer(PointerPhase::Up, at);
        engine.Step();
    };

    ads.ShowInterstitial("levelEnd", Continue());
    tap({540, 960});
    EXPECT_EQ(gameClicks, 0);
    // The first tap already used two frames, so 180 more take the ad past its three seconds and
    // Close is on screen.
    engine.Step(180);
    GameObject* close = engine.world().Find("/HouseAds/Interstitial/Close");
    ASSERT_TRUE(close);
    // The position is read from the button's own rectangle, so the test keeps working when the
    // layout moves.
    tap(close->rectTransform()->CanvasRect().Center());
    EXPECT_THAT(trace, ElementsAre("pause", "resume", "continue"));
    tap({540, 960});
    EXPECT_EQ(gameClicks, 1) << "the game takes taps again once the ad is gone";
}

TEST_F(HouseAdsTest, WithInterstitialsOffOrAnotherAdOpenTheContinueActionRunsAtOnce) {
    ads.SetInterstitialsEnabled(false);
    // A refused interstitial must still run its continue action, or the game would wait forever.
    // It does so inside the call, with no pause or resume, and leaves a record without counting as
    // shown.
    ads.ShowInterstitial("levelFailed", Continue());
    EXPECT_THAT(trace, ElementsAre("continue"));
    EXPECT_FALSE(Visible("/HouseAds/Interstitial"));
    EXPECT_EQ(ads.ShownCount(Kind::kInterstitial), 0);
    EXPECT_EQ(ads.records().back().result, Result::kDisabled);

    trace.clear();
    ads.SetInterstitialsEnabled(true);
    ads.ShowRewardedVideo("TakeBribeButtonRV", Result());
    ads.ShowInterstitial("courtLevelInter", Continue());
    // The single pause belongs to the video, which stays open. The refused interstitial adds only
    // its continue, and no resume that would start the music under the running video.
    EXPECT_THAT(trace, ElementsAre("pause", "continue"));
    EXPECT_EQ(ads.records().back().result, Result::kBusy);
    EXPECT_EQ(ads.openAd(), Kind::kRewardedVideo);
}

TEST_F(HouseAdsTest, ARewardedVideoWatchedToTheEndReportsWatched) {
    Time::SetTimeScale(0);
    ads.ShowRewardedVideo("Lobby_ExtraGem_200", Result());
    // The video runs for 300 frames, so 150 of them fill half of the bar.
    engine.Step(150);
    GameObject* fill = engine.world().Find("/HouseAds/RewardedVideo/Progress/Fill");
    ASSERT_TRUE(fill);
    EXPECT_NEAR(fill->GetComponent<Image>()->fillAmount, 0.5f, 1e-3);
    engine.Step(149);
    // After 299 frames nothing has been reported, so the reward cannot come early, not even by one
    // frame.
    EXPECT_THAT(trace, ElementsAre("pause"));
    engine.Step(1);  // 5 s
    EXPECT_THAT(trace, ElementsAre("pause", "resume", "watched"));
    EXPECT_EQ(ads.records().back().result, Result::kWatched);
    engine.Step(1);
    // The overlay is looked for one frame after the result; the callback itself must not count on
    // it having left the screen.
    EXPECT_FALSE(Visible("/HouseAds/RewardedVideo"));
}

TEST_F(HouseAdsTest, ARewardedVideoClosedEarlyReportsNotWatched) {
    ads.ShowRewardedVideo("Lobby_ExtraGem_200", Result());
    engine.Step(100);
    // Unlike an interstitial, a video offers Close while it is still playing; the price of using
    // it is the reward.
    ASSERT_TRUE(Tap("/HouseAds/RewardedVideo/Close"));
    // These frames run past the point where the video would have ended by itself, which shows that
    // closing also cancels the later "watched" report.
    engine.Step(400);
    EXPECT_THAT(trace, ElementsAre("pause", "resume", "not watched"));
    EXPECT_EQ(ads.records().back().result, Result::kNotWatched);
}

TEST_F(HouseAdsTest, NoRewardedVideoReadyFailsAtOnceWithoutPausingMusic) {
    ads.SetRewardedReady(false);
    EXPECT_FALSE(ads.IsRewardedVideoReady("TakeBribeButtonRV"));
    ads.ShowRewardedVideo("TakeBribeButtonRV", Result());
    // The answer comes inside the call. No music event comes before it because nothing was put on
    // screen, and for the same reason the shown count stays at zero.
    EXPECT_THAT(trace, ElementsAre("not watched"));
    EXPECT_EQ(ads.ShownCount(Kind::kRewardedVideo), 0);
    EXPECT_EQ(ads.records().back().result, Result::kNotReady);
}

TEST_F(HouseAdsTest, AScriptedOutcomeResolvesInTheNextFrameAndStillPausesMusic) {
    struct Case {
        HouseAds::RewardedOutcome outcome;
        const char* reported;
    };
    // Both outcomes go through the same steps: the pause comes inside the call and the answer one
    // frame later. A script therefore shortens the video but keeps the order of events the game
    // sees in normal play.
    for (Case c : {Case{HouseAds::RewardedOutcome::kWatched, "watched"},
                   Case{HouseAds::RewardedOutcome::kClosed, "not watched"}}) {
        trace.clear();
        ads.SetRewardedOutcome(c.outcome);
        ads.ShowRewardedVideo("ss5", Result());
        EXPECT_THAT(trace, ElementsAre("pause")) << c.reported;
        EXPECT_TRUE(Visible("/HouseAds/RewardedVideo")) << "on screen for a frame";
        engine.Step(1);
        EXPECT_THAT(trace, ElementsAre("pause", "resume", c.reported));
        engine.Step(1);
    }
    // A video closed early counts as shown just like a watched one. Requests refused as disabled
    // or not ready do not count.
    EXPECT_EQ(ads.ShownCount(Kind::kRewardedVideo, "ss5"), 2);
}

TEST_F(HouseAdsTest, TheRemoteConfigurationIsReadyAMomentAfterSetupAndSaysSoOnce) {
    int raised = 0;
    ads.onRemoteConfigReady.AddListener([&] { ++raised; });
    engine.Step(5);
    EXPECT_FALSE(ads.remoteConfigReady()) << "not before Setup";
    ads.Setup();
    // The delay runs from Setup, not from engine start: the five frames before it do not count,
    // and readiness comes at the 18th frame after it.
    engine.Step(17);
    EXPECT_FALSE(ads.remoteConfigReady());
    engine.Step(1);  // 0.3 s
    EXPECT_TRUE(ads.remoteConfigReady());
    // Calling Setup again once the configuration is ready must not raise the event a second time,
    // as listeners expect to hear it once.
    ads.Setup();
    engine.Step(60);
    EXPECT_EQ(raised, 1);
}

TEST_F(HouseAdsTest, OverlaysSurviveASceneLoadInFrontOfEverything) {
    // The scene is only a function that builds its objects, so finding /LobbyUI proves that the
    // load has happened.
    engine.scenes().Register("lobby", [] { GameObject::Create("LobbyUI"); });
    ads.ShowInterstitial("RVSkipped", Continue());
    engine.scenes().LoadSceneAsync("lobby");
    engine.Step(1);
    ASSERT_TRUE(Visible("/LobbyUI"));
    EXPECT_TRUE(Visible("/HouseAds/Interstitial"));
    EXPECT_TRUE(ads.overlayRoot()->survivesLoads());
    EXPECT_EQ(ads.overlayRoot()->GetComponent<Canvas>()->sortingOrder, ads.settings().sortingOrder);
    // Together with the frame spent on loading this makes 181, so the countdown went on through
    // the load instead of starting over.
    engine.Step(180);
    EXPECT_TRUE(Tap("/HouseAds/Interstitial/Close"));
    EXPECT_THAT(trace, ElementsAre("pause", "resume", "continue"));
}

TEST_F(HouseAdsTest, AnOverlayDestroyedByOtherCodeStillResolvesItsAdAndComesBack) {
    ads.ShowBanners();
    ads.ShowInterstitial("levelEnd", Continue());
    // The overlay goes without any button press. The ad still has to resolve, or the music would
    // stay paused and the game would never continue.
    Destroy(ads.overlayRoot());
    engine.Step(1);
    EXPECT_THAT(trace, ElementsAre("pause", "resume", "continue"));
    EXPECT_FALSE(ads.openAd());

    ads.ShowInterstitial("levelEnd", Continue());
    // The new request builds the canvas again. The wish to show banners is kept apart from the
    // destroyed objects, so the banner returns without another ShowBanners call.
    EXPECT_TRUE(Visible("/HouseAds/Interstitial"));
    EXPECT_TRUE(Visible("/HouseAds/Banner")) << "banners that were on come back with the canvas";
}

TEST_F(HouseAdsTest, AContinueActionMayAskForTheNextAdAndAThrowingOneIsContained) {
    ads.SetRewardedOutcome(HouseAds::RewardedOutcome::kWatched);
    // Both lambdas use only members of the fixture, so [&] captures the fixture pointer and no
    // local variable. The inner one can therefore run a frame later, when the outer call has long
    // returned.
    ads.ShowRewardedVideo("first", [&](bool) {
        trace.push_back("first done");
        ads.ShowRewardedVideo("second", [&](bool) {
            trace.push_back("second done");
            throw std::runtime_error("game bug");
        });
    });
    engine.Step(1);
    // The first step has finished the first video and opened the second from inside its callback.
    // Taking the log index here limits the search to what the second step writes, where the
    // exception is thrown.
    const auto since = Log::NextIndex();
    engine.Step(1);
    EXPECT_THAT(trace, ElementsAre("pause", "resume", "first done", "pause", "resume", "second done"));
    // The ad is closed even though its callback threw, so a bug in the game cannot block later
    // ads.
    EXPECT_FALSE(ads.openAd());
    bool logged = false;
    for (const auto& line : Log::Lines(since)) logged |= line.text.find("game bug") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(HouseAdsTest, RateUsTakesStarsOrLaterWithoutTouchingTheMusic) {
    ads.ShowRateUs();
    // The refused second request must not disturb the open dialog, whose stars still take the tap
    // below.
    ads.ShowRateUs();  // already open
    ASSERT_TRUE(Tap("/HouseAds/RateUs/Box/Star4"));
    EXPECT_EQ(ads.lastRating(), 4);
    EXPECT_FALSE(ads.rateUsOpen());
    ads.ShowRateUs();
    engine.Step(1);
    ASSERT_TRUE(Tap("/HouseAds/RateUs/Box/Later"));
    // Later closes the dialog without a rating, so the four stars given before remain the last
    // rating.
    EXPECT_EQ(ads.lastRating(), 4);
    EXPECT_THAT(trace, IsEmpty());
    ASSERT_EQ(ads.records().size(), 3u);
    // A record takes its place when the request is made and gets its result when it is answered.
    // The first request therefore stays at index 0, ahead of the busy one, although it was rated
    // after that one was refused.
    EXPECT_EQ(ads.records()[0].result, Result::kRated);
    EXPECT_EQ(ads.records()[0].rating, 4);
    EXPECT_EQ(ads.records()[1].result, Result::kBusy);
    EXPECT_EQ(ads.records()[2].result, Result::kLater);
}

TEST_F(HouseAdsTest, ThePrivacyDialogSetsTheConsentAndThenCallsBack) {
    struct Case {
        const char* button;
        Consent consent;
        bool given;
    };
    EXPECT_EQ(ads.consent(), Consent::kUnknown);
    // Decline comes second on purpose: it starts from the consent that Accept has just given, so
    // the case also shows that a choice can be taken back.
    for (Case c :
         {Case{"Accept", Consent::kPersonalised, true}, Case{"Decline", Consent::kNonPersonalised, false}}) {
        int closed = 0;
        ads.ShowPrivacySettings([&] { ++closed; });
        // The callback waits for the answer, and by the time it has run the new consent is already
        // set.
        EXPECT_EQ(closed, 0);
        ASSERT_TRUE(Tap(std::string("/HouseAds/Privacy/Box/") + c.button));
        EXPECT_EQ(ads.consent(), c.consent) << c.button;
        EXPECT_EQ(ads.consentGiven(), c.given) << c.button;
        EXPECT_EQ(closed, 1) << c.button;
        engine.Step(1);
        EXPECT_FALSE(Visible("/HouseAds/Privacy"));
    }
    // The loop ended with Decline, so this is the name of the non-personalised choice.
    EXPECT_EQ(ConsentName(ads.consent()), "NPA");
}

TEST_F(HouseAdsTest, TheBackKeyAnswersTheOverlayInFrontAsItsWayOutWouldAndIsTakenOnlyThen) {
    EXPECT_FALSE(ads.BackPressed());  // nothing open: the game's own back key
    ads.ShowInterstitial("levelEnd", Continue());
    // Returning true means the key is used up, so the game must not act on it as well, even when
    // the overlay does nothing with it yet.
    EXPECT_TRUE(ads.BackPressed());  // taken, but the countdown still runs
    EXPECT_EQ(ads.openAd(), Kind::kInterstitial);
    engine.Step(200);
    EXPECT_TRUE(ads.BackPressed());
    EXPECT_EQ(ads.openAd(), std::nullopt);
    ads.ShowRewardedVideo("reward", Result());
    engine.Step(1);
    // Back counts as closing the video early, so no reward is reported.
    EXPECT_TRUE(ads.BackPressed());
    EXPECT_THAT(trace, ElementsAre("pause", "resume", "continue", "pause", "resume", "not watched"));
    ads.ShowRateUs();
    EXPECT_TRUE(ads.BackPressed());
    EXPECT_FALSE(ads.rateUsOpen());
    EXPECT_EQ(ads.records().back().result, Result::kLater);
    ads.SetConsent(Consent::kPersonalised);
    int closed = 0;
    ads.ShowPrivacySettings([&] { ++closed; });
    // Back leaves the privacy dialog without choosing. The callback still runs, since the game may
    // be waiting for it, but the earlier consent is not touched.
    EXPECT_TRUE(ads.BackPressed());
    EXPECT_FALSE(ads.privacyOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads.consent(), Consent::kPersonalised);  // unchanged
    EXPECT_FALSE(ads.BackPressed());
}

TEST_F(HouseAdsTest, BannersAreAStripAtTheBottomAndOnlyHaveAHeightWhileShown) {
    EXPECT_EQ(ads.bannerHeight(), 0);
    ads.ShowBanners();
    EXPECT_EQ(ads.bannerHeight(), ads.settings().bannerHeight);
    GameObject* banner = engine.world().Find("/HouseAds/Banner");
    ASSERT_TRUE(banner);
    Rect r = banner->rectTransform()->CanvasRect();
    // The y axis points up, so zero is the bottom edge of the canvas.
    EXPECT_FLOAT_EQ(r.y, 0.f);
    EXPECT_FLOAT_EQ(r.h, float(ads.settings().bannerHeight));
    EXPECT_FLOAT_EQ(r.w, RectTransform::canvasSize.x);
    ads.HideBanners();
    // The height drops to zero inside the call, so a layout that reserves room for the banner can
    // be redone at once.
    EXPECT_EQ(ads.bannerHeight(), 0);
    EXPECT_FALSE(Visible("/HouseAds/Banner"));
}

TEST(EngineSdkTest, TheEngineStartsWithTheHouseNetworkAndInMemoryAnalyticsAndCanSwapThem) {
    Engine engine;
    auto* house = dynamic_cast<HouseAds*>(&engine.ads());
    ASSERT_TRUE(house);
    auto* analytics = dynamic_cast<JsonlAnalytics*>(&engine.analytics());
    ASSERT_TRUE(analytics);
    EXPECT_FALSE(analytics->filePath());

    bool continued = false;
    house->ShowInterstitial("levelEnd", [&] { continued = true; });
    // Engine code can count on an ad network being there, so a null one leaves the current network
    // in place.
    engine.SetAds(nullptr);
    EXPECT_EQ(&engine.ads(), house) << "null is ignored";
    // The swap happens while the interstitial is open. Its continue action is dropped, not run,
    // even after 300 frames, so a caller that swaps networks mid-ad has to carry on by itself.
    engine.SetAds(std::make_unique<HouseAds>());
    engine.Step(300);
    EXPECT_EQ(engine.world().Find("/HouseAds/Interstitial"), nullptr)
        << "the old network's overlay went with it";
    EXPECT_FALSE(continued);
}

}  // namespace

TEST_F(HouseAdsTest, OverlaysSayTheirWordsThroughTheLookupTheGameHandsOverInItsFont) {
    // The brackets mark each text that went through the lookup. A label that comes out without
    // them was written to the screen directly.
    ads.SetTexts({[](std::string_view english) { return std::string("[").append(english).append("]"); },
                  [] { return std::string("Serif"); }});
    ads.ShowRewardedVideo("gems", Result());
    EXPECT_EQ(TextAt("/HouseAds/RewardedVideo/Title"), "[Rewarded video]");
    EXPECT_EQ(TextAt("/HouseAds/RewardedVideo/Placement"), "gems");  // a name for testers, never translated
    EXPECT_EQ(TextAt("/HouseAds/RewardedVideo/Hint"), "[Watch to the end for your reward]");
    EXPECT_EQ(engine.world().Find("/HouseAds/RewardedVideo/Hint")->GetComponent<Text>()->font, "Serif");
    ASSERT_TRUE(Tap("/HouseAds/RewardedVideo/Close"));
    // The callback may be left out here, as the dialog can be opened just to look at it.
    ads.ShowPrivacySettings();
    EXPECT_EQ(TextAt("/HouseAds/Privacy/Box/Accept/Label"), "[Accept]");
    ads.ShowBanners();
    EXPECT_EQ(TextAt("/HouseAds/Banner/Label"), "[Advertisement]");
}

TEST_F(HouseAdsTest, TheTitleKeepsAMarginInItsCardAndThePlacementIsACaptionAtTheCardsFoot) {
    auto rectOf = [&](const std::string& path) {
        GameObject* go = engine.world().Find(path);
        // A missing object gives an empty rectangle, which fails the margin check even against
        // another empty one, since 0 >= 0 + 20 is false.
        return go ? go->rectTransform()->CanvasRect() : Rect{};
    };
    // The inner rectangle must keep the margin on all four sides: in a card from x = 100 to 900
    // with a margin of 20, it has to lie between 120 and 880.
    auto inside = [](const Rect& inner, const Rect& outer, float margin) {
        return inner.x >= outer.x + margin && inner.x + inner.w <= outer.x + outer.w - margin &&
               inner.y >= outer.y + margin && inner.y + inner.h <= outer.y + outer.h - margin;
    };
    // The video goes first because it can be closed at once. The other way round, the interstitial
    // would still be counting down and the video would be refused as busy.
    for (const bool rewarded : {true, false}) {
        const std::string root = rewarded ? "/HouseAds/RewardedVideo/" : "/HouseAds/Interstitial/";
        SCOPED_TRACE(root);
        if (rewarded)
            ads.ShowRewardedVideo("Lobby_ExtraGem_200", Result());
        else
            ads.ShowInterstitial("levelEnd", Continue());
        engine.Step();
        const Rect card = rectOf(root + "Card"), title = rectOf(root + "Title");
        const Rect caption = rectOf(root + "Placement");
        EXPECT_TRUE(inside(title, card, 20)) << "the title touches its card's edge";
        EXPECT_TRUE(inside(caption, card, 10)) << "the caption leaves its card";
        EXPECT_EQ(TextAt(root + "Title").find('\n'), std::string::npos) << "one line, the placement apart";
        EXPECT_EQ(TextAt(root + "Placement"), rewarded ? "Lobby_ExtraGem_200" : "levelEnd");
        EXPECT_LT(engine.world().Find(root + "Placement")->GetComponent<Text>()->fontSize,
                  engine.world().Find(root + "Title")->GetComponent<Text>()->fontSize);
        // The caption is the card's lowest line, under the picture and everything that plays.
        for (const char* part : {"Picture", "Title", rewarded ? "Progress" : "Ring"}) {
            const Rect r = rectOf(root + part);
            EXPECT_LE(caption.y + caption.h, r.y) << part << " is not above the caption";  // +y is up
        }
        if (rewarded) {
            ASSERT_TRUE(Tap(root + "Close"));  // the interstitial is left counting down
        }
        engine.Step();
    }
}
