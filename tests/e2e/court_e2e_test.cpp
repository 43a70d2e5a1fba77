// The trial of "s1" played through the driver as a person would, from the start of the court
// phase: the opening statements, the gavel game (tap the glowing blocks), two objections
// overruled, the hearing with the judge's answers, the right evidence, the arrest and the reward.
#include <gtest/gtest.h>

#include <string>

#include "platform/store/temp_dir.h"
#include "support/driver_player.h"
#include "support/driver_session.h"

namespace verdict::testing {
namespace {

using nlohmann::json;

constexpr const char* kCourt = "/Scenario Manager/CourtPhase";

TEST(CourtEndToEnd, TheFirstCaseIsTriedFromTheOpeningStatementsToTheVerdict) {
    engine::testing::TempDir save;
    DriverSession game({"--save", save.path().string(), "--seed", "5"});
    Player player(game);
    game.Send({{"cmd", "set_pref"}, {"key", "firstTime"}, {"int", 1}});
    game.Send({{"cmd", "set_pref"}, {"key", "levelIndex"}, {"int", 3}});
    game.Send({{"cmd", "set_pref"}, {"key", "totalLevelIndex"}, {"int", 5}});
    ASSERT_TRUE(game.StepUntilScene("lobby"));
    json play;
    ASSERT_TRUE(player.Until([&] { return (play = player.Visible("PlayButton", "PlayButton")) != nullptr; }));
    ASSERT_TRUE(player.Tap(play["path"])["ok"]);
    ASSERT_TRUE(game.StepUntilScene("s1"));

    // The prosecutor opens.
    ASSERT_TRUE(player.Until([&] {
        auto text = player.Find({{"name", "Text_Attacker"}});
        return !text.empty() && std::string(text[0].value("text", "")).starts_with("Your Honor, the accused");
    }));

    // The gavel game: strike whatever glows until the room is quiet and the witness is called.
    int strikes = 0;
    ASSERT_TRUE(player.Until(
        [&] {
            if (player.Visible("OverruleButton", "WitnessButtons/OverruleButton") != nullptr) return true;
            for (const auto& block : player.Find({{"tag", "TrueWood"}}))
                if (block.value("visible", false) && player.Tap(block["path"])["ok"]) {
                    ++strikes;
                    player.Step(20);
                    break;
                }
            return false;
        },
        6000, 5));
    EXPECT_EQ(strikes, 5) << "row 0 has five blocks";

    // Two objections, both overruled: the witness goes on to the end.
    for (int objection = 0; objection < 2; ++objection) {
        json overrule;
        ASSERT_TRUE(player.Until([&] {
            return (overrule = player.Visible("OverruleButton", "WitnessButtons/OverruleButton")) != nullptr;
        })) << "objection "
            << objection;
        ASSERT_TRUE(player.Tap(overrule["path"])["ok"]);
    }

    // The hearing: a tap goes on, the red answer is always free.
    ASSERT_TRUE(player.Until(
        [&] {
            if (player.Visible("Evidence1Button", "CourtButtons/Evidence1Button") != nullptr) return true;
            if (auto tap = player.Visible("Label", "UI Manager/TapToContinue/Label"); tap != nullptr) {
                player.Tap(tap["path"]);
            } else if (auto red = player.Visible("RedButton", "Dialogue/RedButton"); red != nullptr) {
                player.Tap(red["path"]);
            }
            return false;
        },
        12000, 10));

    // The evidence: the picture named after the boot.
    std::string boot;
    for (const char* button : {"Evidence1Button", "Evidence2Button"})
        for (const auto& o : player.Find({{"name", "Label"}}))
            if (std::string(o["path"]).ends_with(std::string(button) + "/Label") && o["text"] == "MUDDY BOOT")
                boot = std::string(kCourt) + "/CourtButtons/" + button;
    ASSERT_FALSE(boot.empty());
    ASSERT_TRUE(player.Tap(boot)["ok"]);

    // The sentence: arrest. The bars come down and the reward screen follows.
    json arrest;
    ASSERT_TRUE(player.Until(
        [&] { return (arrest = player.Visible("ArrestButton", "ArrestButton")) != nullptr; }, 6000));
    EXPECT_TRUE(player.Find({{"name", "Evidence3Button"}})[0]["active"] == false)
        << "no second chance was needed";
    ASSERT_TRUE(player.Tap(arrest["path"])["ok"]);
    ASSERT_TRUE(player.Until([&] { return player.LevelIndex() == 4; }, 3000));
    auto bars = player.Find({{"name", "PrisonBarIMG"}});
    ASSERT_FALSE(bars.empty());
    EXPECT_TRUE(bars[0].value("visible", false));
    json claim;
    ASSERT_TRUE(player.Until(
        [&] { return (claim = player.Visible("ClaimButton", "LevelCompleted/ClaimButton")) != nullptr; }));
    const int before = game.Prefs()["moneyAmount"];
    player.Step(5);
    ASSERT_TRUE(player.Tap(claim["path"])["ok"]);
    ASSERT_TRUE(player.Until([&] { return game.Prefs()["moneyAmount"].get<int>() > before; }, 600))
        << "the court's reward is paid";
    EXPECT_EQ(player.LevelIndex(), 4) << "the trial is over; the date of \"s1\" comes next";
}

}  // namespace
}  // namespace verdict::testing
