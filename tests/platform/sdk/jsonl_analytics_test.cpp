// The built-in analytics: JSON lines that parse back with the names and parameters the game
// sent, integers as integers, kept in memory when the file cannot be written.
#include "platform/sdk/jsonl_analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/store/temp_dir.h"

using namespace engine;
using engine::testing::TempDir;
using json = nlohmann::json;

namespace {

// Sends events through the analytics and reads them back, either from memory or from the file as
// one JSON value per line. The tests cover the fields of a line, appending across runs, the moment
// the file is created, and what happens when it cannot be opened or the parameters are odd. File
// tests work in a temporary folder, and most let the writer go out of scope before reading, so
// they do not depend on when it flushes.
std::vector<json> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<json> out;
    // json::parse throws on a line that is not whole, so a damaged file fails the test here and
    // not in a later comparison.
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

TEST(JsonlAnalyticsTest, EveryCallBecomesALineWithItsNameParamsFrameAndTime) {
    TempDir dir;
    Engine engine;
    {
        JsonlAnalytics analytics(dir.path());
        engine.Step(3);
        analytics.LevelUp(1);
        analytics.MissionStarted(1, {{"missionType", "levels"}, {"missionStartedType", "new"}});
        // missionID and missionId differ only in case and are separate keys: the first comes from
        // the game, the second from the call's own argument, and both must reach the file.
        analytics.MissionComplete(1, {{"missionType", "levels"}, {"missionID", 1}});
        analytics.MissionFailed(2, {{"missionType", "levels"}});
        analytics.LogEvent("VipLevelStarted", {{"vipLevelID", 3}, {"lastMissionID", 7}, {"Character", "ss5"}},
                           4);
    }
    auto lines = ReadLines(dir / JsonlAnalytics::kFileName);
    ASSERT_EQ(lines.size(), 5u);

    struct Expected {
        const char* name;
        json params;
    };
    const Expected expected[] = {
        {"levelUp", {{"level", 1}}},
        {"missionStarted", {{"missionId", 1}, {"missionType", "levels"}, {"missionStartedType", "new"}}},
        {"missionComplete", {{"missionId", 1}, {"missionType", "levels"}, {"missionID", 1}}},
        {"missionFailed", {{"missionId", 2}, {"missionType", "levels"}}},
        {"VipLevelStarted", {{"vipLevelID", 3}, {"lastMissionID", 7}, {"Character", "ss5"}}},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["index"], i);
        EXPECT_EQ(lines[i]["name"], expected[i].name);
        EXPECT_EQ(lines[i]["params"], expected[i].params) << lines[i].dump();
        EXPECT_EQ(lines[i]["frame"], 3);
        // All five events were sent after three steps, so they share frame 3 and the time 3/60 =
        // 0.05 s.
        EXPECT_NEAR(lines[i]["time"].get<double>(), 3 / 60.0, 1e-6);
    }
    // The comparison above cannot tell 1 from 1.0, because the JSON library compares numbers by
    // value, so the integer type needs its own check.
    EXPECT_TRUE(lines[0]["params"]["level"].is_number_integer());
    EXPECT_TRUE(lines[4]["params"]["vipLevelID"].is_number_integer());
    EXPECT_EQ(lines[4]["targetMask"], 4);
    EXPECT_EQ(lines[4]["timed"], false);
}

TEST(JsonlAnalyticsTest, AppendsToWhatEarlierRunsWrote) {
    TempDir dir;
    // Each temporary is destroyed at the end of its statement, so the two lines act as two
    // separate runs on the same folder.
    JsonlAnalytics(dir.path()).LevelUp(1);
    JsonlAnalytics(dir.path()).LevelUp(2);
    auto lines = ReadLines(dir / JsonlAnalytics::kFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["params"]["level"], 2);
}

// A killed run can leave half a line; the next run's events must not be glued onto it.
TEST(JsonlAnalyticsTest, AppendsAfterATornLastLineOnANewLine) {
    TempDir dir;
    const auto file = dir / JsonlAnalytics::kFileName;
    const std::string torn = "{\"index\":0,\"name\":\"levelUp\",\"par";
    std::ofstream(file, std::ios::binary) << torn;
    JsonlAnalytics(dir.path()).LevelUp(2);
    JsonlAnalytics(dir.path()).LevelUp(3);

    std::ifstream in(file, std::ios::binary);
    // The lines are kept as plain text because ReadLines would throw on the torn one.
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Three lines mean the break was added only once, after the torn text. Another one before the
    // third event would leave an empty line and make four.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], torn) << "the torn line is kept as it was";
    EXPECT_EQ(json::parse(lines[1])["params"]["level"], 2);
    EXPECT_EQ(json::parse(lines[2])["params"]["level"], 3);
}

// Nothing is written before there is something to write: a run stopped at start-up leaves no file.
TEST(JsonlAnalyticsTest, TheFileIsMadeAtTheFirstEvent) {
    TempDir dir;
    {
        JsonlAnalytics analytics(dir.path());
        // This tells where events are going to be written, not that the file already exists.
        EXPECT_TRUE(analytics.writingToFile());
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(JsonlAnalyticsTest, AFileThatCannotBeOpenedIsLoggedOnceAndEventsStayInMemory) {
    TempDir dir;
    // The index is taken before the analytics is built, so an error is counted whether it is
    // logged on construction or at the first event.
    const auto since = Log::NextIndex();
    JsonlAnalytics analytics(dir / "no" / "such" / "folder");
    analytics.LevelUp(1);
    analytics.LevelUp(2);
    EXPECT_FALSE(analytics.writingToFile());
    int errors = 0;
    for (const auto& line : Log::Lines(since)) errors += line.level == LogLevel::kError;
    EXPECT_EQ(errors, 1);
    auto events = analytics.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].params["level"], 2);
}

TEST(JsonlAnalyticsTest, EventsSinceAnIndexForTheDriver) {
    JsonlAnalytics analytics;
    // Levels 1 to 4 get the indices 0 to 3. Asking from 2 includes 2 itself and so returns levels
    // 3 and 4.
    for (int level = 1; level <= 4; ++level) analytics.LevelUp(level);
    auto recent = analytics.Events(2);
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].index, 2u);
    EXPECT_EQ(recent[0].params["level"], 3);
    // An index past the end gives an empty list, so a reader that is ahead of the events can ask
    // without checking first.
    EXPECT_TRUE(analytics.Events(10).empty());
    EXPECT_EQ(analytics.NextIndex(), 4u);
}

TEST(JsonlAnalyticsTest, OddParametersAreKeptAndNeverBreakTheFile) {
    TempDir dir;
    {
        JsonlAnalytics analytics(dir.path());
        // Parameters that are not an object have no names, so the whole value is stored under the
        // key "value".
        analytics.LogEvent("languageMiss", json::array({1, 2}));
        analytics.LogEvent("badText",
                           {{"text", std::string("caf\xC3")}});  // cut in the middle of a character
        analytics.MissionStarted(5, {{"missionId", 9}});
        analytics.LogEvent("", {{"lost", false}});
        // Null stands for no parameters, and the line then carries just the mission id.
        analytics.MissionFailed(6, nullptr);
    }
    auto lines = ReadLines(dir / JsonlAnalytics::kFileName);
    ASSERT_EQ(lines.size(), 4u) << "the nameless event is refused";
    EXPECT_EQ(lines[0]["params"], (json{{"value", {1, 2}}}));
    // Only the name is checked, which leaves open how the broken text is repaired; what matters is
    // that the line exists and parses.
    EXPECT_EQ(lines[1]["name"], "badText");
    EXPECT_EQ(lines[2]["params"]["missionId"], 5) << "the call's id wins";
    EXPECT_EQ(lines[3]["params"], (json{{"missionId", 6}}));
}

}  // namespace
