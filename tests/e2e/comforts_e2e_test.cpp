// The player's comforts through the driver: settings chosen in the popup survive a restart, and
// with them the first case's opening is played by keys alone, the history showing what was said.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/temp_dir.h"
#include "support/driver_player.h"
#include "support/driver_session.h"

namespace verdict::testing {
namespace {

constexpr const char* kPanel = "/HUD/SettingsPopup/Panel/";

TEST(ComfortsEndToEnd, SettingsSurviveARestartAndTheKeysPlayTheOpeningWithTheHistoryAtHand) {
    engine::testing::TempDir save;
    {
        DriverSession game({"--save", save.path().string(), "--seed", "3"});
        Player player(game);
        ASSERT_TRUE(game.StepUntilVisible({{"name", "SettingsButton"}}, 1200));
        player.Step(30);
        ASSERT_TRUE(player.Tap("/HUD/SafeArea/TopBar/SettingsButton")["ok"]);
        ASSERT_TRUE(player.Tap(std::string(kPanel) + "TextSpeedButton")["ok"]);  // fast
        ASSERT_TRUE(player.Tap(std::string(kPanel) + "AutoAdvanceButton")["ok"]);
        ASSERT_TRUE(game.Send({{"cmd", "key"}, {"key", "escape"}})["ok"]);
        player.Step(2);
        EXPECT_EQ(game.Quit(), 0);
    }
    DriverSession game({"--save", save.path().string(), "--seed", "3"});
    Player player(game);
    game.Send({{"cmd", "ads"}, {"interstitials", false}});
    auto prefs = game.Prefs();
    EXPECT_EQ(prefs["textSpeed"], "fast");
    EXPECT_EQ(prefs["autoAdvance"], 1);
    ASSERT_TRUE(game.StepUntilScene("lobby", 1200));
    ASSERT_TRUE(game.StepUntilVisible({{"name", "SettingsButton"}}, 1200));
    player.Step(30);
    ASSERT_TRUE(player.Tap("/HUD/SafeArea/TopBar/SettingsButton")["ok"]);
    ASSERT_FALSE(player.Visible("Label", "TextSpeedButton/Value/Label").is_null());
    EXPECT_EQ(player.Visible("Label", "TextSpeedButton/Value/Label")["text"], "Fast");
    EXPECT_FALSE(player.Visible("OnIcon", "AutoAdvanceButton/OnIcon").is_null());
    game.Send({{"cmd", "key"}, {"key", "escape"}});

    // A returning player starts in the lobby. Keys only: Space plays, the lines go on by
    // themselves, 2 picks the red answer (never charged), until the subpoena.
    auto key = [&](const char* name) { return game.Send({{"cmd", "key"}, {"key", name}})["ok"].get<bool>(); };
    int answers = 0;
    const bool reached = player.Until(
        [&] {
            if (!player.Visible("GreenButton", "SubpoenaUI/GreenButton").is_null()) return true;
            if (!player.Visible("RedButton", "Dialogue/RedButton").is_null()) {
                ++answers;
                key("2");
            } else if (game.Scene() == "lobby") {
                key("space");  // Play, the lobby's default
            }
            return false;
        },
        9000, 20);
    ASSERT_TRUE(reached);
    EXPECT_GT(answers, 0);

    ASSERT_TRUE(key("h"));
    player.Step(2);
    ASSERT_FALSE(player.Visible("HistoryPopup", "/HUD/HistoryPopup").is_null());
    std::vector<std::string> rows;
    for (const auto& o : player.Find({{"component", "Text"}}))
        if (std::string(o["path"]).starts_with("/HUD/HistoryPopup/Panel/Lines/Rows/") &&
            o.value("visible", false))
            rows.push_back(o["text"]);
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(rows.back().starts_with("Secretary\n") || rows.back().starts_with("You\n")) << rows.back();
    const double held = game.Send({{"cmd", "step"}, {"frames", 60}})["time"];
    EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 60}})["time"].get<double>(), held);
    ASSERT_TRUE(key("escape"));
    player.Step(2);
    EXPECT_TRUE(player.Visible("HistoryPopup", "/HUD/HistoryPopup").is_null());
}

}  // namespace
}  // namespace verdict::testing
