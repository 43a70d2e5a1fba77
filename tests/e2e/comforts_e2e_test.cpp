// The player's comforts through the driver: settings chosen in the popup survive a restart, and
// with them the first case's opening is played by keys alone, the history showing what was said;
// a fresh save's whole first case is played by keys alone.
#include <gtest/gtest.h>

#include <algorithm>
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

// Keys and frames only: what the player reads decides the key. Space or Enter goes on (lines, the
// signature, the stamp, the lit block, the plain reward, the end of the date), 1 keeps and 2
// throws away, 2 is the free answer, the overruling and the arrest, 1 or 2 the right picture,
// Escape puts the rating off.
TEST(ComfortsEndToEnd, AFreshSavePlaysTheWholeFirstCaseWithKeysAlone) {
    engine::testing::TempDir save;
    DriverSession game({"--save", save.path().string(), "--seed", "11", "--lang", "en"});
    Player player(game);
    game.Send({{"cmd", "ads"}, {"interstitials", false}});
    ASSERT_TRUE(game.StepUntilScene("s1"));
    auto has = [](const std::vector<std::string>& names, const char* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    std::vector<std::string> caseItems;  // named on the evidence board
    std::vector<std::string> used;
    bool done = false;
    for (int turn = 0; turn < 1500 && !done; ++turn) {
        game.Send({{"cmd", "step"}, {"frames", 12}});
        if (game.Scene() == "lobby") {
            done = true;
            break;
        }
        std::vector<std::string> names;
        for (const auto& o : player.Find({{"component", "Button"}}))
            if (o.value("reachable", false))
                names.push_back(std::string(o["path"]).substr(o["path"].get<std::string>().rfind('/') + 1));
        std::string key = "space";
        if (has(names, "Later")) {
            key = "escape";
        } else if (has(names, "AcceptButton")) {
            if (caseItems.empty())
                for (const auto& o : player.Find({{"name", "Name"}}))
                    if (std::string(o["path"]).find("EvidenceBoard") != std::string::npos) {
                        std::string item = std::string(o["text"]).substr(1);  // "-MUDDY BOOT"
                        std::transform(item.begin(), item.end(), item.begin(),
                                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
                        caseItems.push_back(item);
                    }
            ASSERT_FALSE(caseItems.empty());
            bool caseItem = false;
            for (const auto& item : caseItems)
                for (const auto& o : player.Find({{"name", item}}))
                    caseItem =
                        caseItem || (o.value("visible", false) &&
                                     std::string(o["path"]).starts_with("/Scenario Manager/EvidencePhase"));
            key = caseItem ? "1" : "2";
        } else if (has(names, "Evidence1Button")) {
            key = "2";
            for (const auto& o : player.Find({{"text", "MUDDY BOOT"}}))
                if (std::string(o["path"]).ends_with("Evidence1Button/Label")) key = "1";
        } else if (has(names, "GreenButton") &&
                   !player.Visible("GreenButton", "SubpoenaUI/GreenButton").is_null()) {
            key = "1";
        } else if (has(names, "RedButton") || has(names, "OverruleButton") || has(names, "ArrestButton")) {
            key = "2";
        }
        if (key != "space" && (used.empty() || used.back() != key)) used.push_back(key);
        ASSERT_TRUE(game.Send({{"cmd", "key"}, {"key", key}})["ok"]) << key;
        if (key == "escape") {
            game.Send({{"cmd", "step"}, {"frames", 2}});
            EXPECT_TRUE(player.Visible("QuitPopup", "QuitPopup").is_null())
                << "Escape on the rating went further";
        }
    }
    ASSERT_TRUE(done) << "the case did not end in the lobby";
    const auto prefs = game.Prefs();
    EXPECT_EQ(prefs["scenarioIndex"], 1);
    EXPECT_EQ(prefs["levelIndex"], 0);
    EXPECT_EQ(prefs["hasFailed"], 0) << "the case's items were kept";
    EXPECT_EQ(prefs["totalLevelIndex"], 5) << "every phase was finished";
    for (const char* key : {"1", "2", "escape"})
        EXPECT_TRUE(std::find(used.begin(), used.end(), key) != used.end()) << key << " was never needed";
}

}  // namespace
}  // namespace verdict::testing
