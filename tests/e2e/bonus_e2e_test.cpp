// The bonus phases played through the driver as a person would: a minor-verdict location after
// its court (the saved counters staged to phase 4 of "s2"), judging the queue, taking the bribe
// when it is offered and claiming the reward until the case ends in the lobby; and the small
// dilemma before a case, settling each quarrel until the reward screen. The location's case is the
// small test case under tests/e2e/cases, beside the shipped data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/temp_dir.h"
#include "support/driver_player.h"
#include "support/driver_session.h"

namespace verdict::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The shipped data folder with the test cases in place of the shipped case files of their names.
fs::path DataWithTestCases(const fs::path& at) {
    const fs::path shipped = fs::path(VERDICT_SOURCE_DIR) / "data";
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "scenarios")
            fs::create_symlink(entry.path(), at / entry.path().filename());
    fs::create_directories(at / "scenarios");
    for (const auto& entry : fs::directory_iterator(shipped / "scenarios"))
        fs::create_symlink(entry.path(), at / "scenarios" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(fs::path(VERDICT_SOURCE_DIR) / "tests/e2e/cases")) {
        fs::remove(at / "scenarios" / entry.path().filename());
        fs::copy_file(entry.path(), at / "scenarios" / entry.path().filename());
    }
    return at;
}

struct BonusEndToEnd : ::testing::Test {
    engine::testing::TempDir save, data;

    // Boots to the lobby, stages the counters and presses Play.
    void PlayFromLobby(DriverSession& game, Player& player, int scenarioIndex, int levelIndex) {
        game.Send({{"cmd", "set_pref"}, {"key", "firstTime"}, {"int", 1}});  // no first case before the lobby
        ASSERT_TRUE(game.StepUntilScene("lobby"));
        game.Send({{"cmd", "set_pref"}, {"key", "scenarioIndex"}, {"int", scenarioIndex}});
        game.Send({{"cmd", "set_pref"}, {"key", "levelIndex"}, {"int", levelIndex}});
        json play;
        ASSERT_TRUE(
            player.Until([&] { return (play = player.Visible("PlayButton", "/PlayButton")) != nullptr; }));
        ASSERT_TRUE(player.Tap(play["path"])["ok"]);
        ASSERT_TRUE(game.StepUntilScene("s2"));
    }
    std::string TextOf(Player& player, const std::string& name) {
        for (const auto& o : player.Find({{"name", name}}))
            if (o.value("visible", false)) return o.value("text", "");
        return "";
    }
    std::vector<std::string> Missions(DriverSession& game, const std::string& name) {
        std::vector<std::string> types;
        const json answer = game.Send({{"cmd", "events"}});
        for (const auto& e : answer["events"])
            if (e["name"] == name) types.push_back(e["params"].value("missionType", ""));
        return types;
    }
};

TEST_F(BonusEndToEnd, AMinorVerdictLocationJudgesItsQueueAfterTheCourtAndEndsTheCase) {
    DriverSession game({"--save", save.path().string(), "--seed", "5"},
                       DataWithTestCases(data.path()).string());
    Player player(game);
    game.Send({{"cmd", "ads"}, {"rewarded_outcome", "watched"}});
    PlayFromLobby(game, player, 1, 4);  // "s2", after its court

    // The first group of the minor-verdict file, in its order; one of them offers a bribe.
    const std::vector<std::string> crimes{"Jaywalking", "Loud chewing", "Illegal pigeon feeding",
                                          "Wi-Fi theft"};
    std::vector<std::string> seen;
    int bribes = 0;
    int balance = game.Prefs()["moneyAmount"];
    for (size_t i = 0; i < crimes.size(); ++i) {
        json arrest;
        ASSERT_TRUE(player.Until([&] {
            return !player.AdOpen() &&
                   (arrest = player.Visible("ArrestButton", "Buttons/ArrestButton")) != nullptr;
        })) << "offender "
            << i;
        seen.push_back(TextOf(player, "CrimeType"));
        EXPECT_FALSE(TextOf(player, "CrimeNarrative").empty());
        if (json bribe = player.Visible("TakeBribeButton", "VerdictUI/TakeBribeButton"); bribe != nullptr) {
            ASSERT_TRUE(player.Tap(bribe["path"])["ok"]);
            ++bribes;
            ASSERT_TRUE(player.Until([&] { return game.Prefs()["moneyAmount"] == balance + 500; }, 600));
            balance += 500;
        } else if (i % 2 == 0) {
            ASSERT_TRUE(player.Tap(arrest["path"])["ok"]);
        } else {
            ASSERT_TRUE(player.Tap(player.Visible("ForgiveButton", "Buttons/ForgiveButton")["path"])["ok"]);
        }
        player.Step(10);
        EXPECT_EQ(player.Visible("ArrestButton", "Buttons/ArrestButton"), nullptr)
            << "one verdict per offender";
    }
    EXPECT_EQ(seen, crimes);
    EXPECT_EQ(bribes, 1);

    json claim;
    ASSERT_TRUE(player.Until(
        [&] { return (claim = player.Visible("ClaimButton", "LevelCompleted/ClaimButton")) != nullptr; }));
    EXPECT_EQ(game.Prefs()["levelIndex"], 5);
    player.Step(5);
    ASSERT_TRUE(player.Tap(claim["path"])["ok"]);
    ASSERT_TRUE(player.Until([&] { return game.Scene() == "lobby"; }));
    auto prefs = game.Prefs();
    EXPECT_EQ(prefs["scenarioIndex"], 2);
    EXPECT_EQ(prefs["levelIndex"], 0);
    EXPECT_GT(prefs["moneyAmount"].get<int>(), balance) << "the reward came on top of the bribe";
    EXPECT_EQ(Missions(game, "missionStarted"), std::vector<std::string>{"bonus"});
    EXPECT_EQ(Missions(game, "missionComplete"), std::vector<std::string>{"bonus"});
}

TEST_F(BonusEndToEnd, TheSmallDilemmaSettlesEachQuarrelBeforeTheCase) {
    DriverSession game({"--save", save.path().string(), "--seed", "5", "--group", "NewLevelSmallDilemma=1"},
                       DataWithTestCases(data.path()).string());
    Player player(game);
    PlayFromLobby(game, player, 1, 0);

    // The first level of data/dilemmas.json, left side first.
    const std::vector<std::string> first{"She ate my sandwich from the office fridge!",
                                         "Her rooster wakes me at four every morning.",
                                         "She told me how my favourite series ends!"};
    std::vector<std::string> heard;
    for (size_t i = 0; i < first.size(); ++i) {
        json good;
        ASSERT_TRUE(player.Until([&] {
            return (good = player.Visible("GoodButton", "AnswerUI/GoodButton")) != nullptr;
        })) << "quarrel "
            << i;
        heard.push_back(TextOf(player, "LeftTalkingText"));
        EXPECT_FALSE(TextOf(player, "RightTalkingText").empty());
        ASSERT_TRUE(player.Tap(i % 2 ? player.Visible("BadButton", "AnswerUI/BadButton")["path"]
                                     : good["path"])["ok"]);
        player.Step(10);
        EXPECT_TRUE(TextOf(player, "LeftTalkingText").empty()) << "the balloons clear with the answer";
    }
    EXPECT_EQ(heard, first);
    ASSERT_TRUE(
        player.Until([&] { return player.Visible("ClaimButton", "LevelCompleted/ClaimButton") != nullptr; }));
    auto prefs = game.Prefs();
    EXPECT_EQ(prefs["smallDilemmaIndex"], 1);
    EXPECT_EQ(prefs["playedStartLevel"], 1);
    EXPECT_EQ(prefs["levelIndex"], 0) << "the case itself comes next";
    EXPECT_EQ(Missions(game, "missionComplete"), std::vector<std::string>{"bonus"});
}

}  // namespace
}  // namespace verdict::testing
