// The keyboard's focus through the driver, on the screens of several buttons that Space alone
// cannot play: the focus goes only to what a tap could reach, is drawn around it, Tab visits
// each such control once, the arrows move it the way they point, Enter presses it, and the
// focus is dropped once the screen has changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/store/temp_dir.h"
#include "support/driver_player.h"
#include "support/driver_session.h"

namespace verdict::testing {
namespace {

using nlohmann::json;

struct Box {
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};
Box BoxOf(const json& rect) {
    return {rect[0], rect[1], rect[2], rect[3]};
}

struct FocusPlayer {
    DriverSession& game;
    Player player{game};

    void Key(const char* name) {
        ASSERT_TRUE(game.Send({{"cmd", "key"}, {"key", name}})["ok"]) << name;
        player.Step(2);
    }
    // The controls a tap could reach now.
    std::vector<json> Reachable() {
        std::vector<json> out;
        for (const auto& o : player.Find({{"component", "Button"}}))
            if (o.value("visible", false) && o.value("interactable", false) && o.value("reachable", false) &&
                o.contains("rect"))
                out.push_back(o);
        // The case board's notes are things of the world the focus takes too.
        for (const auto& o : player.Find({{"component", "CaseNote"}}))
            if (o.value("visible", false) && o.contains("rect")) out.push_back(o);
        return out;
    }
    // The drawn focus frame, or null when none shows.
    json Frame() {
        for (const auto& o : player.Find({{"name", "Frame"}}))
            if (std::string(o["path"]) == "/Keyboard Focus/Frame" && o.value("active", false)) return o;
        return nullptr;
    }
    // The reachable button the frame is drawn around; "" when the frame is off or fits none.
    std::string Focused(const std::vector<json>& reachable) {
        json frame = Frame();
        if (frame.is_null() || !frame.contains("rect")) return "";
        const Box f = BoxOf(frame["rect"]);
        for (const auto& o : reachable) {
            const Box b = BoxOf(o["rect"]);
            if (f.x <= b.x && f.y <= b.y && f.x + f.w >= b.x + b.w && f.y + f.h >= b.y + b.h &&
                f.w - b.w <= 40 && f.h - b.h <= 40)
                return o["path"];
        }
        return "";
    }
    Box Rect(const std::vector<json>& reachable, const std::string& path) {
        for (const auto& o : reachable)
            if (o["path"] == path) return BoxOf(o["rect"]);
        return {};
    }
};

void InTheLobby(DriverSession& game, std::initializer_list<std::pair<const char*, int>> prefs) {
    game.Send({{"cmd", "set_pref"}, {"key", "firstTime"}, {"int", 1}});
    game.Send({{"cmd", "set_pref"}, {"key", "levelIndex"}, {"int", 0}});
    game.Send({{"cmd", "set_pref"}, {"key", "totalLevelIndex"}, {"int", 1}});
    game.Send({{"cmd", "set_pref"}, {"key", "moneyAmount"}, {"int", 400}});
    for (const auto& [key, value] : prefs) game.Send({{"cmd", "set_pref"}, {"key", key}, {"int", value}});
    ASSERT_TRUE(game.StepUntilScene("lobby", 900));
    ASSERT_TRUE(game.StepUntilVisible({{"name", "PlayButton"}}, 900));
    game.Send({{"cmd", "step"}, {"frames", 120}});
}

struct Screen {
    const char* name;
    std::vector<std::string> args;
    std::vector<const char*> opening;  // taps by path (or text) that bring the screen up
    const char* pressed;               // the control Enter presses at the end
    const char* after;                 // a path that shows once it was pressed...
    bool afterVisible;                 // ...or that is gone
};

TEST(KeyboardFocusEndToEnd,
     TheFocusVisitsExactlyTheReachableControlsMovesTheWayTheArrowsPointAndEnterPressesIt) {
    const Screen screens[] = {
        {"lobby",
         {},
         {},
         "/Lobby Canvas/MainMenuButtons/MenuRow/ExecutionsButton",
         "/Lobby Canvas/ExecutionScreen/Panel",
         true},
        {"shop",
         {},
         {"/Lobby Canvas/MainMenuButtons/MenuRow/ExecutionsButton"},
         "/Lobby Canvas/ExecutionScreen/Panel/CloseButton",
         "/Lobby Canvas/ExecutionScreen/Panel",
         false},
        {"office",
         {},
         {"/Lobby Canvas/MainMenuButtons/MenuRow/OfficeButton"},
         "/Lobby Canvas/DecorationScreen/Buttons/BackButton",
         "/Lobby Canvas/DecorationScreen/Buttons/DecorateButton",
         false},
        {"settings",
         {},
         {"/HUD/SafeArea/TopBar/SettingsButton"},
         "/HUD/SettingsPopup/Panel/CloseButton",
         "/HUD/SettingsPopup/Panel",
         false},
        {"special-case selection",
         {"--group", "FeatureRvSelection=1"},
         {},
         "/Lobby Canvas/RvSelection/Skip",
         "/Lobby Canvas/RvSelection",
         false},
        {"case board",
         {"--developer"},
         {"DEV", "Case board"},
         "/CaseBoard Canvas/LobbyButton",
         "/Lobby Canvas/MainMenuButtons/PlayButton",
         true},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        engine::testing::TempDir save;
        std::vector<std::string> args{"--save", save.path().string(), "--seed", "4"};
        args.insert(args.end(), screen.args.begin(), screen.args.end());
        DriverSession game(args);
        FocusPlayer keys{game};
        const bool vip = std::string(screen.name) == "special-case selection";
        InTheLobby(game,
                   vip ? std::initializer_list<std::pair<const char*, int>>{{"scenarioIndex", 1},
                                                                            {"ShouldSpecialCaseAppear", 1}}
                       : std::initializer_list<std::pair<const char*, int>>{});
        if (vip) game.Send({{"cmd", "step"}, {"frames", 240}});  // the skip control shows after its delay
        for (const char* step : screen.opening) {
            json tap = step[0] == '/' ? game.Send({{"cmd", "tap"}, {"path", step}})
                                      : game.Send({{"cmd", "tap"}, {"text", step}});
            ASSERT_TRUE(tap["ok"]) << step << ": " << tap.dump();
            keys.player.Step(60);
        }
        if (std::string(screen.name) == "case board") {
            ASSERT_TRUE(game.StepUntilScene("caseboard", 900));
        }
        keys.player.Step(60);
        EXPECT_TRUE(keys.Frame().is_null()) << "no focus before a key moves it";

        const auto reachable = keys.Reachable();
        ASSERT_GE(reachable.size(), 2u);
        std::set<std::string> expected, visited;
        for (const auto& o : reachable) expected.insert(o["path"]);
        for (size_t i = 0; i < reachable.size(); ++i) {
            keys.Key("tab");
            const std::string at = keys.Focused(reachable);
            EXPECT_FALSE(at.empty()) << "the frame is drawn around a reachable control";
            visited.insert(at);
        }
        EXPECT_EQ(visited, expected) << "Tab visits every reachable control once";
        // Shift+Tab steps back to where the focus was before.
        const std::string last = keys.Focused(reachable);
        keys.Key("shift+tab");
        keys.Key("tab");
        EXPECT_EQ(keys.Focused(reachable), last);

        // Each arrow lands on a control lying that way, or leaves the focus where it is.
        for (const char* arrow : {"up", "down", "left", "right"}) {
            const std::string from = keys.Focused(reachable);
            keys.Key(arrow);
            const std::string to = keys.Focused(reachable);
            ASSERT_FALSE(to.empty()) << arrow;
            if (to == from) continue;
            const Box a = keys.Rect(reachable, from), b = keys.Rect(reachable, to);
            const std::string way = arrow;
            const bool thatWay = way == "up"     ? b.cy() < a.cy()
                                 : way == "down" ? b.cy() > a.cy()
                                 : way == "left" ? b.cx() < a.cx()
                                                 : b.cx() > a.cx();
            EXPECT_TRUE(thatWay) << arrow << ": " << from << " -> " << to;
        }

        // Enter presses the focused control, not the screen's default.
        for (size_t i = 0; i <= reachable.size() && keys.Focused(reachable) != screen.pressed; ++i)
            keys.Key("tab");
        ASSERT_EQ(keys.Focused(reachable), screen.pressed);
        keys.Key("enter");
        bool shown = !screen.afterVisible;
        for (int frames = 0; frames < 900 && shown != screen.afterVisible; frames += 10) {
            keys.player.Step(10);
            const json objects =
                game.Send({{"cmd", "tree"}, {"path", screen.after}}).value("objects", json::array());
            shown = !objects.empty() && objects[0].value("visible", false);
        }
        EXPECT_EQ(shown, screen.afterVisible) << screen.after;
        EXPECT_TRUE(keys.Frame().is_null()) << "the focus stays with the screen it was set on";
    }
}

}  // namespace
}  // namespace verdict::testing
