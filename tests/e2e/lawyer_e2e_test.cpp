// The lawyer of the first case, played through the driver as a person would: the lawyer walks in,
// the judge answers, the lawyer walks out and the reward screen pays the phase.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/store/temp_dir.h"
#include "support/driver_player.h"
#include "support/driver_session.h"

namespace verdict::testing {
namespace {

using nlohmann::json;

TEST(LawyerEndToEnd, TheLawyerOfTheFirstCaseTalksWalksOutAndThePhaseIsPaid) {
    engine::testing::TempDir save;
    DriverSession game({"--save", save.path().string(), "--seed", "2"});
    ASSERT_TRUE(game.Send({{"cmd", "set_pref"}, {"key", "levelIndex"}, {"int", 2}})["ok"]);
    Player player(game);
    ASSERT_TRUE(game.StepUntilScene("s1"));

    std::vector<std::string> heard;
    json claim;
    ASSERT_TRUE(player.Until(
        [&] {
            if ((claim = player.Visible("ClaimButton", "LevelCompleted/ClaimButton")) != nullptr) return true;
            if (auto text = player.Visible("LawyerText", "LawyerPhase/TalkTexts/LawyerText"); text != nullptr)
                if (heard.empty() || heard.back() != text["text"]) heard.push_back(text["text"]);
            EXPECT_TRUE(player.GoOnTalking());
            return false;
        },
        6000, 10));
    EXPECT_NE(std::find(heard.begin(), heard.end(),
                        "Good afternoon, Judge. I represent Mr. Budge. He is an honest ice cream man."),
              heard.end());
    EXPECT_EQ(player.Visible("LawyerText", "LawyerPhase/TalkTexts/LawyerText"), nullptr)
        << "the balloon is gone";
    EXPECT_EQ(game.Prefs()["levelIndex"], 3);
    player.Step(5);
    EXPECT_TRUE(player.Tap(claim["path"])["ok"]);
}

}  // namespace
}  // namespace verdict::testing
