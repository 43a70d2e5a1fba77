// The game from the outside, through the driver: the first boot goes straight into the first
// case, a later start opens the lobby, and the play control loads the next location.
#include <gtest/gtest.h>

#include "platform/store/temp_dir.h"
#include "support/driver_session.h"

namespace verdict::testing {
namespace {

TEST(BootEndToEnd, AFreshSaveBootsIntoTheFirstCaseAndALaterStartIntoTheLobby) {
    engine::testing::TempDir save;
    {
        DriverSession game({"--save", save.path().string(), "--seed", "3"});
        bool sawLobby = false;
        for (int i = 0; i < 40 && game.Scene() != "s1"; ++i) {
            sawLobby = sawLobby || game.Scene() == "lobby";
            game.Send({{"cmd", "step"}, {"frames", 5}});
        }
        EXPECT_EQ(game.Scene(), "s1");
        EXPECT_FALSE(sawLobby);
        auto prefs = game.Prefs();
        EXPECT_EQ(prefs["firstTime"], 1);
        // The first-run values.
        for (auto [key, value] : std::vector<std::pair<const char*, int>>{{"levelIndex", 0},
                                                                          {"scenarioIndex", 0},
                                                                          {"totalLevelIndex", 1},
                                                                          {"totalVipLevelIndex", 1},
                                                                          {"isAudioOn", 1},
                                                                          {"isHapticsOn", 0},
                                                                          {"isVoiceOversOn", 1},
                                                                          {"hasFailed", 0},
                                                                          {"timesProposedVip", 0},
                                                                          {"ShouldSpecialCaseAppear", 0},
                                                                          {"selectedExecution", 1},
                                                                          {"playedStartLevel", 0}})
            EXPECT_EQ(prefs[key], value) << key;
        EXPECT_EQ(game.Quit(), 0);
    }
    {
        DriverSession game({"--save", save.path().string(), "--seed", "3"});
        ASSERT_TRUE(game.StepUntilScene("lobby", 600));
        ASSERT_TRUE(game.StepUntilVisible({{"name", "PlayButton"}}, 600));
        auto tap = game.Send({{"cmd", "tap"}, {"path", "/Lobby Canvas/MainMenuButtons/PlayButton"}});
        EXPECT_TRUE(tap["ok"]) << tap.dump();
        // scenarioIndex is still 0 after the first case was left unfinished: s1 again.
        EXPECT_TRUE(game.StepUntilScene("s1", 600));
    }
}

}  // namespace
}  // namespace verdict::testing
