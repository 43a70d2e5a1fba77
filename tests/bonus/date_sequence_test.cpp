// A date the content has no conversation or no phase for: the case ends as at a location
// without a date, instead of sending the player back to the lobby at the same phase for ever.
#include "flow/case_fixture.h"

namespace verdict::testing::sequencer {
namespace {

struct DateSequenceTest : CaseFixture {};

TEST_F(DateSequenceTest, ADatePastTheContentsListEndsTheCaseAsIfThereWereNone) {
    for (bool fewerPhases : {true, false}) {
        SCOPED_TRACE(fewerPhases ? "one date phase" : "one date conversation");
        if (fewerPhases) {
            controller->dateLevelObjects.resize(1);
        } else {
            controller->dateLevelObjects.resize(6, controller->dateLevelObjects.front());
            controller->DateLevelDialogs.resize(1);
        }
        TestPhase::activated.clear();
        prefs->SetInt(prefs::kScenarioIndex, 3);
        Play("s3", 4);  // the second date location
        EXPECT_TRUE(TestPhase::activated.empty());
        EXPECT_EQ(scene(), "lobby");
        EXPECT_EQ(prefs->GetInt(prefs::kScenarioIndex), 4);
        EXPECT_EQ(prefs->GetInt(prefs::kLevelIndex), 0);
    }
    TestPhase::activated.clear();
    Play("s1", 4);  // the first date is still there
    EXPECT_EQ(TestPhase::activated, std::vector<std::string>{"date"});
}

}  // namespace
}  // namespace verdict::testing::sequencer
