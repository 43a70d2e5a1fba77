// The game from the outside, through the driver: the first boot goes straight into the first
// case, a later start opens the lobby, and the play control loads the next location.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/store/pref_store.h"
#include "platform/store/temp_dir.h"
#include "support/driver_session.h"

namespace verdict::testing {
namespace {

// Checks how the game starts and recovers, first on the shipped data and then on copies with one
// damaged file. Each test keeps its save in its own temporary folder, and BrokenData puts the
// damaged copy beside it. Most tests drive a running game with JSON commands and read scene, prefs
// and log back; the one where the start itself must fail runs the binary through the shell and
// reads exit code and stderr. Damage to a file of a case, unlike damage that stops the start, must
// leave the player in the lobby. A pref that steers the boot has to be set before the first frames
// are stepped.
TEST(BootEndToEnd, AFreshSaveBootsIntoTheFirstCaseAndALaterStartIntoTheLobby) {
    // Declared outside both blocks so that the second session opens the save the first one left;
    // each block ends its session before the next begins.
    engine::testing::TempDir save;
    {
        DriverSession game({"--save", save.path().string(), "--seed", "3"});
        bool sawLobby = false;
        // Steps at most 40 times 5 frames and looks at the scene in between, because the final
        // scene alone would not tell whether the lobby was passed on the way.
        for (int i = 0; i < 40 && game.Scene() != "s1"; ++i) {
            sawLobby = sawLobby || game.Scene() == "lobby";
            game.Send({{"cmd", "step"}, {"frames", 5}});
        }
        EXPECT_EQ(game.Scene(), "s1");
        EXPECT_FALSE(sawLobby);
        auto prefs = game.Prefs();
        // The boot itself has set this flag. The second session relies on it being saved: nothing
        // sets it there, yet the lobby must come up.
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

// A copy of the shipped data with one file replaced.
std::filesystem::path BrokenData(const engine::testing::TempDir& dir, const std::string& file,
                                 const std::string& text) {
    namespace fs = std::filesystem;
    // A subfolder, so that the caller can keep the save and the log in the same temporary folder
    // without mixing them into the data.
    fs::path data = dir / "data";
    // Real copies are needed because one file is overwritten next; through a link the shipped file
    // would change. No overwrite option is given, so a second call on the same folder throws.
    fs::copy(fs::path(VERDICT_SOURCE_DIR) / "data", data,
             fs::copy_options::recursive | fs::copy_options::skip_symlinks);
    // The unnamed stream closes at the end of this statement, so the text is on disk before a game
    // reads it.
    std::ofstream(data / file, std::ios::trunc) << text;
    return data;
}

TEST(BootEndToEnd, BrokenContentStopsTheStartWithTheFileAndThePlace) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // A wrong type is reported by its JSON path, with indexes from 0, and a syntax or number error
    // by line and column from 1. In the animations text, 1e999 starts at character 39 and is
    // beyond the range of a double, hence 1:39.
    const Case cases[] = {
        {"dates/minor_verdicts.json", "{\"verdictCriminals\": [ {\"name\": 3} ]}",
         "dates/minor_verdicts.json: $.verdictCriminals[0].name"},
        {"dates/date_dialogs.json", "{\"dateDialogs\": [", "dates/date_dialogs.json:1:"},
        {"special_cases.json", "{}", "special_cases.json"},
        {"animations.json", "{\"clips\": [{\"name\": \"Idle\", \"length\": 1e999}]}",
         "animations.json:1:39: number overflow parsing '1e999'"},
        {"office/office.json", "{\"decorations\": [ {\"parts\": 3} ]}",
         "office/office.json: $.decorations[0].parts"},
        {"tuning/lobby.json", "{\"menuButtonSize\": [1]}", "tuning/lobby.json: $.menuButtonSize"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so that only one file is broken at a time.
        engine::testing::TempDir dir;
        auto data = BrokenData(dir, c.file, c.text);
        // Made beforehand because is_empty below throws on a path that does not exist.
        std::filesystem::create_directories(dir / "save");
        std::string log = (dir / "stderr.txt").string();
        std::string command = std::string(VERDICT_BINARY) + " --headless --frames 300 --data " +
                              data.string() + " --save " + (dir / "save").string() + " 2> " + log;
        int status = std::system(command.c_str());
        // std::system returns a wait status, from which the macro takes the exit code.
        EXPECT_EQ(WEXITSTATUS(status), 3) << c.file;
        std::ifstream err(log);
        std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(c.message), std::string::npos) << c.file << ": " << text;
        EXPECT_TRUE(std::filesystem::is_empty(dir / "save")) << c.file << ": a save was made";
    }
}

// Broken content a case needs: the case is not played, the player is back in the lobby with nothing
// written, and the log names the file and the place, not a fault that follows from it.
TEST(BootEndToEnd, BrokenCaseContentNamesItsFileAndTheCaseIsNotPlayed) {
    engine::testing::TempDir dir;
    std::ifstream original(std::filesystem::path(VERDICT_SOURCE_DIR) / "data/tuning/level_completed.json");
    std::string text((std::istreambuf_iterator<char>(original)), std::istreambuf_iterator<char>());
    // The first colon follows the first key, so the first value in the file is the one replaced.
    // This needs a plain number there: the value is taken to end at the first comma, newline or
    // closing brace.
    const std::size_t colon = text.find(':');
    ASSERT_NE(colon, std::string::npos);
    const std::size_t valueStart = text.find_first_not_of(' ', colon + 1);
    const std::size_t valueEnd = text.find_first_of(",\n}", valueStart);
    text.replace(valueStart, valueEnd - valueStart, "1e999");
    const auto data = BrokenData(dir, "tuning/level_completed.json", text);
    const std::size_t line =
        1 + std::size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(valueStart), '\n'));

    // The save is fresh and firstTime is left alone, so the game heads for the first case;
    // arriving in the lobby means that it was turned back.
    DriverSession game({"--save", (dir / "save").string(), "--seed", "3"}, data.string());
    ASSERT_TRUE(game.StepUntilScene("lobby", 1200));
    const auto lines = game.Send({{"cmd", "log"}})["lines"];
    std::string errors;
    for (const auto& l : lines)
        if (l["level"] == "error") errors += l["text"].get<std::string>() + "\n";
    EXPECT_NE(errors.find("tuning/level_completed.json:" + std::to_string(line) + ":"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("number overflow"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("not part of this build"), std::string::npos) << errors;
    EXPECT_EQ(game.Prefs()["levelIndex"], 0) << "no phase of the case was played";
}

TEST(BootEndToEnd, ACaseThatCannotBeOpenedSendsThePlayerBackToTheLobbyWithAMessage) {
    engine::testing::TempDir dir;
    auto data = BrokenData(dir, "scenarios/s1.json", "{\"scenarios\": [");
    DriverSession game({"--save", (dir / "save").string(), "--seed", "3"}, data.string());
    // Keeps the boot away from the broken case, so that it is first opened by the Play button,
    // with scenarioIndex still 0.
    game.Send({{"cmd", "set_pref"}, {"key", "firstTime"}, {"int", 1}});
    ASSERT_TRUE(game.StepUntilScene("lobby", 600));
    ASSERT_TRUE(game.StepUntilVisible({{"name", "PlayButton"}}, 600));
    ASSERT_TRUE(game.Send({{"cmd", "tap"}, {"path", "/Lobby Canvas/MainMenuButtons/PlayButton"}})["ok"]);
    ASSERT_TRUE(game.StepUntilVisible({{"text", "This case could not be opened"}}, 900))
        << "the player is told, not silently sent back";
    EXPECT_EQ(game.Scene(), "lobby");
    bool detailLogged = false;
    const auto log = game.Send({{"cmd", "log"}});
    for (const auto& line : log["lines"])
        detailLogged =
            detailLogged || (std::string(line["text"]).find("scenarios/s1.json:1:") != std::string::npos);
    EXPECT_TRUE(detailLogged) << "the file and the place stay in the log";
    ASSERT_TRUE(game.Send({{"cmd", "tap"}, {"text", "OK"}})["ok"]);
    // Gives the lobby two frames to take the message down before Play is tapped again.
    game.Send({{"cmd", "step"}, {"frames", 2}});
    EXPECT_TRUE(game.Send({{"cmd", "tap"}, {"path", "/Lobby Canvas/MainMenuButtons/PlayButton"}})["ok"])
        << "the lobby is usable again";
}

}  // namespace
}  // namespace verdict::testing
