// The balloon or the case-file board that a phase shows under the heads-up bar, as the player sees
// it once it has settled: in the longest-running languages it stays on the screen and clear of the
// bar and of the "History" button at the bar's right end.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <tuple>

#include "platform/store/temp_dir.h"
#include "support/driver_player.h"
#include "support/driver_session.h"
#include "support/screen_box.h"

namespace verdict::testing {
namespace {

using nlohmann::json;

struct Phase {
    const char* name;
    int scenarioIndex, levelIndex;
    const char* scene;
    const char* shape;  // the object's name and the end of its path
    const char* shapeEnd;
    const char* text;  // a text that shows once the shape is in place
};

const Phase kPhases[] = {
    {"lawyer", 0, 2, "s1", "Balloon", "LawyerPhase/Balloon", "LawyerText"},
    {"date", 0, 4, "s1", "Balloon", "DatePhase1/Balloon", "DateText"},
    {"minor verdict", 1, 4, "s2", "Board", "CaseSheet/Board", "CrimeNarrative"},
};

void PrintTo(const Phase& phase, std::ostream* out) {
    *out << phase.name;
}

class PhaseBoardsEndToEnd : public ::testing::TestWithParam<std::tuple<Phase, const char*>> {};

TEST_P(PhaseBoardsEndToEnd, TheBoardUnderTheBarKeepsClearOfItAndOfTheHistoryButton) {
    const auto& [phase, lang] = GetParam();
    engine::testing::TempDir save;
    DriverSession game({"--save", save.path().string(), "--seed", "5", "--lang", lang});
    Player player(game);
    game.Send({{"cmd", "ads"}, {"interstitials", false}});
    game.Send({{"cmd", "set_pref"}, {"key", "firstTime"}, {"int", 1}});
    game.Send({{"cmd", "set_pref"}, {"key", "totalLevelIndex"}, {"int", 1}});
    ASSERT_TRUE(game.StepUntilScene("lobby"));
    game.Send({{"cmd", "set_pref"}, {"key", "scenarioIndex"}, {"int", phase.scenarioIndex}});
    game.Send({{"cmd", "set_pref"}, {"key", "levelIndex"}, {"int", phase.levelIndex}});
    json play;
    ASSERT_TRUE(player.Until([&] { return (play = player.Visible("PlayButton", "PlayButton")) != nullptr; }));
    ASSERT_TRUE(player.Tap(play["path"])["ok"]);
    ASSERT_TRUE(game.StepUntilScene(phase.scene));

    // Talk on until the shape shows with its words, then until it stops moving.
    json shape, last;
    ASSERT_TRUE(player.Until(
        [&] {
            const json text = player.Visible(phase.text, std::string("/") + phase.text);
            shape = player.Visible(phase.shape, phase.shapeEnd);
            if (text == nullptr || text.value("text", "").empty() || shape == nullptr) {
                EXPECT_TRUE(player.GoOnTalking());
                return false;
            }
            const bool settled = shape["rect"] == last;
            last = shape["rect"];
            return settled;
        },
        6000, 10))
        << phase.name << " never showed " << phase.shapeEnd;

    const Box board = RectOf(shape);
    const json history = player.Visible("HistoryButton", "SafeArea/HistoryButton");
    ASSERT_NE(history, nullptr) << "the History button shows in the " << phase.name;
    EXPECT_FALSE(Overlap(board, RectOf(history))) << phase.shapeEnd << " is cut by the History button";
    EXPECT_FALSE(Overlap(board, RectOf(player.Find({{"name", "TopBar"}})[0])))
        << phase.shapeEnd << " runs under the heads-up bar";
    EXPECT_TRUE(Within(board, {0, 0, 1080, 1920})) << phase.shapeEnd << " leaves the screen";
}

INSTANTIATE_TEST_SUITE_P(PhasesAndLanguages, PhaseBoardsEndToEnd,
                         ::testing::Combine(::testing::ValuesIn(kPhases),
                                            ::testing::Values("en", "de", "ru", "ja")),
                         [](const auto& param) {
                             std::string name = std::get<0>(param.param).name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name + "_" + std::get<1>(param.param);
                         });

}  // namespace
}  // namespace verdict::testing
