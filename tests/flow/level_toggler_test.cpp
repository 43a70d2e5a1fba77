// The developers' level toggler writes the progress keys and asks the boot controller for the
// case; the case board jumps straight to a location.
#include <gtest/gtest.h>

#include "common/pref_keys.h"
#include "flow/case_selection_level.h"
#include "flow/controller.h"
#include "flow/level_toggler_ui.h"
#include "platform/engine.h"
#include "platform/store/prefs.h"
#include "support/test_prefs.h"

namespace verdict {
namespace {

// Wires a toggler by hand: three button groups under one canvas, a controller to name the case,
// and scenes with empty builders, so that a load shows in the active scene's name alone.
struct LevelTogglerTest : ::testing::Test {
    engine::Engine engine;
    testing::TestPrefs prefs;
    Controller* controller = nullptr;
    LevelTogglerUI* toggler = nullptr;
    engine::GameObject *normal = nullptr, *special = nullptr, *phases = nullptr, *canvas = nullptr;

    void SetUp() override {
        GroupHandler::ResetToDefaults();
        controller = &engine::GameObject::Create("Controller")->AddComponent<Controller>();
        engine.scenes().Register("lobby", [] {});
        for (int i = 1; i <= 14; ++i) engine.scenes().Register("s" + std::to_string(i), [] {});
        for (int i = 1; i <= 11; ++i) engine.scenes().Register("ss" + std::to_string(i), [] {});
        canvas = engine::GameObject::Create("Toggler");
        canvas->MarkSurvivesLoads();  // the menu of the test outlives the loads it starts
        normal = engine::GameObject::Create("Normal", &canvas->transform());
        special = engine::GameObject::Create("Special", &canvas->transform());
        phases = engine::GameObject::Create("Phases", &canvas->transform());
        toggler = &canvas->AddComponent<LevelTogglerUI>();
        toggler->scenarioButtonsParent = normal;
        toggler->specialScenarioButtonsParent = special;
        toggler->levelButtonsParent = phases;
        toggler->canvas = canvas;
        // The groups and the canvas are assigned before the menu is first shown.
        toggler->ShowUI();
    }
    void TearDown() override {
        GroupHandler::ResetToDefaults();
        // This static outlives the fixture's engine; the reset keeps one test's controller from
        // being seen by the next.
        Controller::controllerInstance.Reset();
    }
    // Lets the cover close and the scene load.
    std::string Loaded() {
        // A fixed number of frames, so a load that never comes ends as a wrong name in the
        // caller's check and not as an endless wait.
        engine.Step(200);
        return engine.scenes().activeSceneName();
    }
};

TEST_F(LevelTogglerTest, NormalCasesLoadAtTheChosenPhase) {
    struct Case {
        int caseButton, phaseButton;
        std::string scene;
        int levelIndex;
    };
    for (const Case& c :
         {Case{3, 4, "s3", 3}, Case{1, 1, "s1", 0}, Case{14, 5, "s14", 4}, Case{2, 0, "s2", -1}}) {
        // A leftover count that the toggler must clear. With case button 3 the scenario index
        // becomes 2; were two of those cases still counted as special, no normal one would have
        // been played and the controller would name s1 instead of s3.
        prefs->SetInt(prefs::kTimesProposedVip, 2);
        toggler->ShowUI();
        toggler->ButtonClicked(c.caseButton);
        EXPECT_FALSE(normal->activeSelf());
        EXPECT_TRUE(phases->activeSelf());
        toggler->LevelButtonClicked(c.phaseButton);
        // Buttons count from 1 and saved indexes from 0, so phase button 4 stores 3 and phase
        // button 0 stores -1.
        EXPECT_EQ(prefs->GetInt(prefs::kScenarioIndex), c.caseButton - 1);
        EXPECT_EQ(prefs->GetInt(prefs::kLevelIndex), c.levelIndex);
        EXPECT_EQ(prefs->GetInt(prefs::kTimesProposedVip), 0);
        EXPECT_EQ(prefs->GetInt(prefs::kShouldSpecialCaseAppear), 0);
        EXPECT_EQ(Loaded(), c.scene);
    }
}

TEST_F(LevelTogglerTest, ASpecialCaseComesOnlyWhenTheControllerAllowsIt) {
    struct Case {
        int scenarioIndex, caseButton;
        std::string scene;
    };
    // With no normal case played yet the controller keeps to the first normal case.
    for (const Case& c : {Case{0, 2, "s1"}, Case{3, 2, "ss2"}, Case{5, 11, "ss11"}}) {
        // Set by hand because it decides whether the controller honours the special flag that the
        // toggler writes.
        prefs->SetInt(prefs::kScenarioIndex, c.scenarioIndex);
        toggler->ShowUI();
        toggler->SpecialScenariosButtonClicked();
        EXPECT_TRUE(special->activeSelf());
        EXPECT_FALSE(normal->activeSelf());
        toggler->ButtonClicked(c.caseButton);
        EXPECT_FALSE(special->activeSelf());
        toggler->LevelButtonClicked(1);
        EXPECT_EQ(prefs->GetInt(prefs::kSpecialScenarioIndex), c.caseButton - 1);
        EXPECT_EQ(prefs->GetInt(prefs::kShouldSpecialCaseAppear), 1);
        EXPECT_EQ(prefs->GetInt(prefs::kLevelIndex), 0);
        // ButtonClicked serves both groups, so a mode left on could make a later normal pick count
        // as a special one.
        EXPECT_FALSE(toggler->specialScenarioSelected);
        EXPECT_EQ(Loaded(), c.scene) << c.scenarioIndex;
    }
}

TEST_F(LevelTogglerTest, TheBackButtonClosesTheMenuWithoutWriting) {
    // Case buttons start at 1, which leaves 0 for going back; among the phase buttons 0 is a real
    // choice instead.
    toggler->ButtonClicked(0);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_FALSE(prefs->HasKey(prefs::kLevelIndex));
}

TEST_F(LevelTogglerTest, TheCaseBoardJumpReachesEveryLocationAndPhase) {
    for (const std::string location : {"s1", "s7", "s14", "ss1", "ss11"})
        for (int phase : {-1, 0, 3, 4}) {
            ASSERT_TRUE(JumpToCase(location, phase));
            // Unlike the toggler's phase buttons, the jump takes the phase as the saved index
            // itself, with nothing subtracted; -1 is valid here too.
            EXPECT_EQ(prefs->GetInt(prefs::kLevelIndex), phase);
            EXPECT_EQ(controller->specialCaseSelected, location.starts_with("ss"));
            EXPECT_EQ(Loaded(), location);
        }
    // Being a registered scene is not enough: the lobby is one, yet it is refused like the unknown
    // s99, since only case locations may be jumped to.
    EXPECT_FALSE(JumpToCase("s99", 0));
    EXPECT_FALSE(JumpToCase("lobby", 0));
}

}  // namespace
}  // namespace verdict
