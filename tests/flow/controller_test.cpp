// The boot controller's choice of the next case location from the saved counters.
#include "flow/controller.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/pref_keys.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "support/test_data.h"
#include "support/test_prefs.h"

namespace verdict {
namespace {

struct ControllerChoiceTest : ::testing::Test {
    engine::Engine engine;
    testing::TestPrefs prefs;
    testing::TestData data;
    Controller* controller = nullptr;

    void SetUp() override {
        GroupHandler::ResetToDefaults();
        GroupConstants{}.Apply();
        controller = &engine::GameObject::Create("Controller")->AddComponent<Controller>();
    }
    void TearDown() override {
        GroupHandler::ResetToDefaults();
        Controller::controllerInstance.Reset();
    }
    void Set(int scenario, int proposed, int flag, int special) {
        prefs->SetInt(prefs::kScenarioIndex, scenario);
        prefs->SetInt(prefs::kTimesProposedVip, proposed);
        prefs->SetInt(prefs::kShouldSpecialCaseAppear, flag);
        prefs->SetInt(prefs::kSpecialScenarioIndex, special);
    }
};

TEST_F(ControllerChoiceTest, PicksTheLocationTheCountersName) {
    struct Case {
        int scenario, proposed, flag, special;
        const char* expected;
        bool special_;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "s1", false},  // the very first case
        {0, 0, 1, 0, "s1", false},  // never a special case first
        {5, 2, 1, 2, "ss3", true},   {5, 2, 0, 2, "s4", false},
        {13, 0, 1, 0, "s14", false},                              // one normal location left: no special case
        {12, 0, 1, 0, "ss1", true},  {6, 0, 1, 11, "s7", false},  // every special case done
        {3, 1, 3, 1, "ss2", true},                                // an odd flag other than 1 counts as on
        {3, 1, 2, 1, "s3", false},                                // 2 is not odd
    };
    for (const auto& c : cases) {
        Set(c.scenario, c.proposed, c.flag, c.special);
        EXPECT_EQ(controller->ChooseScenario(), c.expected)
            << c.scenario << "/" << c.proposed << "/" << c.flag << "/" << c.special;
        EXPECT_EQ(controller->specialCaseSelected, c.special_) << c.expected;
    }
}

TEST_F(ControllerChoiceTest, TheCycleEndsAfterTheLastNormalLocation) {
    Set(14, 0, 1, 3);
    EXPECT_EQ(controller->ChooseScenario(), "s1");
    EXPECT_EQ(prefs->GetInt(prefs::kScenarioIndex), 0);
    EXPECT_EQ(prefs->GetInt(prefs::kTimesProposedVip), 0);
    EXPECT_EQ(prefs->GetInt(prefs::kSpecialScenarioIndex), 0);

    Set(17, 3, 1, 3);  // 14 normal + 3 special cases played
    EXPECT_EQ(controller->ChooseScenario(), "s1");
}

// Counters a damaged save may hold: each is read within the range a consistent save keeps before any
// sum or loop uses it, so no overflow, no two-billion-step loop, and a location that exists.
TEST_F(ControllerChoiceTest, DamagedCountersStillChooseARealLocation) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int scenario, proposed, flag, special;
        const char* expected;
    };
    const Case cases[] = {
        {0, kMax, 0, 0, "s1"},   // more special cases than cases: none was a normal one
        {3, kMax, 1, 0, "ss1"},  // read as 3 of 3
        {kMax, 0, 0, 0, "s1"},   // past the cycle's end: the cycle starts again
        {kMax, kMax, 1, kMax, "s1"}, {kMin, 0, 1, 0, "s1"},  // read as the first case of the cycle
        {5, kMin, 0, 0, "s6"},                               // read as no special case so far
        {5, 2, 1, kMax, "s4"},                               // read as every special case done
        {5, 2, 1, kMin, "ss1"},                              // read as none done
        {5, 2, kMin, 2, "s4"},                               // an even flag is off
        {5, 2, kMax, 2, "ss3"},                              // an odd one on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.scenario) + "/" + std::to_string(c.proposed) + "/" +
                     std::to_string(c.flag) + "/" + std::to_string(c.special));
        Set(c.scenario, c.proposed, c.flag, c.special);
        EXPECT_EQ(controller->ChooseScenario(), c.expected);
        for (const auto* stack : {&GroupHandler::Funnel1NormalLevels, &GroupHandler::Funnel2NormalLevels})
            EXPECT_LE(stack->size(), 14u);
    }
}

TEST_F(ControllerChoiceTest, MissingSpecialIndexIsCreated) {
    prefs->DeleteKey(prefs::kSpecialScenarioIndex);
    controller->ChooseScenario();
    EXPECT_TRUE(prefs->HasKey(prefs::kSpecialScenarioIndex));
}

TEST_F(ControllerChoiceTest, FunnelsPopTheNextLocationsAfterThosePlayed) {
    GroupHandler::ResetToDefaults();
    GroupConstants funnel;
    funnel.levelFunnel1 = true;
    funnel.Apply();
    Set(0, 0, 0, 0);
    EXPECT_EQ(controller->ChooseScenario(), "s5");
    Set(2, 1, 0, 1);  // one normal and one special case played
    EXPECT_EQ(controller->ChooseScenario(), "s12");
    Set(2, 1, 1, 1);
    EXPECT_EQ(controller->ChooseScenario(), "ss6");
}

TEST_F(ControllerChoiceTest, DamagedCountersStillNameARealLocation) {
    Set(-4, 0, -1, -2);
    std::string location = controller->ChooseScenario();
    EXPECT_EQ(location, "s1");
    Set(3, 9, 0, 0);  // more special cases than cases: normal number below 1
    EXPECT_EQ(controller->ChooseScenario(), "s1");
}

TEST_F(ControllerChoiceTest, MinorVerdictFileIsCutIntoGroupsOfFour) {
    // Nine offenders: two groups, the ninth is dropped.
    data.Write("dates/minor_verdicts.json", [] {
        std::string json = R"({"verdictCriminals":[)";
        for (int i = 0; i < 9; ++i)
            json += std::string(i ? "," : "") + R"({"name":"o)" + std::to_string(i) + R"("})";
        return json + "]}";
    }());
    controller->ReadMinorVerdictCriminals();
    ASSERT_EQ(controller->VerdictLevelCriminals.size(), 2u);
    EXPECT_EQ(controller->VerdictLevelCriminals[1][3].name, "o7");
}

TEST_F(ControllerChoiceTest, ADateWithABadIndexStillLetsTheGameStart) {
    data.Write(
        "dates/date_dialogs.json",
        R"({"dateDialogs":[{"dialog":[{"text":"Hi","locButton":2}],"greenButton":[{"locDialog":7}]}]})");
    data.Write("dates/minor_verdicts.json", R"({"verdictCriminals":[]})");
    EXPECT_NO_THROW(controller->CheckStartUpContent());
    EXPECT_NO_THROW(controller->ReadDateDialogs());
    ASSERT_EQ(controller->DateLevelDialogs.size(), 1u);
    int warnings = 0;
    for (const auto& line : engine::Log::Lines())
        warnings += line.level == engine::LogLevel::kWarning &&
                    line.text.starts_with("dates/date_dialogs.json: $.dateDialogs[0].");
    EXPECT_EQ(warnings, 4) << "both checks warn of the missing pair and line";
}

}  // namespace
}  // namespace verdict
