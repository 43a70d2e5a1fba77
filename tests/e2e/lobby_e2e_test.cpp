// The lobby through the driver, as a player: buy and select an execution, buy three decorations,
// then play into a case; and QA's way in through the developer menu.
#include <gtest/gtest.h>

#include "platform/store/temp_dir.h"
#include "support/driver_player.h"
#include "support/driver_session.h"

namespace verdict::testing {
namespace {

constexpr const char* kShop = "/Lobby Canvas/ExecutionScreen/Panel/";
constexpr const char* kOffice = "/Lobby Canvas/DecorationScreen/Buttons/";

// A save that has booted before, so the game opens the lobby.
void ReturningPlayer(DriverSession& game, int gems) {
    game.Send({{"cmd", "set_pref"}, {"key", "firstTime"}, {"int", 1}});
    game.Send({{"cmd", "set_pref"}, {"key", "moneyAmount"}, {"int", gems}});
    ASSERT_TRUE(game.StepUntilScene("lobby", 900));
    ASSERT_TRUE(game.StepUntilVisible({{"name", "PlayButton"}}, 900));
}

TEST(LobbyEndToEnd, BuyAndSelectAnExecutionDecorateThreeTimesThenPlay) {
    engine::testing::TempDir save;
    DriverSession game({"--save", save.path().string(), "--seed", "5"});
    Player player(game);
    ReturningPlayer(game, 400);

    ASSERT_TRUE(player.Tap("/Lobby Canvas/MainMenuButtons/MenuRow/ExecutionsButton")["ok"]);
    // The second method's price as the player reads it on its tag.
    auto priceText = player.Find({{"name", "PriceText"}});
    ASSERT_GE(priceText.size(), 6u);
    const int price = std::stoi(std::string(priceText[1]["text"]));
    auto tap = player.Tap(std::string(kShop) + "Execution2");
    ASSERT_TRUE(tap["ok"]) << tap.dump();
    player.Step(90);
    auto prefs = game.Prefs();
    EXPECT_EQ(prefs["executionBought2"], 1);
    EXPECT_EQ(prefs["selectedExecution"], 2);
    EXPECT_EQ(prefs["moneyAmount"], 400 - price);
    ASSERT_TRUE(player.Tap(std::string(kShop) + "CloseButton")["ok"]);

    ASSERT_TRUE(player.Tap("/Lobby Canvas/MainMenuButtons/MenuRow/OfficeButton")["ok"]);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(game.StepUntilVisible({{"name", "DecorateButton"}}, 300));
        auto buy = player.Tap(std::string(kOffice) + "DecorateButton");
        ASSERT_TRUE(buy["ok"]) << buy.dump();
        player.Step(120);
    }
    prefs = game.Prefs();
    EXPECT_EQ(prefs["decorationCount"], 3);
    EXPECT_EQ(prefs["moneyAmount"], 400 - price - 5 - 25 - 45);
    ASSERT_TRUE(player.Tap(std::string(kOffice) + "BackButton")["ok"]);

    ASSERT_TRUE(player.Tap("/Lobby Canvas/MainMenuButtons/PlayButton")["ok"]);
    EXPECT_TRUE(game.StepUntilScene("s1", 900));
    EXPECT_EQ(game.Prefs()["selectedExecution"], 2);  // what the court will play
}

TEST(LobbyEndToEnd, TheDeveloperMenuJumpsToACaseAndPhase) {
    engine::testing::TempDir save;
    DriverSession game({"--save", save.path().string(), "--seed", "5", "--developer"});
    Player player(game);
    ReturningPlayer(game, 100);
    for (const char* text : {"DEV", "Level toggler", "s1", "Lawyer"}) {
        auto tap = game.Send({{"cmd", "tap"}, {"text", text}});
        ASSERT_TRUE(tap["ok"]) << text << ": " << tap.dump();
    }
    EXPECT_TRUE(game.StepUntilScene("s1", 900));
    EXPECT_EQ(game.Prefs()["levelIndex"], 2);
    EXPECT_EQ(game.Prefs()["scenarioIndex"], 0);
    // The menu is there in the case too; the board is a scene of its own.
    // Once the loading cover has opened.
    bool tapped = false;
    for (int i = 0; i < 120 && !tapped; ++i) {
        tapped = game.Send({{"cmd", "tap"}, {"text", "DEV"}})["ok"];
        if (!tapped) game.Send({{"cmd", "step"}, {"frames", 5}});
    }
    ASSERT_TRUE(tapped);
    ASSERT_TRUE(game.Send({{"cmd", "tap"}, {"text", "Case board"}})["ok"]);
    ASSERT_TRUE(game.StepUntilScene("caseboard", 900));
    game.Send({{"cmd", "step"}, {"frames", 60}});
    auto note = game.Send({{"cmd", "tap"}, {"path", "/CaseBoard/Note s1"}});
    ASSERT_TRUE(note["ok"]) << note.dump();
    ASSERT_TRUE(game.StepUntilVisible({{"name", "Phase4"}}, 300));
    game.Send({{"cmd", "step"}, {"frames", 40}});
    ASSERT_TRUE(game.Send({{"cmd", "tap"}, {"text", "Court"}})["ok"]);
    EXPECT_TRUE(game.StepUntilScene("s1", 900));
    EXPECT_EQ(game.Prefs()["levelIndex"], 3);
}

TEST(LobbyEndToEnd, WithoutTheFlagNoDeveloperControlShows) {
    engine::testing::TempDir save;
    DriverSession game({"--save", save.path().string(), "--seed", "5"});
    ReturningPlayer(game, 100);
    auto found = game.Send({{"cmd", "find"}, {"name", "DeveloperButton"}});
    ASSERT_EQ(found["objects"].size(), 1u);
    EXPECT_FALSE(found["objects"][0]["active"]);
}

}  // namespace
}  // namespace verdict::testing
