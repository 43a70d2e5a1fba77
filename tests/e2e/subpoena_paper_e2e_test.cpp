// The subpoena paper as the judge reads it at every step of its longest writ in the longest-running
// languages: each typed phrase, the signing view and the stamp view. The text stands whole on the
// paper, large enough to read on a phone, and clear of the paper's title, the answer buttons, the
// signature, the stamp's tap hint and, once stamped, the stamp's print.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/store/temp_dir.h"
#include "support/driver_player.h"
#include "support/driver_session.h"
#include "support/screen_box.h"

namespace verdict::testing {
namespace {

using nlohmann::json;

constexpr double kReadable = 28;  // canvas px: 14 px on the 540 x 960 window
constexpr const char* kPhase = "/Scenario Manager/SubpoenaPhase";

struct Writ {
    const char* lang;
    int scenarioIndex;  // the case whose subpoena runs longest in that language
    const char* scene;
};

const Writ kWrits[] = {{"en", 8, "s9"}, {"de", 13, "s14"}, {"ru", 3, "s4"}, {"ja", 3, "s4"}};

void PrintTo(const Writ& writ, std::ostream* out) {
    *out << writ.lang;
}

double TextBoxWidth() {
    std::ifstream file(std::string(VERDICT_SOURCE_DIR) + "/data/tuning/pretrial.json");
    return json::parse(file)["paper"]["textBoxWidth"].get<double>();
}

class SubpoenaPaperEndToEnd : public ::testing::TestWithParam<Writ> {
protected:
    void SetUp() override {
        game_ = std::make_unique<DriverSession>(std::vector<std::string>{
            "--save", save_.path().string(), "--seed", "5", "--lang", GetParam().lang});
        player_ = std::make_unique<Player>(*game_);
    }

    DriverSession& game() { return *game_; }
    Player& player() { return *player_; }

    json Shown(const std::string& name, const std::string& suffix) { return player().Visible(name, suffix); }

    json Text() { return player().Find({{"name", "SubpoenaText"}})[0]; }

    // The text once its view has stopped moving.
    json SettledText() {
        json text, last;
        int still = 0;
        EXPECT_TRUE(player().Until(
            [&] {
                text = Text();
                still = text.value("rect", json()) == last ? still + 1 : 0;
                last = text.value("rect", json());
                return still >= 3;
            },
            600, 1));
        return text;
    }

    // The text once the phrase on `label` stands typed at its end.
    json Typed(const std::string& label) {
        json text;
        auto trimmed = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
        EXPECT_TRUE(player().Until(
            [&] {
                text = Text();
                return trimmed(text.value("text", "")).ends_with(trimmed(label));
            },
            1200, 1))
            << label << " is never typed";
        return text;
    }

    // The text as it stands, against the paper and everything else on it that is in sight.
    void ExpectReadable(const json& text, const std::string& step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(text.value("visible", false)) << "the writing is out of sight";
        EXPECT_TRUE(text.value("fits", false)) << text["text"] << " does not stand whole in its box";
        const Box words = RectOf(text);
        const double drawn = text["fontSize"].get<double>() * words[2] / boxWidth_;
        EXPECT_GE(drawn, kReadable) << "drawn at " << drawn / 2 << " px on the 540 x 960 window";
        const json paper = Shown("Paper", std::string(kPhase) + "/Paper");
        ASSERT_NE(paper, nullptr);
        EXPECT_TRUE(Within(words, RectOf(paper))) << "the text leaves the paper";
        const std::vector<std::pair<const char*, std::string>> others = {
            {"Title", "Paper/Title"},
            {"SignatureLine", "Paper/SignatureLine"},
            {"StampPrint", "Paper/StampPrint"},
            {"Label", "StampHand/Hand/Label"},
            {"Hand", "StampHand/Hand"},
            {"GreenButton", "SubpoenaUI/GreenButton"},
            {"RedButton", "SubpoenaUI/RedButton"}};
        for (const auto& [name, suffix] : others) {
            const json other = Shown(name, suffix);
            if (other == nullptr) continue;
            EXPECT_FALSE(Overlap(words, RectOf(other))) << "the text runs into " << other["path"];
        }
        for (const json& dash : player().Find({{"tag", "Dash"}})) {
            if (!dash.value("visible", false)) continue;
            EXPECT_FALSE(Overlap(words, RectOf(dash)))
                << "the text runs into the signature's " << dash["path"];
        }
    }

    engine::testing::TempDir save_;
    std::unique_ptr<DriverSession> game_;
    std::unique_ptr<Player> player_;
    const double boxWidth_ = TextBoxWidth();
};

TEST_P(SubpoenaPaperEndToEnd, TheLongestWritReadsWholeOnThePaperAtEveryStep) {
    const Writ& writ = GetParam();
    game().Send({{"cmd", "ads"}, {"interstitials", false}});
    game().Send({{"cmd", "set_pref"}, {"key", "firstTime"}, {"int", 1}});
    game().Send({{"cmd", "set_pref"}, {"key", "totalLevelIndex"}, {"int", 1}});
    ASSERT_TRUE(game().StepUntilScene("lobby"));
    game().Send({{"cmd", "set_pref"}, {"key", "scenarioIndex"}, {"int", writ.scenarioIndex}});
    game().Send({{"cmd", "set_pref"}, {"key", "levelIndex"}, {"int", 0}});
    json play;
    ASSERT_TRUE(player().Until([&] { return (play = Shown("PlayButton", "PlayButton")) != nullptr; }));
    ASSERT_TRUE(player().Tap(play["path"])["ok"]);
    ASSERT_TRUE(game().StepUntilScene(writ.scene));
    ASSERT_TRUE(player().Until(
        [&] {
            if (Shown("GreenButton", "SubpoenaUI/GreenButton") != nullptr) return true;
            EXPECT_TRUE(player().GoOnTalking());
            return false;
        },
        6000, 10));

    // Line by line, the longer phrase of each pair; the text so far stays above the pair.
    std::string lastPair;
    int lines = 0;
    while (true) {
        json green, red;
        const bool shown = player().Until(
            [&] {
                green = Shown("GreenButton", "SubpoenaUI/GreenButton");
                red = Shown("RedButton", "SubpoenaUI/RedButton");
                return green != nullptr && red != nullptr && green.value("label", "") != "" &&
                       green["label"] != lastPair;
            },
            600);
        if (!shown) break;
        lastPair = green["label"];
        player().Step(25);  // the pair fades in
        if (lines > 0) ExpectReadable(Text(), "the pair after phrase " + std::to_string(lines));
        const std::string label = std::string(green["label"]).size() >= std::string(red["label"]).size()
                                      ? green["label"]
                                      : red["label"];
        ASSERT_TRUE(player().Tap(std::string(label == green["label"] ? green["path"] : red["path"]))["ok"]);
        ++lines;
        ExpectReadable(Typed(label), "phrase " + std::to_string(lines) + " typed");
    }
    ASSERT_GE(lines, 4) << "the case writes its subpoena in several lines";

    ASSERT_TRUE(player().Until([&] { return Shown("SignHint", "SigningHints/SignHint") != nullptr; }));
    ExpectReadable(SettledText(), "signing");

    game().Send({{"cmd", "key"}, {"key", "space"}});  // signs
    ASSERT_TRUE(player().Until([&] { return Shown("Label", "StampHand/Hand/Label") != nullptr; }));
    ExpectReadable(SettledText(), "waiting for the stamp");

    game().Send({{"cmd", "key"}, {"key", "space"}});  // stamps
    ASSERT_TRUE(player().Until([&] { return Shown("StampPrint", "Paper/StampPrint") != nullptr; }, 120, 1));
    player().Step(40);  // the stamp lifts off the print
    ExpectReadable(Text(), "stamped");
}

INSTANTIATE_TEST_SUITE_P(Languages, SubpoenaPaperEndToEnd, ::testing::ValuesIn(kWrits),
                         [](const auto& param) { return std::string(param.param.lang); });

}  // namespace
}  // namespace verdict::testing
