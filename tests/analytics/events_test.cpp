/*
 * Checks which analytics events the game's triggers send, with which parameters, and how they move
 * the running numbers in the store. Each test sets the stored numbers, fires triggers and reads
 * the records back from a JsonlAnalytics installed in a local engine. Tests with several steps
 * take the next record index before a step, so that they look only at what that step sent.
 */
#include "analytics/events.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/pref_keys.h"
#include "flow/scenario_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/jsonl_analytics.h"
#include "support/test_prefs.h"

namespace verdict {
namespace {

using nlohmann::json;

struct EventsTest : ::testing::Test {
    engine::Engine engine;
    testing::TestPrefs prefs;
    engine::JsonlAnalytics* analytics = nullptr;

    void SetUp() override {
        auto sdk = std::make_unique<engine::JsonlAnalytics>();
        // The raw pointer is taken before the move: the engine then owns the object, and the tests
        // keep reading records through this pointer.
        analytics = sdk.get();
        engine.SetAnalytics(std::move(sdk));
        // The static pointer outlives a single test, so it is cleared before and after each one; a
        // special case left over would suppress the "levels" events of the next test.
        ScenarioManager::_instance = nullptr;
        prefs->SetInt(prefs::kTotalLevelIndex, 1);  // what the first run writes
        prefs->SetInt(prefs::kTotalVipLevelIndex, 1);
    }
    void TearDown() override { ScenarioManager::_instance = nullptr; }

    // The events sent since `since`, as name + parameters.
    std::vector<std::pair<std::string, json>> Sent(uint64_t since = 0) const {
        std::vector<std::pair<std::string, json>> out;
        for (auto& record : analytics->Events(since)) out.emplace_back(record.name, record.params);
        return out;
    }

    void PlaySpecialCase() {
        engine::GameObject* object = engine::GameObject::Create("ScenarioManager");
        // The object is deactivated before the component is added, so the manager does not start
        // up. The triggers need only the flag and the static pointer set below.
        object->SetActive(false);  // a bare manager: no scene content to set up
        auto& manager = object->AddComponent<ScenarioManager>();
        manager.specialCaseSelected = true;
        ScenarioManager::_instance = &manager;
    }
};

TEST_F(EventsTest, TheFirstMissionStartsAsNewAndItsEndAdvancesTheCounter) {
    const uint64_t log = engine::Log::NextIndex();
    Events::TriggerMissionStarted("levels");
    auto sent = Sent();
    // One start sends two events, and their order is checked too: the level first, then the
    // mission.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "levelUp");
    EXPECT_EQ(sent[0].second, (json{{"level", 1}}));
    EXPECT_EQ(sent[1].first, "missionStarted");
    EXPECT_EQ(sent[1].second,
              (json{{"missionId", 1}, {"missionType", "levels"}, {"missionStartedType", "new"}}));
    bool logged = false;
    // Only lines from the index taken at the top are searched, so the same message from an earlier
    // test cannot satisfy this.
    for (auto& line : engine::Log::Lines(log)) logged |= line.text == "LEVEL STARTED IN LEVEL NUMBER 1";
    EXPECT_TRUE(logged);

    const uint64_t since = analytics->NextIndex();
    Events::TriggerMissionEnded("levels");
    sent = Sent(since);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "missionComplete");
    EXPECT_EQ(
        sent[0].second,
        (json{{"missionId", 1}, {"missionType", "levels"}, {"missionID", 1}, {"missionStartedType", "new"}}));
    // The JSON library treats 1 and 1.0 as equal, so the comparison above would accept a
    // floating-point number; the type needs its own check.
    EXPECT_TRUE(sent[0].second["missionID"].is_number_integer());
    // The event carried 1 while the counter now holds 2: a completion reports the mission just
    // played and then advances.
    EXPECT_EQ(prefs->GetInt(prefs::kTotalLevelIndex), 2);
}

TEST_F(EventsTest, AFailedMissionIsRetriedUnderTheSameNumberAndItsCompletionClearsTheFailure) {
    // A value other than the starting 1 shows that the number is read from the store.
    prefs->SetInt(prefs::kTotalLevelIndex, 5);
    Events::TriggerMissionFailed("levels");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "missionFailed");
    EXPECT_EQ(
        sent[0].second,
        (json{{"missionId", 5}, {"missionType", "levels"}, {"missionID", 5}, {"missionStartedType", "new"}}));
    EXPECT_EQ(prefs->GetInt(prefs::kTotalLevelIndex), 5) << "a failure does not advance";
    EXPECT_FALSE(prefs->HasKey(prefs::kHasFailed)) << "the evidence phase records the failure, not the event";

    // The test stands in for the evidence phase here; the flag is what turns the next start from
    // "new" into "retry".
    prefs->SetInt(prefs::kHasFailed, 1);
    uint64_t since = analytics->NextIndex();
    Events::TriggerMissionStarted("levels");
    sent = Sent(since);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].second["level"], 5);
    EXPECT_EQ(sent[1].second["missionId"], 5);
    EXPECT_EQ(sent[1].second["missionStartedType"], "retry");

    since = analytics->NextIndex();
    Events::TriggerMissionEnded("levels");
    sent = Sent(since);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second["missionStartedType"], "retry");
    // The completion itself still reports "retry" and clears the flag afterwards. If the flag
    // stayed set, the next mission would also start as a retry.
    EXPECT_EQ(prefs->GetInt(prefs::kHasFailed), 0);
    EXPECT_EQ(prefs->GetInt(prefs::kTotalLevelIndex), 6);
}

TEST_F(EventsTest, ASpecialCaseReportsOnlyItsBonusMissions) {
    PlaySpecialCase();
    Events::TriggerMissionStarted("levels");
    // During a special case an ordinary mission sends nothing at all, not even the level event;
    // the bonus mission below sends both.
    EXPECT_TRUE(Sent().empty());
    Events::TriggerMissionStarted("bonus");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].second["missionType"], "bonus");
}

TEST_F(EventsTest, VipLevelsCarryTheirNumberAndTheLastCompletedMission) {
    // Three different values, so a trigger that reads or advances the wrong counter gives a
    // visibly wrong number.
    prefs->SetInt(prefs::kTotalLevelIndex, 9);
    prefs->SetInt(prefs::kTotalVipLevelIndex, 3);
    prefs->SetInt(prefs::kSpecialScenarioIndex, 2);
    Events::TriggerSpecialScenarioStarted("Kenny Jabbs");
    Events::TriggerSpecialScenarioEnded("Kenny Jabbs");
    // The mission counter names the mission to be played next, so 9 stored means 8 was the last
    // one completed. Both events must match this object, since the end sends its VIP number 3
    // before raising the counter to 4.
    const json expected{{"vipLevelID", 3}, {"lastMissionID", 8}, {"Character", "Kenny Jabbs"}};
    // The records are read directly because Sent() keeps only the name and parameters, and the
    // delivery fields are checked here too.
    auto records = analytics->Events();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "VipLevelStarted");
    EXPECT_EQ(records[1].name, "VipLevelCompleted");
    for (auto& record : records) {
        EXPECT_EQ(record.params, expected) << record.name;
        EXPECT_EQ(record.targetMask, 4);
        EXPECT_FALSE(record.timed);
        EXPECT_FALSE(record.internal);
    }
    EXPECT_EQ(prefs->GetInt(prefs::kTotalVipLevelIndex), 4);
    EXPECT_EQ(prefs->GetInt(prefs::kSpecialScenarioIndex), 3);
}

// A date shares its event names with special scenarios, so the untouched scenario index is what
// tells the two apart in the store.
TEST_F(EventsTest, ADateAdvancesOnlyTheVipCounter) {
    prefs->SetInt(prefs::kTotalVipLevelIndex, 2);
    Events::TriggerDateLevelStarted("Date Level 2");
    Events::TriggerDateLevelEnded("Date Level 2");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "VipLevelStarted");
    EXPECT_EQ(sent[1].first, "VipLevelCompleted");
    EXPECT_EQ(sent[1].second["vipLevelID"], 2);
    EXPECT_EQ(sent[1].second["Character"], "Date Level 2");
    EXPECT_EQ(prefs->GetInt(prefs::kTotalVipLevelIndex), 3);
    EXPECT_EQ(prefs->GetInt(prefs::kSpecialScenarioIndex), 0);
    EXPECT_EQ(prefs->GetInt(prefs::kTotalLevelIndex), 1);
}

// The running numbers of a damaged save: below 1 they read as 1 (the first run's value), and at the
// int limit they stay there instead of wrapping round.
TEST_F(EventsTest, DamagedRunningNumbersReadAsTheNearestValidOneAndNeverWrap) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const struct {
        // Each row gives the stored value, the number the event must report and the value left
        // afterwards. A stored -1 is reported as 1 and becomes 2; one below the limit still
        // advances to the limit; the limit itself stays.
        int stored, mission, after;
    } cases[] = {{-1, 1, 2}, {0, 1, 2}, {kMax, kMax, kMax}, {kMax - 1, kMax - 1, kMax}};
    for (const auto& c : cases) {
        // Adds the stored value to any failure message, which shows the row that failed.
        SCOPED_TRACE(c.stored);
        prefs->SetInt(prefs::kTotalLevelIndex, c.stored);
        prefs->SetInt(prefs::kTotalVipLevelIndex, c.stored);
        // The scenario index starts at the limit in each round, so the special scenario's end must
        // leave it unchanged whatever the other two numbers hold.
        prefs->SetInt(prefs::kSpecialScenarioIndex, kMax);
        const uint64_t since = analytics->NextIndex();
        Events::TriggerMissionEnded("levels");
        Events::TriggerSpecialScenarioEnded("Kenny Jabbs");
        auto sent = Sent(since);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].second["missionId"], c.mission);
        EXPECT_EQ(sent[1].second["vipLevelID"], c.mission);
        EXPECT_EQ(prefs->GetInt(prefs::kTotalLevelIndex), c.after);
        EXPECT_EQ(prefs->GetInt(prefs::kTotalVipLevelIndex), c.after);
        EXPECT_EQ(prefs->GetInt(prefs::kSpecialScenarioIndex), kMax);
    }
}

}  // namespace
}  // namespace verdict
