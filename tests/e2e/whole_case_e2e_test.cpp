// The first case from a fresh save, played through the driver as a person would, from the
// secretary to the verdict: subpoena, signature and stamp, evidence, lawyer, trial, then the
// date of "s1" ended at its offer, and the lobby shows the next day with the case counted.
#include <gtest/gtest.h>

#include <string>

#include "platform/store/temp_dir.h"
#include "support/case_player.h"
#include "support/driver_session.h"

namespace verdict::testing {
namespace {

using nlohmann::json;

TEST(WholeCaseEndToEnd, AFreshSavePlaysTheFirstCaseFromTheSecretaryToTheVerdictAndBackToTheLobby) {
    engine::testing::TempDir save;
    DriverSession game({"--save", save.path().string(), "--seed", "11", "--lang", "en"});
    CasePlayer player(game);
    ASSERT_TRUE(game.StepUntilScene("s1"));

    ASSERT_TRUE(player.WriteSubpoena());
    ASSERT_TRUE(player.SignAndStamp());
    ASSERT_TRUE(player.ClaimReward());
    EXPECT_EQ(player.LevelIndex(), 1);

    ASSERT_TRUE(player.SortEvidence());
    EXPECT_EQ(game.Prefs()["hasFailed"], 0) << "the case's items were kept";
    ASSERT_TRUE(player.ClaimReward());
    EXPECT_EQ(player.LevelIndex(), 2);

    ASSERT_TRUE(player.HearTheLawyer());
    ASSERT_TRUE(player.ClaimReward());
    EXPECT_EQ(player.LevelIndex(), 3);

    ASSERT_TRUE(player.TryTheCase("MUDDY BOOT"));
    ASSERT_TRUE(player.Until([&] { return player.LevelIndex() == 4; }, 3000)) << "the verdict ends the trial";
    ASSERT_TRUE(player.ClaimReward());

    ASSERT_TRUE(player.SkipTheDate());
    ASSERT_TRUE(player.Until([&] { return game.Scene() == "lobby"; }, 1800));
    const json prefs = game.Prefs();
    EXPECT_EQ(prefs["levelIndex"], 0);
    EXPECT_EQ(prefs["scenarioIndex"], 1);
    EXPECT_GT(prefs["moneyAmount"].get<int>(), 100) << "four phases paid their rewards";
    json day;
    ASSERT_TRUE(
        player.Until([&] { return (day = player.Visible("DayText", "DaySection/DayText")) != nullptr; }));
    EXPECT_EQ(day["text"], "Day " + std::to_string(prefs["totalLevelIndex"].get<int>()));
    EXPECT_EQ(prefs["totalLevelIndex"], 5) << "four missions finished after day 1";
}

}  // namespace
}  // namespace verdict::testing
