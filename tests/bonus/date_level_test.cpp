// The six dates on their shipped scenes: the set-up per date, date 3's camera intro, the ad offer
// watched and skipped, and the end of a date.
#include <gtest/gtest.h>

#include "bonus/date_levels.h"
#include "dialogue/talking_script.h"
#include "platform/anim/animation_clip.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "platform/sdk/jsonl_analytics.h"
#include "platform/store/json_reader.h"
#include "platform/time/clock.h"
#include "scenes/date_prefab.h"
#include "ui/hud_fixture.h"

namespace verdict::testing {
namespace {

using engine::GameObject;

// The tests copy a date from its shipped prefab, hand it a parsed conversation, switch it on and
// step the engine until a state can be seen. They then check the panel, the saved counters, the ad
// records and the analytics events. MakeDate comes first, since the date must hold its lines
// before it is activated; ToTheOffer then plays it up to the video offer, where time stands still.
// The button tests start from there.
DialogEventC Conversation(std::string_view json) {
    return engine::ParseJsonAs<DialogEventC>(json, "test");
}

// Shared set-up: a talking script wired to the manager, one prefab per date and a default
// conversation with the video marker. The counters start at 4 (level), 7 (scenario) and 3 (VIP
// level), so that a finished date, a skipped one and an untouched one leave different values.
struct DateLevelTest : HudCaseFixture {
    TalkingScript* talking = nullptr;
    std::vector<engine::PrefabRef> dates;
    DialogEventC conversation;

    void SetUp() override {
        HudCaseFixture::SetUp();
        ads().SetInterstitialsEnabled(false);
        prefs->SetInt(prefs::kTotalLevelIndex, 20);  // past the missions that ask for a rating
        prefs->SetInt(prefs::kTotalVipLevelIndex, 3);
        prefs->SetInt(prefs::kLevelIndex, 4);
        prefs->SetInt(prefs::kScenarioIndex, 7);
        auto* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        auto* runner = GameObject::Create("Dialogue");
        talking = &runner->AddComponent<TalkingScript>();
        // Both answer buttons start hidden, so a test that finds them active knows the
        // conversation put them up.
        for (const char* name : {"good", "bad"}) {
            auto* button = GameObject::Create(name, &runner->transform());
            button->SetActive(false);
            (name[0] == 'g' ? talking->goodButton : talking->badButton) = button;
        }
        manager->talkingScript = talking;
        for (const char* name : {"Sitting Idle", "idle", "talk"})
            manager->animations[name] = engine::AnimationClip::Create(name, 1, true);
        dates = MakeDatePhasePrefabs();
        // A line that offers the video, then an answer pair that leads to a last line.
        conversation = Conversation(R"({"dialog": [
            {"text": "Stay a little longer?{ShowAd}", "animation": "talk", "locButton": 0},
            {"text": "Good night, Judge.", "locButton": -99}],
            "greenButton": [{"text": "Of course.", "locDialog": 1}],
            "redButton": [{"text": "I must go.", "locDialog": 1}]})");
    }
    // The offer sets the global time scale to 0, and a test may end with the offer still up.
    // Without the reset the next test would start with time stopped.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        HudCaseFixture::TearDown();
    }

    // A fresh copy of date `number` handed the conversation, as the sequencer makes it.
    DateLevel* MakeDate(int number, const DialogEventC& dialog) {
        // Not under the fixture's manager: its object stays inactive.
        auto* copy = engine::Instantiate(*dates[size_t(number - 1)], nullptr, false);
        // The copy isn't active yet: callers switch it on themselves, after the lines are in
        // place.
        HandDateConversation(*copy, dialog);
        return copy->GetComponent<DateLevel>();
    }
    std::vector<engine::AnalyticsRecord> Sent(std::string_view name) {
        std::vector<engine::AnalyticsRecord> out;
        // A cast to a reference throws if the engine runs with another kind of analytics, so a
        // wrong set-up can't pass for "no events sent".
        for (auto& r : dynamic_cast<engine::JsonlAnalytics&>(engine.analytics()).Events())
            if (r.name == name) out.push_back(r);
        return out;
    }
    // Steps until pred holds and returns the seconds it took, 0 if it held from the start. Running
    // into the limit is no failure here, so callers check the condition again afterwards. The
    // limit goes by the clock's real time, not by the scaled time that the offer stops.
    template <class Pred>
    double SecondsUntil(Pred pred, double limit = 30) {
        const double start = engine.clock().realTime();
        while (!pred() && engine.clock().realTime() - start < limit) engine.Step();
        return engine.clock().realTime() - start;
    }
    // Gives null for a path that doesn't exist, so tests can check for a missing child.
    GameObject* Child(DateLevel& date, std::string_view path) const {
        auto* t = date.transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // Plays the date to its offer.
    void ToTheOffer(DateLevel& date) {
        date.gameObject().SetActive(true);
        SecondsUntil([&] { return date.adUI->activeSelf(); });
        // Checked again because the wait above also ends on its time limit. ASSERT needs a
        // function that returns void, hence no result from this helper.
        ASSERT_TRUE(date.adUI->activeSelf());
        ASSERT_EQ(engine::Time::timeScale(), 0.f);
    }
};

TEST_F(DateLevelTest, EachDateSetsUpItsCharacterAndTheLayerItsLinesPlayOn) {
    for (int number = 1; number <= kDateCount; ++number) {
        SCOPED_TRACE("date " + std::to_string(number));
        DateLevel* date = MakeDate(number, conversation);
        date->gameObject().SetActive(true);
        // Compares addresses, not contents: the script must be playing the conversation held by
        // this very date.
        SecondsUntil([&] { return talking->Conversation() == &date->dialogEvent; });
        ASSERT_EQ(talking->Conversation(), &date->dialogEvent);
        EXPECT_EQ(talking->location, "Date Level " + std::to_string(number));
        engine::Animator* mixer = talking->talkerMixer.get();
        ASSERT_NE(mixer, nullptr);
        engine.Step(2);
        // Date 4 has a mixer with a single layer, so an action layer of -1 sends the line's clip
        // to layer 0 in place of the seated pose.
        if (number == 4) {
            EXPECT_EQ(mixer->gameObject().tag(), "Criminal_Woman");
            EXPECT_EQ(talking->actionLayer, -1);
            EXPECT_EQ(mixer->CurrentClipName(0), "talk") << "line animations on the base playback";
            EXPECT_EQ(mixer->layerCount(), 1);
        } else {
            // The other dates keep the seated pose on layer 0 and play the line's clip on layer 1,
            // limited by the action mask. The mask must not be empty, or the comparison could hold
            // between two empty ones.
            EXPECT_EQ(talking->actionLayer, 1);
            EXPECT_EQ(mixer->CurrentClipName(0), "Sitting Idle");
            EXPECT_EQ(mixer->CurrentClipName(1), "talk");
            EXPECT_EQ(mixer->layerMask(1), date->_ActionMask);
            EXPECT_FALSE(date->_ActionMask.empty());
        }
        // The time scale is global; each date in the loop has to start at normal speed.
        engine::Time::SetTimeScale(1);
        talking->StopAllCoroutines();  // the runner must not go on with a conversation that is gone
        engine::Destroy(&date->gameObject());
        engine.Step();
    }
}

TEST_F(DateLevelTest, DateThreeStartsTalkingThreeAndAHalfSecondsAfterItsCameraIntro) {
    // The cast reaches the secretary and her camera, which the test reads through the type for
    // date 3.
    auto* date = static_cast<DateLevel_3*>(MakeDate(3, conversation));
    engine::Camera* camera = engine::Camera::main();
    date->gameObject().SetActive(true);
    engine.Step();
    const double started = SecondsUntil([&] { return talking->Conversation() == &date->dialogEvent; });
    // One frame was stepped before the timing began, so 1/60 is added back: a start at 3.5 s is
    // measured as about 3.483. The tolerance is one and a half frames, 0.025 s.
    EXPECT_NEAR(started + 1.0 / 60, 3.5, 1.5 / 60);
    // The dot product of two unit directions is the cosine of their angle, so 0.9999 leaves less
    // than one degree between the view axes.
    EXPECT_GT(
        std::fabs(engine::Dot(camera->transform().forward(), date->secretaryCamera->transform().forward())),
        0.9999f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, date->secretaryCamera->fieldOfView);
    Seconds(0.3);  // her turn takes a quarter of a second longer than the camera's
    EXPECT_LT(engine::Distance(date->secretary->forward(), {0, 0, 1}), 1e-3f) << "she turned to the judge";
}

TEST_F(DateLevelTest, AWatchedVideoReportsTheVipLevelAndTheDateGoesOnWithTheMarkerLinesAnswers) {
    DateLevel* date = MakeDate(2, conversation);
    ToTheOffer(*date);
    // The outcome has to be set before the tap that asks for the video.
    ads().SetRewardedOutcome(engine::HouseAds::RewardedOutcome::kWatched);
    Tap(Child(*date, "DateOffer/Panel/WatchButton"));
    engine.Step(3);
    EXPECT_FALSE(date->adUI->activeSelf());
    EXPECT_TRUE(date->shownAd);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    const auto started = Sent("VipLevelStarted");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].params["Character"], "Date Level 2");
    // The marker line has locButton 0, which picks the first green and the first red answer.
    EXPECT_TRUE(talking->goodButton->activeSelf() && talking->badButton->activeSelf())
        << "the marker line's answer pair";
    // Watching the video doesn't finish the phase: the level index keeps its starting value.
    EXPECT_EQ(prefs->GetInt(prefs::kLevelIndex), 4);
}

TEST_F(DateLevelTest, AVideoClosedEarlyLeavesTheOfferUp) {
    DateLevel* date = MakeDate(5, conversation);
    ToTheOffer(*date);
    ads().SetRewardedOutcome(engine::HouseAds::RewardedOutcome::kClosed);
    Tap(Child(*date, "DateOffer/Panel/WatchButton"));
    engine.Step(3);
    EXPECT_TRUE(date->adUI->activeSelf());
    // A video closed early counts as not shown, and no start of a VIP level is reported.
    EXPECT_FALSE(date->shownAd);
    EXPECT_TRUE(Sent("VipLevelStarted").empty());
}

TEST_F(DateLevelTest, WithNoVideoReadyTheNoAdsPopupShowsOverTheOfferAndTheOfferStays) {
    DateLevel* date = MakeDate(1, conversation);
    ToTheOffer(*date);
    ads().SetRewardedReady(false);
    Tap(Child(*date, "DateOffer/Panel/WatchButton"));
    GameObject* popup = Find("NoAdsPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->activeInHierarchy());
    Tap(Find("NoAdsPopup/Panel/CloseButton"));  // pressed where the player sees it
    // Thirty frames are half a second at 60 frames a second, time for the popup to go away.
    engine.Step(30);
    EXPECT_FALSE(popup->activeInHierarchy()) << "the popup's button was not under the offer";
    EXPECT_TRUE(date->adUI->activeSelf());
    EXPECT_NE(Child(*date, "DateOffer/Panel/SkipButton"), nullptr);
}

TEST_F(DateLevelTest, SkippingEndsTheCaseWithoutAMissionAndTheOfferCannotBeWatchedAfterwards) {
    DateLevel* date = MakeDate(1, conversation);
    ToTheOffer(*date);
    // Fetched while the offer is up, to check after the skip that the button is out of reach.
    GameObject* watch = Child(*date, "DateOffer/Panel/WatchButton");
    Tap(Child(*date, "DateOffer/Panel/SkipButton"));
    EXPECT_FALSE(static_cast<DateLevel_1*>(date)->skipDate->activeSelf());
    EXPECT_FALSE(date->adUI->activeSelf());
    // A skip closes the whole case: the level index goes from 4 back to 0 and the scenario from 7
    // to 8. A finished date would only move the level index to 5.
    EXPECT_EQ(prefs->GetInt(prefs::kLevelIndex), 0);
    EXPECT_EQ(prefs->GetInt(prefs::kScenarioIndex), 8);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    // Called directly, because the panel is hidden by now and a tap could not land on it.
    date->OnWatchAdButtonClicked();  // a press that would have reached the button
    engine.Step(10);
    EXPECT_FALSE(watch->activeInHierarchy());
    // Each comparison adds 0 or 1; a late press that still asked for a video would show up in this
    // count.
    int videos = 0;
    for (const auto& r : ads().records()) videos += r.kind == engine::HouseAds::AdKind::kRewardedVideo;
    EXPECT_EQ(videos, 0);
    EXPECT_TRUE(Sent("missionComplete").empty());
    EXPECT_TRUE(Sent("VipLevelCompleted").empty());
    EXPECT_EQ(prefs->GetInt(prefs::kTotalVipLevelIndex), 3);
}

TEST_F(DateLevelTest, AConversationWithoutTheMarkerEndsInTheDateFinished) {
    // One line with no {ShowAd} marker and no answer pairs, so the script runs straight through to
    // finished.
    const DialogEventC plain =
        Conversation(R"({"dialog": [{"text": "What a lovely evening.", "locButton": -99}]})");
    DateLevel* date = MakeDate(6, plain);
    date->gameObject().SetActive(true);
    SecondsUntil([&] { return talking->finished; });
    ASSERT_TRUE(talking->finished);
    // Stands in for the player's tap: the manager's current tap handler is called for a routine,
    // and the talking script runs it.
    talking->StartCoroutine(manager->currentTapFunc(), "tap to continue");
    engine.Step();
    EXPECT_EQ(prefs->GetInt(prefs::kLevelIndex), 5) << "the date phase ended";
    const auto completed = Sent("VipLevelCompleted");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].params["Character"], "Date Level 6");
    // Unlike a skip, a finished date raises the VIP counter, from 3 to 4.
    EXPECT_EQ(prefs->GetInt(prefs::kTotalVipLevelIndex), 4);
    EXPECT_FALSE(date->dialogueText->gameObject().activeSelf());
    auto* balloon = date->dialogueBalloon->GetComponent<engine::SpriteRenderer>();
    // The text is hidden at once, while the balloon gets up to a second to fade. The check after
    // the wait is the one that fails if the alpha never reaches 0.
    SecondsUntil([&] { return balloon->color.a == 0; }, 1);
    EXPECT_EQ(balloon->color.a, 0);
}

}  // namespace
}  // namespace verdict::testing
