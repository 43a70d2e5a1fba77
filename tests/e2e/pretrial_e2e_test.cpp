// Phase 0 and phase 1 of "s1" played through the driver as a person would: listen to the
// secretary and answer her, write the subpoena, trace the signature, press the stamp, claim the
// reward, then take the case's evidence from the agents and send the rest away. Ads and the
// rating popup are closed the way a player closes them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/store/temp_dir.h"
#include "support/driver_player.h"
#include "support/driver_session.h"

namespace verdict::testing {
namespace {

using nlohmann::json;

constexpr const char* kPhase0 = "/Scenario Manager/SubpoenaPhase";
constexpr const char* kPhase1 = "/Scenario Manager/EvidencePhase";

TEST(PretrialEndToEnd, AFreshSavePlaysTheSubpoenaAndTheEvidenceOfTheFirstCase) {
    engine::testing::TempDir save;
    DriverSession game({"--save", save.path().string(), "--seed", "3", "--lang", "en"});
    Player player(game);
    ASSERT_TRUE(game.StepUntilScene("s1"));

    // The secretary walks in and talks; a tap goes on, the red answer is always free.
    int answers = 0;
    ASSERT_TRUE(player.Until(
        [&] {
            if (player.Visible("GreenButton", "SubpoenaUI/GreenButton") != nullptr) return true;
            if (auto tap = player.Visible("Label", "UI Manager/TapToContinue/Label"); tap != nullptr) {
                EXPECT_TRUE(player.Tap(tap["path"])["ok"]);
            } else if (auto red = player.Visible("RedButton", "Dialogue/RedButton"); red != nullptr) {
                EXPECT_TRUE(player.Tap(red["path"])["ok"]);
                ++answers;
            }
            return false;
        },
        6000, 10));
    EXPECT_EQ(answers, 2);
    auto secretary = player.Find({{"name", "SecretaryText"}});
    ASSERT_FALSE(secretary.empty());
    EXPECT_FALSE(secretary[0]["active"]) << "her balloon is gone once she leaves";

    // The subpoena, line by line; each new pair is tapped once it has faded in.
    std::string last;
    for (int line = 0; line < 5; ++line) {
        ASSERT_TRUE(player.Until([&] { return !player.AdOpen(); }));
        json green;
        ASSERT_TRUE(player.Until([&] {
            green = player.Visible("GreenButton", "SubpoenaUI/GreenButton");
            return green != nullptr && green.value("label", "") != "" && green["label"] != last;
        })) << "line "
            << line;
        last = green["label"];
        player.Step(25);
        ASSERT_TRUE(player.Tap(green["path"])["ok"]);
    }
    ASSERT_TRUE(player.Until([&] { return player.Visible("SignHint", "SigningHints/SignHint") != nullptr; }));
    const std::string written = player.Find({{"name", "SubpoenaText"}})[0]["text"];
    EXPECT_TRUE(written.starts_with("The court orders Barry Budge to appear on the charge")) << written;
    EXPECT_TRUE(written.ends_with("Signed, the Judge. ")) << written;

    // The signature: a drag along the dashes of the outline on the paper.
    std::vector<std::pair<double, double>> dashes;
    for (const auto& o : player.Find({{"tag", "Dash"}}))
        if (o["active"])
            dashes.push_back({o["rect"][0].get<double>() + o["rect"][2].get<double>() / 2,
                              o["rect"][1].get<double>() + o["rect"][3].get<double>() / 2});
    ASSERT_GE(dashes.size(), 3u);
    player.Pointer("down", dashes[0].first, dashes[0].second);
    game.Send({{"cmd", "step"}, {"frames", 2}});
    for (size_t i = 1; i < dashes.size(); ++i)
        for (int k = 1; k <= 6; ++k) {
            player.Pointer("move", dashes[i - 1].first + (dashes[i].first - dashes[i - 1].first) * k / 6,
                           dashes[i - 1].second + (dashes[i].second - dashes[i - 1].second) * k / 6);
            game.Send({{"cmd", "step"}, {"frames", 1}});
        }
    game.Send({{"cmd", "step"}, {"frames", 10}});
    int left = 0;
    for (const auto& o : player.Find({{"tag", "Dash"}})) left += o["active"].get<bool>();
    EXPECT_LE(left * 10, int(dashes.size()) * 3) << "the pen erased at least 70 % of the dashes";
    player.Pointer("up", dashes.back().first, dashes.back().second);

    // The stamp, then the level-completed screen.
    json stamp;
    ASSERT_TRUE(
        player.Until([&] { return (stamp = player.Visible("Stamp", "SubpoenaPhase/Stamp")) != nullptr; }));
    ASSERT_TRUE(player.Tap(stamp["path"])["ok"]);
    ASSERT_TRUE(player.Until([&] { return player.LevelIndex() == 1; }, 600));
    json claim;
    ASSERT_TRUE(player.Until(
        [&] { return (claim = player.Visible("ClaimButton", "LevelCompleted/ClaimButton")) != nullptr; }));
    player.Step(5);
    ASSERT_TRUE(player.Tap(claim["path"])["ok"]);

    // The evidence: the case's items are on the board; keep those, send the rest away.
    ASSERT_TRUE(player.Until(
        [&] { return player.Visible("AcceptButton", "EvidencePhase/DecideUI/AcceptButton") != nullptr; },
        6000));
    std::vector<std::string> board;
    for (const auto& o : player.Find({{"name", "Name"}}))
        if (std::string(o["path"]).find("EvidenceBoard") != std::string::npos) board.push_back(o["text"]);
    EXPECT_EQ(board, (std::vector<std::string>{"-MUDDY BOOT", "-ICE CREAM CONE"}));
    std::vector<std::string> decisions;
    while (player.LevelIndex() == 1 && decisions.size() < 6) {
        ASSERT_TRUE(player.Until([&] {
            return player.LevelIndex() != 1 ||
                   (!player.AdOpen() &&
                    player.Visible("AcceptButton", "EvidencePhase/DecideUI/AcceptButton") != nullptr);
        }));
        if (player.LevelIndex() != 1) break;
        bool caseItem = false;
        for (const char* name : {"muddy boot", "ice cream cone"})
            for (const auto& o : player.Find({{"name", name}}))
                caseItem =
                    caseItem || (o.value("visible", false) && std::string(o["path"]).starts_with(kPhase1));
        const std::string button = caseItem ? "AcceptButton" : "RejectButton";
        ASSERT_TRUE(player.Tap(std::string(kPhase1) + "/DecideUI/" + button)["ok"]);
        decisions.push_back(button);
        player.Step(30);
    }
    // "scenarioIndex" 0 takes row 0 of the order table: the case items come second and fourth.
    EXPECT_EQ(decisions,
              (std::vector<std::string>{"RejectButton", "AcceptButton", "RejectButton", "AcceptButton"}));
    auto prefs = game.Prefs();
    EXPECT_EQ(prefs["levelIndex"], 2);
    EXPECT_EQ(prefs["hasFailed"], 0);
    EXPECT_TRUE(player.Find({{"name", "SubpoenaPhase"}}).empty()) << "phase 0 is gone: " << kPhase0;

    // In English every text the player read had its entry: the game reported no miss.
    std::ifstream analytics(save / "analytics.jsonl");
    int events = 0;
    for (std::string line; std::getline(analytics, line); ++events)
        EXPECT_EQ(line.find("localizationManager_"), std::string::npos) << line;
    EXPECT_GT(events, 3) << "the missions of both phases were reported";
}

}  // namespace
}  // namespace verdict::testing
