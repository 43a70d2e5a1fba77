// Saves a tester staged by hand, played through the driver on the sanitizer build: counters at the
// int limits and below their range neither overflow (the build stops at the first overflow), nor freeze
// a case start, nor show as such; the player sees the nearest valid value and the next case loads.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/temp_dir.h"
#include "support/driver_session.h"

namespace verdict::testing {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct Staged {
    const char* name;
    std::vector<std::pair<const char*, int>> values;
    const char* day;    // shown in the lobby
    const char* gems;   // shown in the lobby
    const char* scene;  // loaded by Play
};

std::string VisibleText(DriverSession& game, const std::string& path) {
    const auto found = game.Send({{"cmd", "find"}, {"component", "Text"}});
    for (const auto& o : found["objects"])
        if (o["path"] == path && o.value("visible", false)) return o.value("text", "");
    return "(not shown)";
}

TEST(StagedValuesEndToEnd, DamagedCountersPlayOnWithTheirNearestValidValues) {
    const Staged cases[] = {
        {"special cases past the limit", {{"timesProposedVip", kMax}}, "Day 1", "100", "s1"},
        {"every special case done many times",
         {{"specialScenarioIndex", kMax},
          {"scenarioIndex", 3},
          {"timesProposedVip", 1},
          {"ShouldSpecialCaseAppear", 1}},
         "Day 1",
         "100",
         "s3"},
        {"cases below zero", {{"scenarioIndex", kMin}, {"timesProposedVip", kMin}}, "Day 1", "100", "s1"},
        {"cases past the limit",
         {{"scenarioIndex", kMax}, {"ShouldSpecialCaseAppear", 1}},
         "Day 1",
         "100",
         "s1"},
        {"negative day and balance", {{"totalLevelIndex", -1}, {"moneyAmount", -50}}, "Day 1", "0", "s1"},
        {"last day and a full balance",
         {{"totalLevelIndex", kMax}, {"moneyAmount", kMax}},
         "Day 2147483647",
         "2147483647",
         "s1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TempDir save;
        DriverSession game({"--save", save.path().string(), "--seed", "5"});
        // A save that has booted before, so the lobby opens and the first-run values stay out of it.
        game.Send({{"cmd", "set_pref"}, {"key", "firstTime"}, {"int", 1}});
        game.Send({{"cmd", "set_pref"}, {"key", "levelIndex"}, {"int", 0}});
        for (auto [key, value] : c.values) game.Send({{"cmd", "set_pref"}, {"key", key}, {"int", value}});

        ASSERT_TRUE(game.StepUntilScene("lobby", 600));
        ASSERT_TRUE(game.StepUntilVisible({{"name", "PlayButton"}}, 600));
        EXPECT_EQ(VisibleText(game, "/Lobby Canvas/MainMenuButtons/DaySection/DayText"), c.day);
        EXPECT_EQ(VisibleText(game, "/HUD/SafeArea/TopBar/GemSection/MoneyText"), c.gems);

        ASSERT_EQ(game.Send({{"cmd", "tap"}, {"path", "/Lobby Canvas/MainMenuButtons/PlayButton"}})["ok"],
                  true);
        EXPECT_TRUE(game.StepUntilScene(c.scene, 600));
        game.Send({{"cmd", "step"}, {"frames", 200}});
        EXPECT_EQ(VisibleText(game, "/HUD/SafeArea/TopBar/DaySection/DayText"), c.day);
        EXPECT_EQ(VisibleText(game, "/HUD/SafeArea/TopBar/GemSection/MoneyText"), c.gems);
        EXPECT_EQ(game.Quit(), 0) << "the game stopped with an error (a sanitizer report ends it)";
    }
}

}  // namespace
}  // namespace verdict::testing
