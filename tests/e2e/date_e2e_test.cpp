// The date after the first case, played through the driver as a person would: listen and answer,
// watch the video the offer asks for to its end, finish the date, claim the reward and land in
// the lobby with the case done. The saved phase index is staged so the case opens at its date.
#include <gtest/gtest.h>

#include <string>

#include "platform/store/temp_dir.h"
#include "support/driver_player.h"
#include "support/driver_session.h"

namespace verdict::testing {
namespace {

using nlohmann::json;

// A fresh save staged at the first case's date; the game runs until the case scene is up.
struct DateSession {
    engine::testing::TempDir save;
    DriverSession game{{"--save", save.path().string(), "--seed", "5"}};
    Player player{game};

    bool Start() {
        return game.Send({{"cmd", "set_pref"}, {"key", "levelIndex"}, {"int", 4}})["ok"] &&
               game.StepUntilScene("s1");
    }
    // Talks on until the object is visible; returns it.
    json TalkUntil(const std::string& name, const std::string& suffix) {
        json found;
        EXPECT_TRUE(player.Until(
            [&] {
                if ((found = player.Visible(name, suffix)) != nullptr) return true;
                EXPECT_TRUE(player.GoOnTalking());
                return false;
            },
            6000, 10));
        return found;
    }
};

std::vector<std::string> DateEvents(DriverSession& game, const std::string& name) {
    std::vector<std::string> characters;
    const json answer = game.Send({{"cmd", "events"}});
    for (const auto& e : answer["events"])
        if (e["name"] == name) characters.push_back(e["params"]["Character"]);
    return characters;
}

TEST(DateEndToEnd, TheFirstCasesDateGoesOnAfterItsVideoAndTheCaseEndsInTheLobby) {
    DateSession session;
    DriverSession& game = session.game;
    Player& player = session.player;
    ASSERT_TRUE(session.Start());
    const json watch = session.TalkUntil("WatchButton", "DatePhase1/DateOffer/Panel/WatchButton");
    ASSERT_NE(watch, nullptr);
    const auto line = player.Find({{"name", "DateText"}});
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line[0]["text"], "The night is still young, Judge. Will you walk me home?");
    EXPECT_NE(player.Visible("SkipButton", "DateOffer/Panel/SkipButton"), nullptr);

    ASSERT_TRUE(player.Tap(watch["path"])["ok"]);
    EXPECT_TRUE(player.AdOpen());
    ASSERT_TRUE(player.Until([&] { return !player.AdOpen(); }, 900)) << "the video plays to its end";
    EXPECT_EQ(DateEvents(game, "VipLevelStarted"), std::vector<std::string>{"Date Level 1"});
    EXPECT_EQ(player.Visible("WatchButton", "DateOffer/Panel/WatchButton"), nullptr);

    const json claim = session.TalkUntil("ClaimButton", "LevelCompleted/ClaimButton");
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(DateEvents(game, "VipLevelCompleted"), std::vector<std::string>{"Date Level 1"});
    player.Step(5);
    ASSERT_TRUE(player.Tap(claim["path"])["ok"]);
    ASSERT_TRUE(game.StepUntilScene("lobby", 1200));
    auto prefs = game.Prefs();
    EXPECT_EQ(prefs["levelIndex"], 0);
    EXPECT_EQ(prefs["scenarioIndex"], 1);
    EXPECT_EQ(prefs["totalVipLevelIndex"], 2);
}

TEST(DateEndToEnd, EndingTheDateAtTheOfferSendsThePlayerToTheLobbyWithTheCaseDone) {
    DateSession session;
    DriverSession& game = session.game;
    Player& player = session.player;
    ASSERT_TRUE(session.Start());
    const json skip = session.TalkUntil("SkipButton", "DatePhase1/DateOffer/Panel/SkipButton");
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(player.Tap(skip["path"])["ok"]);
    ASSERT_TRUE(player.Until([&] { return game.Scene() == "lobby"; }, 1200));
    auto prefs = game.Prefs();
    EXPECT_EQ(prefs["levelIndex"], 0);
    EXPECT_EQ(prefs["scenarioIndex"], 1);
    EXPECT_TRUE(DateEvents(game, "VipLevelCompleted").empty());
    const json events = game.Send({{"cmd", "events"}});
    for (const auto& e : events["events"]) EXPECT_NE(e["name"], "missionComplete");
}

}  // namespace
}  // namespace verdict::testing
