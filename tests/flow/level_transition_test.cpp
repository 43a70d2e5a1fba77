// The lobby's play control and the special-case selection page.
#include "flow/level_transition.h"

#include <gtest/gtest.h>

#include "common/pref_keys.h"
#include "economy/rv_manager.h"
#include "flow/controller.h"
#include "platform/engine.h"
#include "platform/sdk/house_ads.h"
#include "scenes/ui_kit.h"
#include "support/test_prefs.h"

namespace verdict {
namespace {

using ui_kit::Place;

// Each test saves its counters through Progress, builds the lobby, then steps the engine once
// before it looks at the popup. The counters come first because the offer is decided from them.
struct LevelTransitionTest : ::testing::Test {
    engine::Engine engine;
    testing::TestPrefs prefs;
    Controller* controller = nullptr;
    LevelTransition* transition = nullptr;
    engine::GameObject* popup = nullptr;
    engine::Button* play = nullptr;

    void SetUp() override {
        GroupHandler::ResetToDefaults();
        GroupConstants constants;
        constants.featureRvSelection = true;
        constants.Apply();
        controller = &engine::GameObject::Create("Controller")->AddComponent<Controller>();
        // The controller has a list of its own, so a page prepared later must be handed over again
        // before the lobby is built.
        controller->SelectedRvList = GroupHandler::SelectedRvList;
        engine::GameObject::Create("RV")->AddComponent<RVManager>();
        engine.scenes().Register("lobby", [] {});
        for (auto* s : {"s1", "s2", "ss1", "ss2"}) engine.scenes().Register(s, [] {});
    }
    void TearDown() override {
        GroupHandler::ResetToDefaults();
        Controller::controllerInstance.Reset();
    }
    // The cast is unchecked and holds only while the engine's ad service is a HouseAds.
    engine::HouseAds& ads() { return static_cast<engine::HouseAds&>(engine.ads()); }

    // The lobby as the scene builder makes it: child 1 the skip control, 2..5 the slots, each
    // handed to the play control.
    void BuildLobby() {
        engine::World::BuildScope scope(engine::World::Get());
        auto* canvas = ui_kit::MakeCanvas("Lobby", 0);
        auto* playObject = ui_kit::MakeButton("Play", canvas, Place::Bottom({0, 200}, {600, 180}), "Play");
        // Added before its controls exist; they are assigned further down, still inside the build
        // scope and before the first step.
        transition = &canvas->AddComponent<LevelTransition>();
        popup = ui_kit::MakeElement("RvSelection", canvas, Place::Fill());
        // The panel takes child 0, which puts the skip control at 1 and the slots at 2 to 5. Tests
        // reach them by these positions, so the order of creation matters.
        ui_kit::MakeImage("Panel", popup, Place::Fill(), {0, 0, 0, 0.8f});
        auto* skip = ui_kit::MakeButton("Skip", popup, Place::Bottom({0, 100}, {300, 100}), "Skip");
        skip->SetActive(false);
        transition->rvSelectionSkip = skip->GetComponent<engine::Button>();
        for (int s = 0; s < 4; ++s) {
            // Slot centres fall at -300, -100, 100 and 300; at 180 wide they leave gaps of 20.
            auto* slot = ui_kit::MakeElement("Slot" + std::to_string(s + 1), popup,
                                             Place::Center({-300.f + 200.f * float(s), 0}, {180, 400}));
            // Order counts inside a slot as well: the played mark is child 0 and the watch group
            // child 1, and within that group the icon is 0 and the button 1.
            auto* played = ui_kit::MakeText("Played", slot, Place::Top({0, 0}, {180, 40}), "played");
            played->SetActive(false);
            auto* group = ui_kit::MakeElement("WatchGroup", slot, Place::Bottom({0, 0}, {180, 80}));
            ui_kit::MakeImage("Icon", group, Place::Fill(), {1, 1, 1, 1});
            auto* watch = ui_kit::MakeButton("Watch", group, Place::Fill(), "Watch");
            auto* photo = ui_kit::MakeImage("Photo", slot, Place::Center({0, 60}, {160, 160}), {1, 1, 1, 1});
            auto* name = ui_kit::MakeText("Name", slot, Place::Center({0, -50}, {180, 40}), "");
            auto* job = ui_kit::MakeText("Job", slot, Place::Center({0, -90}, {180, 40}), "");
            transition->rvSelectionSlots.push_back(
                {slot, played, group, watch->GetComponent<engine::Button>(),
                 photo->GetComponent<engine::Image>(), name->GetComponent<engine::Text>(),
                 job->GetComponent<engine::Text>()});
        }
        popup->SetActive(false);
        play = playObject->GetComponent<engine::Button>();
        transition->playButton = play;
        transition->rvSelection = popup;
    }
    void Progress(int level, int scenario, int proposed, int flag) {
        prefs->SetInt(prefs::kLevelIndex, level);
        prefs->SetInt(prefs::kScenarioIndex, scenario);
        prefs->SetInt(prefs::kTimesProposedVip, proposed);
        prefs->SetInt(prefs::kShouldSpecialCaseAppear, flag);
    }
    // Slots are numbered from 1: slot 1 is child 2 and slot 4 is child 5. The popup must have been
    // built first.
    engine::GameObject* Slot(int n) { return &popup->transform().GetChild(size_t(1 + n))->gameObject(); }
};

TEST_F(LevelTransitionTest, ThePopupIsOfferedOnlyWhenASpecialCaseIsDue) {
    struct Case {
        int level, scenario, proposed, flag;
        const char* stored;
        bool offered;
    };
    // An offer needs level index 0, at least one case played, the flag on, more than one normal
    // location left and an unplayed entry on the page. Each refused row breaks one of these; in
    // the last, eleven played entries select the page ss9 to ss11, where nothing is left to
    // choose.
    const Case cases[] = {
        {0, 1, 0, 1, "", true},    // first lobby after the first case
        {2, 1, 0, 1, "", false},   // a case left during the lawyer
        {0, 0, 0, 1, "", false},   // never before the first case
        {0, 1, 0, 0, "", false},   // not this time
        {0, 13, 0, 1, "", false},  // one normal location left
        {0, 5, 1, 1, ",ss1,ss2,ss3,ss4,ss5,ss6,ss7,ss8,ss9,ss10,ss11", false},  // every entry played
    };
    for (const auto& c : cases) {
        prefs->SetString(prefs::kPlayedRvLevels, c.stored);
        // The page follows from the list just saved, so it is prepared after the write and handed
        // over before the lobby is built.
        GroupHandler::PrepareSelectedRvStack();
        controller->SelectedRvList = GroupHandler::SelectedRvList;
        Progress(c.level, c.scenario, c.proposed, c.flag);
        // Builds a new lobby for the row and points popup and play at it, so the checks below read
        // the latest one.
        BuildLobby();
        engine.Step();
        EXPECT_EQ(popup->activeSelf(), c.offered)
            << c.level << "/" << c.scenario << "/" << c.flag << "/" << c.stored;
        // Play is locked while the offer is open, so the player has to answer the popup first.
        EXPECT_EQ(play->interactable, !c.offered);
    }
}

TEST_F(LevelTransitionTest, TheSkipControlAppearsAfterItsDelayAndTurnsTheOfferOff) {
    Progress(0, 1, 0, 1);
    BuildLobby();
    engine.Step();
    auto* skip = &popup->transform().GetChild(1)->gameObject();
    EXPECT_FALSE(skip->activeSelf());
    engine.Step(170);  // 3 s are 180 frames
    EXPECT_FALSE(skip->activeSelf());
    // The first step counts too: the check above stood at 1 + 170 = 171 frames, and this brings it
    // to 183, past the 180 of the delay.
    engine.Step(12);
    ASSERT_TRUE(skip->activeSelf());
    skip->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(play->interactable);
    // Skipping also clears the saved flag, so the controller goes on with a normal case when play
    // is pressed.
    EXPECT_EQ(prefs->GetInt(prefs::kShouldSpecialCaseAppear), 0);
}

TEST_F(LevelTransitionTest, TheThirdPageHidesTheFourthSlotAndPlayedSlotsHaveNoWatchButton) {
    // Eight entries select the third page, ss9 to ss11, which fills three slots. ss9 is listed in
    // place of ss8, so the first slot is already played while ss10 and ss11 keep the popup worth
    // opening.
    prefs->SetString(prefs::kPlayedRvLevels, ",ss1,ss2,ss3,ss4,ss5,ss6,ss7,ss9");
    GroupHandler::PrepareSelectedRvStack();
    controller->SelectedRvList = GroupHandler::SelectedRvList;
    Progress(0, 3, 1, 1);
    BuildLobby();
    engine.Step();
    ASSERT_TRUE(popup->activeSelf());
    EXPECT_FALSE(Slot(4)->activeSelf());
    auto* ss9 = Slot(1);
    EXPECT_TRUE(ss9->transform().GetChild(0)->gameObject().activeSelf());   // played mark
    EXPECT_FALSE(ss9->transform().GetChild(1)->gameObject().activeSelf());  // no watch group
}

TEST_F(LevelTransitionTest, AWatchedVideoLoadsTheChosenSpecialCase) {
    Progress(0, 1, 0, 1);
    BuildLobby();
    engine.Step();
    // The outcome is chosen before the click, which is what starts the video.
    ads().SetRewardedOutcome(engine::HouseAds::RewardedOutcome::kWatched);
    // Slot 2, its watch group, then the button after the icon. With nothing played the first page
    // shows, so this slot stands for ss2.
    auto* watch = &Slot(2)->transform().GetChild(1)->GetChild(1)->gameObject();
    watch->GetComponent<engine::Button>()->onClick.Invoke();
    // Stops as soon as the scene is reached; the limit of 200 frames turns a missing load into a
    // failed check below.
    for (int i = 0; i < 200 && engine.scenes().activeSceneName() != "ss2"; ++i) engine.Step();
    EXPECT_EQ(engine.scenes().activeSceneName(), "ss2");
    EXPECT_TRUE(controller->specialCaseSelected);
}

TEST_F(LevelTransitionTest, PlayAsksTheControllerForTheNextCase) {
    // Replaces the fixture's constants, which turn the selection page on, with the build's own.
    GroupHandler::ResetToDefaults();
    GroupConstants{}.Apply();
    // One normal case played and the flag off: the next location is s2.
    Progress(0, 1, 0, 0);
    BuildLobby();
    engine.Step();
    EXPECT_FALSE(popup->activeSelf());
    play->onClick.Invoke();
    // Play locks itself at once, so a second press cannot ask for another case while the scene is
    // still loading.
    EXPECT_FALSE(play->interactable);
    for (int i = 0; i < 200 && engine.scenes().activeSceneName() != "s2"; ++i) engine.Step();
    EXPECT_EQ(engine.scenes().activeSceneName(), "s2");
}

}  // namespace
}  // namespace verdict
