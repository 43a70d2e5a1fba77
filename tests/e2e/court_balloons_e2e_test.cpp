// The opening statements as the judge reads them from the bench, where both counsel's balloons
// stand side by side: in the longest-running languages each text is whole, inside its balloon and
// large enough to read on a phone, and the balloons keep clear of each other and of the heads-up
// bar, the "History" button and the banner ad.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "platform/store/temp_dir.h"
#include "support/driver_player.h"
#include "support/driver_session.h"
#include "support/screen_box.h"

namespace verdict::testing {
namespace {

using nlohmann::json;

constexpr double kReadable = 28;  // canvas px: 14 px on the 540 x 960 window

double CounselTextBox() {
    std::ifstream file(std::string(VERDICT_SOURCE_DIR) + "/data/tuning/court.json");
    return json::parse(file)["counselBalloon"]["textBox"].get<double>();
}

class CourtBalloonsEndToEnd : public ::testing::TestWithParam<const char*> {};

TEST_P(CourtBalloonsEndToEnd, BothStatementsCanBeReadFromTheBench) {
    engine::testing::TempDir save;
    DriverSession game({"--save", save.path().string(), "--seed", "5", "--lang", GetParam()});
    Player player(game);
    game.Send({{"cmd", "set_pref"}, {"key", "firstTime"}, {"int", 1}});
    game.Send({{"cmd", "set_pref"}, {"key", "levelIndex"}, {"int", 3}});
    game.Send({{"cmd", "set_pref"}, {"key", "totalLevelIndex"}, {"int", 5}});
    ASSERT_TRUE(game.StepUntilScene("lobby"));
    json play;
    ASSERT_TRUE(player.Until([&] { return (play = player.Visible("PlayButton", "PlayButton")) != nullptr; }));
    ASSERT_TRUE(player.Tap(play["path"])["ok"]);
    ASSERT_TRUE(game.StepUntilScene("s1"));

    // Both statements stand whole and the judge's view has stopped moving.
    json attacker, defender, lastRects;
    ASSERT_TRUE(player.Until(
        [&] {
            attacker = player.Visible("Text_Attacker", "BalloonTexts/Text_Attacker");
            defender = player.Visible("Text_Defender", "BalloonTexts/Text_Defender");
            if (attacker == nullptr || defender == nullptr || attacker.value("text", "").empty() ||
                defender.value("text", "").empty())
                return false;
            const json rects = {attacker["rect"], defender["rect"], attacker["text"], defender["text"]};
            const bool settled = rects == lastRects;
            lastRects = rects;
            return settled;
        },
        3600, 10));

    const Box canvas{0, 0, 1080, 1920};
    const Box topBar = RectOf(player.Find({{"name", "TopBar"}})[0]);
    const Box history = RectOf(player.Visible("HistoryButton", "SafeArea/HistoryButton"));
    const Box banner = RectOf(player.Find({{"name", "Banner"}})[0]);
    const double box = CounselTextBox();
    std::array<Box, 2> balloons{};
    int i = 0;
    for (const auto& [text, balloonName] :
         {std::pair{attacker, "Baloon_Attacker"}, {defender, "Baloon_Defender"}}) {
        const json balloon = player.Visible(balloonName, std::string("Balloons/") + balloonName);
        ASSERT_NE(balloon, nullptr) << balloonName;
        const Box shape = RectOf(balloon), words = RectOf(text);
        balloons[size_t(i++)] = shape;
        EXPECT_TRUE(text.value("fits", false)) << balloonName << ": " << text["text"];
        EXPECT_TRUE(Within(words, shape)) << balloonName << ": the text leaves its balloon";
        EXPECT_TRUE(Within(shape, canvas)) << balloonName << " leaves the screen";
        EXPECT_FALSE(Overlap(shape, topBar)) << balloonName << " covers the heads-up bar";
        EXPECT_FALSE(Overlap(shape, history)) << balloonName << " covers the History button";
        EXPECT_FALSE(Overlap(shape, banner)) << balloonName << " covers the banner";
        const double drawn = text["fontSize"].get<double>() * words[2] / box;
        EXPECT_GE(drawn, kReadable) << balloonName << ": " << text["text"] << " is drawn at " << drawn / 2
                                    << " px on the 540 x 960 window";
    }
    EXPECT_FALSE(Overlap(balloons[0], balloons[1])) << "the two balloons touch";
}

INSTANTIATE_TEST_SUITE_P(Languages, CourtBalloonsEndToEnd, ::testing::Values("en", "de", "ru", "ja"));

}  // namespace
}  // namespace verdict::testing
