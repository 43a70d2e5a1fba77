// Every screen the driver can reach, looked at the way a player sees it (tests/support/
// layout_check.h): a whole first case with a look before every tap, the popups each screen can
// open, the lobby's screens, the special-case selection and offer, and the notice after a case
// that could not be opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/temp_dir.h"
#include "support/case_player.h"
#include "support/driver_session.h"
#include "support/layout_check.h"

namespace verdict::testing {
namespace {

using nlohmann::json;

// A look before every tap the player makes (ads and their overlays aside).
void LookBeforeEveryTap(Player& player, LayoutCheck& layout) {
    // The hook keeps a reference to layout, so the player must not tap again once that LayoutCheck
    // is gone. Faults found here only pile up in layout; the test has to check faults() itself.
    player.beforeTap = [&layout](const std::string& path) {
        if (!path.starts_with("/HouseAds/")) layout.Look("before tapping " + path);
    };
}

// A returning player in the lobby, with the counters given.
void InTheLobby(DriverSession& game, std::initializer_list<std::pair<const char*, int>> prefs) {
    game.Send({{"cmd", "set_pref"}, {"key", "firstTime"}, {"int", 1}});
    game.Send({{"cmd", "set_pref"}, {"key", "levelIndex"}, {"int", 0}});
    game.Send({{"cmd", "set_pref"}, {"key", "totalLevelIndex"}, {"int", 1}});
    // The caller's counters go in after the defaults, so a key given in both ends with the
    // caller's value.
    for (const auto& [key, value] : prefs) game.Send({{"cmd", "set_pref"}, {"key", key}, {"int", value}});
    // A failed assertion returns from this helper alone; the calling test still goes on to its
    // next step.
    ASSERT_TRUE(game.StepUntilScene("lobby", 900));
    ASSERT_TRUE(game.StepUntilVisible({{"name", "PlayButton"}}, 900));
}

// Plays the case in order, since each phase opens only from the one before. Faults are gathered
// over the whole run and judged once at the end, so one bad screen does not hide those after it.
TEST(LayoutEndToEnd, EveryScreenOfTheFirstCaseAndThePopupsItOpensAreLaidOutForThePlayer) {
    engine::testing::TempDir save;
    DriverSession game({"--save", save.path().string(), "--seed", "11", "--lang", "en"});
    CasePlayer player(game);
    LayoutCheck layout(game);
    ASSERT_TRUE(game.StepUntilScene("s1"));

    // The settings popup over the secretary's talk.
    ASSERT_TRUE(game.StepUntilVisible({{"name", "SettingsButton"}}, 900));
    ASSERT_TRUE(player.Tap("/HUD/SafeArea/TopBar/SettingsButton")["ok"]);
    player.Step(30);
    layout.Look("the settings popup in a case");
    ASSERT_TRUE(player.Tap("/HUD/SettingsPopup/Panel/CloseButton")["ok"]);

    // Set only now, so that opening and closing the settings popup above takes the one named look
    // and no more.
    LookBeforeEveryTap(player, layout);
    ASSERT_TRUE(player.WriteSubpoena());
    ASSERT_TRUE(player.SignAndStamp());
    // The no-videos popup opened from the reward screen shows over it and closes.
    game.Send({{"cmd", "ads"}, {"rewarded_ready", false}});
    json claim;
    ASSERT_TRUE(player.Until(
        [&] { return (claim = player.Visible("ClaimButton", "LevelCompleted/ClaimButton")) != nullptr; }));
    player.Step(5);
    // With no rewarded video ready, this tap brings up the no-videos popup, and the reward stays
    // to be claimed below.
    ASSERT_TRUE(player.Tap(claim["path"])["ok"]);
    player.Step(10);
    layout.Look("the no-videos popup over the reward screen");
    ASSERT_TRUE(player.Tap("/HUD/NoAdsPopup/Panel/CloseButton")["ok"]) << "its own button can be tapped";
    // Videos must be ready again before ClaimReward, or the claim would run into the same popup.
    game.Send({{"cmd", "ads"}, {"rewarded_ready", true}});
    ASSERT_TRUE(player.ClaimReward());
    ASSERT_TRUE(player.SortEvidence());
    ASSERT_TRUE(player.ClaimReward());
    ASSERT_TRUE(player.HearTheLawyer());
    ASSERT_TRUE(player.ClaimReward());
    ASSERT_TRUE(player.TryTheCase("MUDDY BOOT"));
    // Level index 4 means the trial is over and the date comes next, so the reward waited for here
    // is the court's.
    ASSERT_TRUE(player.Until([&] { return player.LevelIndex() == 4; }, 3000));
    ASSERT_TRUE(player.ClaimReward());
    ASSERT_TRUE(player.SkipTheDate());
    ASSERT_TRUE(player.Until([&] { return game.Scene() == "lobby"; }, 1800));
    // From here on the looks are asked for by name, one for each screen or popup the lobby opens.
    player.beforeTap = nullptr;

    // The lobby and what it opens.
    ASSERT_TRUE(game.StepUntilVisible({{"name", "PlayButton"}}, 900));
    player.Step(60);
    layout.Look("the lobby");
    ASSERT_TRUE(player.Tap("/HUD/SafeArea/TopBar/SettingsButton")["ok"]);
    player.Step(30);
    layout.Look("the settings popup in the lobby");
    ASSERT_TRUE(player.Tap("/HUD/SettingsPopup/Panel/CloseButton")["ok"]);
    game.Send({{"cmd", "key"}, {"key", "escape"}});
    player.Step(10);
    layout.Look("the quit popup");
    ASSERT_TRUE(player.Tap("/HUD/QuitPopup/Panel/StayButton")["ok"]);
    game.Send({{"cmd", "ads"}, {"rewarded_ready", false}});
    const json gems = player.Visible("GemVideoButton", "/GemVideoButton");
    ASSERT_NE(gems, nullptr);
    ASSERT_TRUE(player.Tap(gems["path"])["ok"]);
    player.Step(10);
    // Makes sure the popup is really up; otherwise the look below could pass on the bare lobby.
    ASSERT_NE(player.Visible("CloseButton", "NoAdsPopup/Panel/CloseButton"), nullptr);
    layout.Look("the no-videos popup in the lobby");
    ASSERT_TRUE(player.Tap("/HUD/NoAdsPopup/Panel/CloseButton")["ok"]);
    ASSERT_TRUE(player.Tap("/Lobby Canvas/MainMenuButtons/MenuRow/ExecutionsButton")["ok"]);
    player.Step(30);
    layout.Look("the executions screen");

    // Guards against an empty fault list that only means nobody looked. Seven looks are asked for
    // by name in this test, so to get past 40 at least 34 must come from the hook before taps.
    EXPECT_GT(layout.looks(), 40);
    EXPECT_TRUE(layout.faults().empty()) << layout.Report();
}

// The same counters lead to two screens: with the FeatureRvSelection group the selection comes up
// in the lobby, without it Play opens "ss1" and the offer comes during the talk. The inner block
// ends the first game and its save before the second starts.
TEST(LayoutEndToEnd, TheSpecialCaseSelectionAndTheSpecialCaseOfferAreLaidOutForThePlayer) {
    {
        engine::testing::TempDir save;
        DriverSession game(
            {"--save", save.path().string(), "--seed", "3", "--group", "FeatureRvSelection=1"});
        LayoutCheck layout(game);
        InTheLobby(game, {{"scenarioIndex", 1}, {"ShouldSpecialCaseAppear", 1}});
        ASSERT_TRUE(game.StepUntilVisible({{"name", "RvSelection"}}, 600));
        game.Send({{"cmd", "step"}, {"frames", 240}});  // the skip control shows after its delay
        layout.Look("the special-case selection");
        EXPECT_TRUE(layout.faults().empty()) << layout.Report();
    }
    engine::testing::TempDir save;
    DriverSession game({"--save", save.path().string(), "--seed", "3"});
    CasePlayer player(game);
    LayoutCheck layout(game);
    InTheLobby(game, {{"scenarioIndex", 1}, {"ShouldSpecialCaseAppear", 1}});
    ASSERT_TRUE(player.Tap("/Lobby Canvas/MainMenuButtons/PlayButton")["ok"]);
    ASSERT_TRUE(game.StepUntilScene("ss1", 900));
    LookBeforeEveryTap(player, layout);
    ASSERT_NE(player.TalkUntil("Watch", "SpecialCaseOffer/Panel/Watch"), nullptr);
    player.Step(20);
    layout.Look("the special-case offer");
    for (const char* row : {"Name", "Job"}) {
        std::string shown;
        // Find goes by name alone, so the path picks out the offer's own row from any other object
        // called the same.
        for (const auto& o : player.Find({{"name", row}}))
            if (std::string(o["path"]).find("SpecialCaseOffer") != std::string::npos)
                shown = o.value("text", "");
        EXPECT_FALSE(shown.empty()) << "the offer's " << row << " row shows the special case's";
    }
    EXPECT_TRUE(layout.faults().empty()) << layout.Report();
}

// A copy of the shipped data (without the generated voices) for one test to change.
std::filesystem::path DataCopy(const engine::testing::TempDir& dir) {
    namespace fs = std::filesystem;
    const fs::path data = dir / "data";
    fs::copy(fs::path(VERDICT_SOURCE_DIR) / "data", data,
             fs::copy_options::recursive | fs::copy_options::skip_symlinks);
    // Does nothing, without an error, when the copy has no voices folder, as when it was a symlink
    // and was skipped.
    fs::remove_all(data / "voices");
    return data;
}

TEST(LayoutEndToEnd, TwoPricedAnswersStandApart) {
    engine::testing::TempDir dir;
    const auto data = DataCopy(dir);
    const auto file = data / "scenarios" / "s1.json";
    json s1 = json::parse(std::ifstream(file));
    // A reference, so the prices set below land in s1 itself, which is then written back.
    json& secretary = s1["scenarios"][0]["secretary"];
    // Answers are paired by index: if the green costs were 0, 20, 0, only the second red answer
    // would get the price 15.
    for (size_t i = 0; i < secretary["greenButton"].size(); ++i)
        if (secretary["greenButton"][i].value("cost", 0) > 0) secretary["redButton"][i]["cost"] = 15;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts and reads it.
    std::ofstream(file, std::ios::trunc) << s1.dump();
    DriverSession game({"--save", (dir / "save").string(), "--seed", "3"}, data.string());
    CasePlayer player(game);
    LayoutCheck layout(game);
    ASSERT_TRUE(game.StepUntilScene("s1"));
    bool priced = false;
    player.Until(
        [&] {
            for (const auto& o : player.Find({{"name", "Price"}}))
                priced = priced ||
                         (o.value("visible", false) && o["path"] == "/UI Manager/Dialogue/RedButton/Price");
            // Stops before talking on, so both priced answers are still on the screen for the
            // look.
            if (priced) return true;
            player.GoOnTalking();
            return false;
        },
        6000, 10);
    // The result of Until is not used; if it runs out of frames, priced is still false and the
    // test stops here.
    ASSERT_TRUE(priced) << "the red answer shows its price";
    player.Step(10);
    layout.Look("two priced answers");
    EXPECT_TRUE(layout.faults().empty()) << layout.Report();
}

TEST(LayoutEndToEnd, TheNoticeAfterACaseThatCouldNotBeOpenedCanBeReadAndClosed) {
    engine::testing::TempDir dir;
    const auto data = DataCopy(dir);
    // The file is still there but holds an unclosed JSON object, so reading the case fails at
    // parsing. This has to happen before the session starts.
    std::ofstream(data / "scenarios" / "s1.json", std::ios::trunc) << "{";
    DriverSession game({"--save", (dir / "save").string(), "--seed", "3"}, data.string());
    LayoutCheck layout(game);
    InTheLobby(game, {});
    ASSERT_TRUE(game.Send({{"cmd", "tap"}, {"path", "/Lobby Canvas/MainMenuButtons/PlayButton"}})["ok"]);
    ASSERT_TRUE(game.StepUntilVisible({{"name", "BrokenCaseNotice"}}, 900));
    layout.Look("the notice after a broken case");
    EXPECT_TRUE(layout.faults().empty()) << layout.Report();
}

}  // namespace
}  // namespace verdict::testing
