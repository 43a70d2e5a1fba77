// The automation driver in-process: lines in, answers out, over a small lobby-like scene.
//
// Sections: fixture · malformed requests · time · looking · tapping · input · prefs · sdk · run loop
#include "platform/driver/driver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "platform/driver/line_queue.h"
#include "platform/driver/screenshot_provider.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/sdk/house_ads.h"
#include "platform/sdk/jsonl_analytics.h"
#include "platform/system/application.h"
#include "platform/ui/widgets.h"
#include "support/test_prefs.h"

using namespace engine;
using json = nlohmann::json;

namespace {

// --- fixture ---

GameObject* Box(const std::string& name, GameObject* parent, Rect canvasRect) {
    GameObject* go = GameObject::CreateUI(name, &parent->transform());
    RectTransform* rt = go->rectTransform();
    // With the anchors and the pivot all at the parent's lower left corner, position and size
    // delta are simply the rectangle relative to the parent. It equals the canvas rectangle only
    // where the parent starts at the canvas origin.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {canvasRect.x, canvasRect.y};
    rt->sizeDelta = {canvasRect.w, canvasRect.h};
    return go;
}

// One counter for each button, raised by that button's listener, so a test can tell which button
// took a press and how often.
struct Clicks {
    int play = 0, shop = 0, hidden = 0, options = 0, ghost = 0, close = 0, tapArea = 0;
};

// Builds a button in the parts the driver looks at: an Image that takes presses, a Button whose
// listener counts, and a child "Label" of the same size that holds the text. The listener keeps a
// reference to `clicks`, so the counter must live as long as the button can be clicked. The button
// is returned so that the caller can dim it, hide it or change its image.
Button& LabelledButton(const std::string& name, GameObject* parent, Rect r, const std::string& label,
                       int& clicks) {
    GameObject* go = Box(name, parent, r);
    go->AddComponent<Image>();
    Button& b = go->AddComponent<Button>();
    b.onClick.AddListener([&clicks] { ++clicks; });
    GameObject* text = Box("Label", go, {0, 0, r.w, r.h});
    text->AddComponent<Text>().text = label;
    return b;
}

// Counts the presses that reach a 3D object through its collider.
struct PressCounter : Component {
    int presses = 0;
    void OnMouseDown() override { ++presses; }
};

// Asks the application to quit from inside the update of one chosen frame, so a test can have the
// game end in the middle of a longer step.
struct QuitAtFrame : Component {
    uint64_t frame = 0;
    void Update() override {
        if (Time::frameCount() == frame) Application::Quit();
    }
};

// A lobby: a panel with buttons, one dimmed, one hidden, one under a popup; a crate in 3D.
void BuildLobby(Clicks& clicks) {
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->rectTransform()->Stretch();
    canvas->AddComponent<Canvas>();
    // The panel fills the 1080 by 1920 canvas from its origin, so the rectangles of the buttons in
    // it are canvas coordinates as well, with y counted from the bottom. Its image also takes the
    // presses that no button above it takes.
    GameObject* panel = Box("Panel", canvas, {0, 0, 1080, 1920});
    panel->AddComponent<Image>();
    LabelledButton("Play", panel, {340, 800, 400, 200}, "Play", clicks.play);
    // Dimmed but still active and drawn, so a tap must refuse it for being not interactable and
    // not for being out of sight.
    LabelledButton("Shop", panel, {340, 500, 400, 200}, "Shop", clicks.shop).interactable = false;
    LabelledButton("Hidden", panel, {340, 200, 400, 200}, "Secret", clicks.hidden)
        .gameObject()
        .SetActive(false);
    // It spans y 1300 to 1500, wholly inside the popup's 1200 to 1700, so it is active and
    // interactable but no press can reach it.
    LabelledButton("Options", panel, {340, 1300, 400, 200}, "Options", clicks.options);
    // Drawn, but its image lets presses through to the panel.
    LabelledButton("Ghost", panel, {40, 40, 200, 100}, "Ghost", clicks.ghost)
        .GetComponent<Image>()
        ->raycastTarget = false;

    // Created after the panel under the same canvas, so it lies on top, and its image takes the
    // presses in its area.
    GameObject* popup = Box("Popup", canvas, {0, 1200, 1080, 500});
    popup->AddComponent<Image>();
    popup->SetTag("Popup");
    // Child rectangles are relative to their parent: this one is at canvas (900, 1550).
    LabelledButton("Close", popup, {900, 350, 150, 120}, "<b>Close</b>", clicks.close);

    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    GameObject* crate = GameObject::Create("Crate");
    // In front of the camera and below its axis, so the crate's screen point falls in the lower
    // half of the view, behind the full-screen panel.
    crate->transform().localPosition = {0, -3, 10};
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<PressCounter>();
}

// Holds an engine, a prefs store and a driver that works on both. Members are built in the order
// they are declared, so the driver has to stay below the two it is given. The null in its setup is
// the screenshot provider: this driver has none.
struct DriverTest : ::testing::Test {
    Engine engine;
    verdict::testing::TestPrefs prefs;
    driver::Driver driver{engine, {&*prefs, nullptr}};
    Clicks clicks;

    DriverTest() {
        // The quit request is static and outlives the Engine, so it is cleared before and after
        // each test; otherwise a test in which the game quits could end the run of the next one.
        Application::ResetQuit();
        engine.scenes().Register("lobby", [this] { BuildLobby(clicks); });
        // This only asks for the scene; the builder runs in the first frame, after all members
        // exist, which matters because it writes to `clicks`.
        engine.scenes().LoadSceneAsync("lobby");
    }
    ~DriverTest() override { Application::ResetQuit(); }

    // Hands one line to the driver and returns the parsed answer. On each call it also checks that
    // the answer holds no line break, since a client splits the answers by line. An answer that is
    // not JSON makes the parser throw, which fails the test.
    json Send(const std::string& line) {
        std::string answer = driver.HandleLine(line);
        EXPECT_EQ(answer.find('\n'), std::string::npos) << "one answer, one line";
        return json::parse(answer);
    }
    json SendJson(const json& request) { return Send(request.dump()); }
    // The answer must fail, and its error must contain `fragment`.
    void ExpectError(const std::string& line, const std::string& fragment) {
        json a = Send(line);
        EXPECT_EQ(a["ok"], false) << line;
        // Needed before the next check, because reading a non-string as a string throws. A failed
        // ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(a["error"].is_string()) << line;
        EXPECT_NE(a["error"].get<std::string>().find(fragment), std::string::npos)
            << line << " answered " << a["error"];
    }
    // Runs frame 1, in which the requested scene is built. The frame numbers that the tests expect
    // later count from it.
    void LoadLobby() { ASSERT_EQ(Send(R"({"cmd":"step"})")["ok"], true); }
    // Finds the object with exactly this path, or gives null. The result points into `objects`, so
    // the caller has to keep the answer in a variable for as long as it uses the pointer.
    static const json* Named(const json& objects, const std::string& path) {
        for (const json& o : objects)
            if (o["path"] == path) return &o;
        return nullptr;
    }
};

// --- malformed requests ---

TEST_F(DriverTest, MalformedLinesAnswerAnErrorAndTheNextCommandStillWorks) {
    // The NUL cases need an explicit length, since a string made from a bare literal stops at the
    // first NUL. Columns count from 1: {"cmd":"quit"} has 14 characters, so the NUL after it is at
    // column 15.
    LoadLobby();
    // Duplicate keys are refused at any depth, where a plain parse would quietly keep one of the
    // values. The range cases are valid as doubles but too large for a float, whose limit is about
    // 3.4e38. Misspelled arguments such as 'frame' are refused too, so a typing slip cannot pass
    // as a default.
    const std::pair<std::string, const char*> cases[] = {
        {"garbage", "not valid JSON"},
        {std::string("{\"cmd\":\"quit\"}\0x", 16), "a NUL byte at column 15"},
        {std::string("{\"cmd\":\"sc\0ene\"}", 16), "a NUL byte at column 11"},
        {R"({"cmd":"step","frames":2,"frames":3})", "duplicate key 'frames'"},
        {R"({"cmd":"quit","cmd":"scene"})", "duplicate key 'cmd'"},
        {R"({"cmd":"tap","text":"Play","path":{"a":1,"a":2}})", "duplicate key 'a'"},
        {R"({"cmd":"pointer","phase":"down","x":1e308,"y":2})", "'x' is out of range"},
        {R"({"cmd":"pointer","phase":"down","x":1,"y":-1e39})", "'y' is out of range"},
        {"", "empty line"},
        {R"({"cmd":"step")", "not valid JSON"},
        {"[1,2]", "must be a JSON object"},
        {"42", "must be a JSON object"},
        {R"({"frames":2})", "missing \"cmd\""},
        {R"({"cmd":7})", "\"cmd\" must be a string"},
        {R"({"cmd":"jump"})", "unknown command 'jump'"},
        {R"({"cmd":"step","frames":"2"})", "'frames' must be an integer, got string"},
        {R"({"cmd":"step","frames":1.5})", "'frames' must be an integer"},
        {R"({"cmd":"step","frames":0})", "between 1 and 1000000"},
        {R"({"cmd":"step","frames":1000001})", "between 1 and 1000000"},
        {R"({"cmd":"step","frame":2})", "unknown argument 'frame'"},
        {R"({"cmd":"wait"})", "'seconds' is required"},
        {R"({"cmd":"wait","seconds":-1})", "between 0 and"},
        {R"({"cmd":"tree","path":3})", "'path' must be a string"},
        {R"({"cmd":"find"})", "exactly one of"},
        {R"({"cmd":"find","name":"Play","tag":"x"})", "exactly one of"},
        {R"({"cmd":"tap"})", "exactly one of"},
        {R"({"cmd":"pointer","phase":"hover","x":1,"y":2})", "'phase' must be"},
        {R"({"cmd":"pointer","phase":"down","x":"1","y":2})", "'x' must be a number"},
        {R"({"cmd":"key","key":"f1"})",
         "'key' must be one of \"escape\", \"backspace\", \"back\", \"space\""},
        {R"({"cmd":"focus"})", "'focused' is required"},
        {R"({"cmd":"events","since":-3})", "must not be negative"},
        {R"({"cmd":"quit","now":true})", "unknown argument 'now'"},
    };
    for (auto [line, fragment] : cases) {
        ExpectError(line, fragment);
        // `scene` only looks and runs no frame, so the frame count checked after the loop is still
        // the single one from LoadLobby.
        json scene = Send(R"({"cmd":"scene"})");
        EXPECT_EQ(scene["ok"], true) << "after " << line;
    }
    EXPECT_EQ(engine.clock().frameCount(), 1u) << "a refused request runs no frame";
    // Some of the refused lines are broken forms of `quit`, and none of them may end the run.
    EXPECT_FALSE(driver.finished());
}

TEST_F(DriverTest, BadUtf8InAnObjectNameStillAnswersOneValidJsonLine) {
    LoadLobby();
    // The byte 0xff occurs in no valid UTF-8 text, and the JSON library throws by default when it
    // has to write such a string. Send() checks that the answer still parses and stays on one
    // line.
    GameObject::Create("bad\xff name");
    json a = Send(R"({"cmd":"tree"})");
    EXPECT_EQ(a["ok"], true);
}

// --- time ---

TEST_F(DriverTest, StepAndWaitRunFramesAndAnswerFrameAndBothClocks) {
    // A frame lasts 1/60 s, so three frames are 0.05 s on both clocks. The lobby is loaded in the
    // first of them.
    json a = Send(R"({"cmd":"step","frames":3})");
    EXPECT_EQ(a, (json{{"ok", true}, {"frame", 3}, {"time", 0.05}, {"realTime", 0.05}}));
    EXPECT_EQ(Send(R"({"cmd":"step"})")["frame"], 4);

    engine.clock().SetTimeScale(0);  // an ad is open: game time stands, real time runs
    // Starts from frame 4: 0.1 s at 60 frames a second is 6 frames, which ends at frame 10.
    // Waiting goes by real time; by game time, which stands still at scale 0, it would never end.
    a = Send(R"({"cmd":"wait","seconds":0.1})");
    EXPECT_EQ(a["frame"], 10) << "0.1 s is 6 frames, not 7";
    // Game time stays at the 4 frames that ran before the scale was set to 0, while real time
    // counts all 10.
    EXPECT_DOUBLE_EQ(a["time"].get<double>(), 4 / 60.0);
    EXPECT_DOUBLE_EQ(a["realTime"].get<double>(), 10 / 60.0);
    EXPECT_EQ(Send(R"({"cmd":"wait","seconds":0.01})")["frame"], 11) << "a part of a frame is a whole frame";
    // Zero seconds is allowed and runs no frame, unlike a step of 0 frames, which is refused.
    EXPECT_EQ(Send(R"({"cmd":"wait","seconds":0})")["frame"], 11);
}

TEST_F(DriverTest, NothingRunsBeforeTheFirstCommand) {
    // The load has been asked for but no frame has run, so the scene's name is still empty and
    // `loading` is true.
    json a = Send(R"({"cmd":"scene"})");
    EXPECT_EQ(a, (json{{"ok", true}, {"scene", ""}, {"loading", true}}));
    EXPECT_EQ(engine.clock().frameCount(), 0u);
    LoadLobby();
    EXPECT_EQ(Send(R"({"cmd":"scene"})"), (json{{"ok", true}, {"scene", "lobby"}, {"loading", false}}));
}

// --- looking ---

TEST_F(DriverTest, TreeDescribesASubtreeWithScreenRectanglesFromTheTopLeft) {
    LoadLobby();
    // The subtree includes the object named by the path, which comes first, followed by its one
    // child.
    json a = Send(R"({"cmd":"tree","path":"/Canvas/Panel/Play"})");
    ASSERT_EQ(a["ok"], true);
    ASSERT_EQ(a["objects"].size(), 2u);
    const json& play = a["objects"][0];
    EXPECT_EQ(play["path"], "/Canvas/Panel/Play");
    EXPECT_EQ(play["name"], "Play");
    EXPECT_EQ(play["tag"], "Untagged");
    EXPECT_EQ(play["active"], true);
    EXPECT_EQ(play["visible"], true);
    EXPECT_EQ(play["interactable"], true);
    // The order is that of adding: RectTransform comes with CreateUI, then the Image and the
    // Button.
    EXPECT_EQ(play["components"], (json{"RectTransform", "Image", "Button"}));
    // `label` on a button is the text of its child; `text` is kept for objects that have a Text
    // widget themselves.
    EXPECT_EQ(play["label"], "Play");
    EXPECT_FALSE(play.contains("text")) << "the button itself has no text widget";
    // Canvas y 800..1000 from the bottom is 920..1120 from the top.
    EXPECT_EQ(play["rect"], (json{340, 920, 400, 200}));

    const json& label = a["objects"][1];
    EXPECT_EQ(label["path"], "/Canvas/Panel/Play/Label");
    EXPECT_EQ(label["text"], "Play");
    EXPECT_FALSE(label.contains("interactable")) << "only buttons say whether they are interactable";

    // Without a path the answer covers the whole world, so 3D objects such as the camera and the
    // crate are in it next to the interface.
    json all = Send(R"({"cmd":"tree"})");
    EXPECT_NE(Named(all["objects"], "/Camera"), nullptr);
    const json* crate = Named(all["objects"], "/Crate");
    ASSERT_NE(crate, nullptr);
    // An object made with Create has a Transform where one made with CreateUI has a RectTransform.
    EXPECT_EQ(crate->at("components"), (json{"Transform", "BoxCollider", "PressCounter"}));
    ExpectError(R"({"cmd":"tree","path":"/Canvas/Nope"})", "no object at '/Canvas/Nope'");
}

TEST_F(DriverTest, FindMatchesByNameVisibleTextComponentOrTag) {
    LoadLobby();
    // Keeps just the paths, in the order of the answer, so the lists below also pin that order:
    // down the tree, siblings as they were created.
    auto paths = [&](const std::string& request) {
        std::vector<std::string> out;
        json answer = Send(request);
        for (const json& o : answer["objects"]) out.push_back(o["path"]);
        return out;
    };
    using P = std::vector<std::string>;
    EXPECT_EQ(paths(R"({"cmd":"find","name":"Options"})"), (P{"/Canvas/Panel/Options"}));
    // A search by text answers the object that holds the words, here the label; a tap by the same
    // text goes to the button above it.
    EXPECT_EQ(paths(R"({"cmd":"find","text":"Close"})"), (P{"/Canvas/Popup/Close/Label"}))
        << "tags are not text";
    // The text is compared without its rich-text tags, so the marked-up form finds nothing.
    EXPECT_EQ(paths(R"({"cmd":"find","text":"<b>Close</b>"})"), P{});
    EXPECT_EQ(paths(R"({"cmd":"find","text":"Clo"})"), P{}) << "text matches exactly";
    EXPECT_EQ(paths(R"({"cmd":"find","tag":"Popup"})"), (P{"/Canvas/Popup"}));
    // Hidden is in the list although it is inactive: `find` looks at all objects, while a tap by
    // text considers only active buttons.
    EXPECT_EQ(paths(R"({"cmd":"find","component":"Button"})"),
              (P{"/Canvas/Panel/Play", "/Canvas/Panel/Shop", "/Canvas/Panel/Hidden", "/Canvas/Panel/Options",
                 "/Canvas/Panel/Ghost", "/Canvas/Popup/Close"}));
    EXPECT_EQ(paths(R"({"cmd":"find","component":"BoxCollider"})"), (P{"/Crate"}));

    json hidden = Send(R"({"cmd":"find","name":"Hidden"})")["objects"][0];
    EXPECT_EQ(hidden["active"], false) << "inactive objects are found and say so";
    EXPECT_EQ(hidden["visible"], false);
    EXPECT_EQ(Send(R"({"cmd":"find","name":"Shop"})")["objects"][0]["interactable"], false);
}

TEST_F(DriverTest, AVisibleButtonSaysWhetherATapWouldReachIt) {
    LoadLobby();
    // Gives null when the key is missing, so a single comparison tells apart true, false and a
    // button that says nothing.
    auto reachable = [&](const char* name) {
        json o = Send(json{{"cmd", "find"}, {"name", name}}.dump())["objects"][0];
        return o.contains("reachable") ? o["reachable"] : json(nullptr);
    };
    EXPECT_EQ(reachable("Play"), true);
    EXPECT_EQ(reachable("Close"), true) << "the popup's own button";
    EXPECT_EQ(reachable("Options"), false) << "under the popup";
    EXPECT_EQ(reachable("Hidden"), nullptr) << "only visible buttons say";
}

// --- tapping ---

TEST_F(DriverTest, TapByTextPressesAndReleasesTheButtonOnce) {
    // Frame 1 went to LoadLobby; the press takes frame 2 and the release frame 3.
    LoadLobby();
    json a = Send(R"({"cmd":"tap","text":"Play"})");
    ASSERT_EQ(a["ok"], true) << a;
    EXPECT_EQ(clicks.play, 1);
    EXPECT_EQ(a["frame"], 3) << "down in one frame, up in the next";
    EXPECT_EQ(a["path"], "/Canvas/Panel/Play");
    // The middle of the button: x is 340 + 200 = 540, and y is 800 + 100 = 900 from the bottom,
    // which is 1920 - 900 = 1020 from the top.
    EXPECT_EQ(a["point"], (json{540, 1020}));

    EXPECT_EQ(Send(R"({"cmd":"tap","text":"Close"})")["path"], "/Canvas/Popup/Close")
        << "visible text, no tags";
    EXPECT_EQ(clicks.close, 1);
    // The label has no Button of its own, so the tap has to go up to the parent that has one.
    EXPECT_EQ(Send(R"({"cmd":"tap","path":"/Canvas/Panel/Play/Label"})")["ok"], true)
        << "a label taps its button";
    EXPECT_EQ(clicks.play, 2);
}

TEST_F(DriverTest, AClearTapAreaIsTappedThroughItsVisibleLabel) {
    LoadLobby();
    // A clear tap area seen only through its words (a "tap to continue" control).
    GameObject* overlay = GameObject::CreateUI("Overlay");
    overlay->rectTransform()->Stretch();
    // A second canvas with a higher sorting order, so the tap area lies above the whole lobby and
    // the panel does not take its presses.
    overlay->AddComponent<Canvas>().sortingOrder = 5;
    // Alpha 0 makes the image invisible but leaves it a raycast target, so presses still land on
    // it.
    LabelledButton("TapArea", overlay, {0, 0, 1080, 150}, "Tap anywhere", clicks.tapArea)
        .GetComponent<Image>()
        ->color.a = 0;
    EXPECT_EQ(Send(R"({"cmd":"tap","path":"/Overlay/TapArea"})")["ok"], false)
        << "the area itself is not seen";
    // By text, the visible label stands in for the clear area, and the answer names the button
    // that the press went to.
    json a = Send(R"({"cmd":"tap","text":"Tap anywhere"})");
    ASSERT_EQ(a["ok"], true) << a.dump();
    EXPECT_EQ(a["path"], "/Overlay/TapArea");
    EXPECT_EQ(clicks.tapArea, 1);
}

TEST_F(DriverTest, TapRefusesWhatAPersonCouldNotPressAndRunsNoFrame) {
    LoadLobby();
    // Text and path refuse the hidden button in different words: the text search passes over
    // inactive buttons, while a path still finds the object and can say what is wrong with it.
    // Ghost's point is the middle of its rectangle, (40 + 100, 40 + 50) = (140, 90) from the
    // bottom, so 1920 - 90 = 1830 from the top.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"cmd":"tap","text":"Options"})", "covered by '/Canvas/Popup'"},
        {R"({"cmd":"tap","path":"/Canvas/Panel/Options"})", "covered by '/Canvas/Popup'"},
        {R"({"cmd":"tap","text":"Shop"})", "not interactable"},
        {R"({"cmd":"tap","path":"/Canvas/Panel/Shop"})", "not interactable"},
        {R"({"cmd":"tap","text":"Secret"})", "no active button reads \"Secret\""},
        {R"({"cmd":"tap","path":"/Canvas/Panel/Hidden"})", "not active"},
        {R"({"cmd":"tap","text":"Nothing"})", "no active button reads"},
        {R"({"cmd":"tap","path":"/Canvas/Panel/Nope"})", "no object at"},
        {R"({"cmd":"tap","path":"/Camera"})", "neither a screen rectangle nor an enabled collider"},
        {R"({"cmd":"tap","text":"Ghost"})", "takes no presses at (140, 1830); they reach '/Canvas/Panel'"},
    };
    for (auto [line, fragment] : cases) ExpectError(line, fragment);
    EXPECT_EQ(clicks.options + clicks.shop + clicks.hidden + clicks.ghost, 0);
    // Still the frame of LoadLobby: a tap is judged before it queues any input or runs its two
    // frames.
    EXPECT_EQ(engine.clock().frameCount(), 1u);
}

TEST_F(DriverTest, TapByTextPicksTheReachableButtonAndRefusesAnAmbiguousOne) {
    LoadLobby();
    GameObject* popup = engine.world().Find("/Canvas/Popup");
    int popupPlay = 0;
    // The rectangle is relative to the popup, whose bottom is at 1200, so on the canvas this
    // button starts at (100, 1250) and leaves Close uncovered.
    LabelledButton("PlayAgain", popup, {100, 50, 300, 100}, "Options", popupPlay);
    EXPECT_EQ(Send(R"({"cmd":"tap","text":"Options"})")["path"], "/Canvas/Popup/PlayAgain")
        << "the panel's Options button lies under the popup";
    EXPECT_EQ(popupPlay, 1);

    int second = 0;
    LabelledButton("PlayToo", popup, {500, 50, 300, 100}, "Options", second);
    // Three active buttons now read "Options", but the answer counts 2, because the one under the
    // popup cannot be reached and does not compete. With two left the tap picks neither, so the
    // total stays at 1.
    ExpectError(R"({"cmd":"tap","text":"Options"})", "2 buttons read \"Options\"");
    EXPECT_EQ(popupPlay + second, 1);
}

TEST_F(DriverTest, TapOnA3DObjectPressesItsColliderUnlessTheInterfaceCoversIt) {
    LoadLobby();
    auto* counter = engine.world().Find("/Crate")->GetComponent<PressCounter>();
    // The interface is asked before the 3D scene: the panel fills the screen and takes the press,
    // though the crate lies in the camera's view.
    ExpectError(R"({"cmd":"tap","path":"/Crate"})", "covered by '/Canvas/Panel'");
    EXPECT_EQ(counter->presses, 0);

    // With the canvas off, nothing lies between the pointer and the scene, and the press goes to
    // the collider under it.
    engine.world().Find("/Canvas")->SetActive(false);
    json a = Send(R"({"cmd":"tap","path":"/Crate"})");
    ASSERT_EQ(a["ok"], true) << a;
    EXPECT_EQ(counter->presses, 1);
    // 960 is half the screen height of 1920, and y in answers grows downwards.
    EXPECT_GT(a["point"][1].get<double>(), 960) << "the crate sits below the centre of the view";
}

// --- input ---

TEST_F(DriverTest, PointerAndKeyQueueInputInScreenPixelsWithoutStepping) {
    LoadLobby();
    // `pending` counts the input that waits for a frame. Nothing reaches the engine until the step
    // below, which takes in the pointer and the key together.
    EXPECT_EQ(Send(R"({"cmd":"pointer","phase":"down","x":100,"y":200})"),
              (json{{"ok", true}, {"pending", 1}}));
    EXPECT_EQ(Send(R"({"cmd":"key","key":"escape"})")["ok"], true);
    EXPECT_EQ(engine.clock().frameCount(), 1u);
    Send(R"({"cmd":"step"})");
    EXPECT_TRUE(engine.input().pointerDown());
    // Requests count y from the top and the engine counts it from the bottom: 1920 - 200 = 1720.
    EXPECT_EQ(engine.input().pointerPosition(), (Vec2{100, 1720}));
    EXPECT_TRUE(engine.input().KeyDown(Key::Escape));
    const std::pair<const char*, Key> keys[] = {
        {"space", Key::Space},       {"enter", Key::Enter}, {"1", Key::Digit1},
        {"2", Key::Digit2},          {"h", Key::H},         {"up", Key::Up},
        {"down", Key::Down},         {"back", Key::Back},   {"f12", Key::F12},
        {"left", Key::Left},         {"right", Key::Right}, {"tab", Key::Tab},
        {"shift+tab", Key::ShiftTab}};
    for (auto [name, key] : keys) {
        EXPECT_EQ(Send(json{{"cmd", "key"}, {"key", name}}.dump())["ok"], true) << name;
        // One step for each key, so that each is checked in the very frame that takes it in.
        Send(R"({"cmd":"step"})");
        EXPECT_TRUE(engine.input().KeyDown(key)) << name;
    }
}

TEST_F(DriverTest, FocusHoldsTheClockUntilItComesBack) {
    LoadLobby();
    EXPECT_EQ(Send(R"({"cmd":"focus","focused":false})"), (json{{"ok", true}, {"paused", true}}));
    // The time is read after one step and compared after another 30 frames, so the check holds
    // even if the clock stops only within the first of them.
    const json held = Send(R"({"cmd":"step","frames":30})");
    EXPECT_EQ(Send(R"({"cmd":"step","frames":30})")["time"], held["time"]);
    EXPECT_EQ(Send(R"({"cmd":"focus","focused":true})")["paused"], false);
    // The same 30 frames must move the time again once the focus is back.
    EXPECT_GT(Send(R"({"cmd":"step","frames":30})")["time"].get<double>(), held["time"].get<double>());
}

// --- prefs ---

TEST_F(DriverTest, PrefsRoundTripIntsFloatsAndStringsWithTheirJsonTypes) {
    // No scene is loaded and no frame run in this test: the prefs commands work on the store
    // directly.
    EXPECT_EQ(Send(R"({"cmd":"set_pref","key":"levelIndex","int":3})"),
              (json{{"ok", true}, {"key", "levelIndex"}, {"value", 3}}));
    Send(R"({"cmd":"set_pref","key":"volume","float":0.1})");
    Send(R"({"cmd":"set_pref","key":"name","string":"Jüri \"J\" 判事"})");
    // The lowest value of a 32-bit integer, which must pass unchanged; the first value above the
    // range is refused in the next test.
    Send(R"({"cmd":"set_pref","key":"big","int":-2147483648})");

    json p = Send(R"({"cmd":"prefs"})")["prefs"];
    // Comparing values alone would let 3 and 3.0 pass as equal, so the JSON types are checked on
    // their own.
    EXPECT_TRUE(p["levelIndex"].is_number_integer());
    EXPECT_EQ(p["levelIndex"], 3);
    EXPECT_TRUE(p["volume"].is_number_float());
    EXPECT_EQ(p["volume"].get<double>(), 0.1) << "the float reads back as written, not 0.10000000149";
    EXPECT_EQ(p["name"], "Jüri \"J\" 判事");
    EXPECT_EQ(p["big"], -2147483648);
    EXPECT_EQ(prefs->GetFloat("volume"), 0.1f) << "written to the store itself";

    EXPECT_EQ(Send(R"({"cmd":"delete_pref","key":"levelIndex"})")["existed"], true);
    // Deleting a key that is no longer there is answered with `existed` false, so a client can
    // tell the two apart.
    EXPECT_EQ(Send(R"({"cmd":"delete_pref","key":"levelIndex"})")["existed"], false);
    EXPECT_FALSE(Send(R"({"cmd":"prefs"})")["prefs"].contains("levelIndex"));
}

TEST_F(DriverTest, BadSetPrefChangesNothing) {
    // The key starts at 1 and the last check compares the whole store, so a refused request may
    // neither change this value nor add another key.
    Send(R"({"cmd":"set_pref","key":"k","int":1})");
    // 2147483648 is one more than the largest 32-bit integer, and 1e300 fits a double but not a
    // float.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"cmd":"set_pref","key":"k","int":2.5})", "'int' must be an integer"},
        {R"({"cmd":"set_pref","key":"k","int":2147483648})", "fit in 32 bits"},
        {R"({"cmd":"set_pref","key":"k","float":"x"})", "'float' must be a number"},
        {R"({"cmd":"set_pref","key":"k","float":1e300})", "out of range"},
        {R"({"cmd":"set_pref","key":"k","int":2,"string":"2"})", "exactly one of"},
        {R"({"cmd":"set_pref","key":"k"})", "exactly one of"},
        {R"({"cmd":"set_pref","int":2})", "'key' is required"},
        {R"({"cmd":"set_pref","key":"","int":2})", "'key' is required"},
        {R"({"cmd":"delete_pref","key":5})", "'key' must be a string"},
    };
    for (auto [line, fragment] : cases) ExpectError(line, fragment);
    EXPECT_EQ(Send(R"({"cmd":"prefs"})")["prefs"], (json{{"k", 1}}));
}

// --- sdk ---

TEST_F(DriverTest, EventsAndLogAnswerWhatWasRecordedSinceAnIndex) {
    LoadLobby();
    engine.analytics().LogEvent("first", {{"n", 1}});
    engine.analytics().MissionStarted(3, {{"missionType", "levels"}});
    // Events are numbered from 0 and `since` is inclusive, so 1 skips "first" and begins with the
    // mission event. Without `since` the answer holds both.
    json events = Send(R"({"cmd":"events","since":1})")["events"];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["index"], 1);
    EXPECT_EQ(events[0]["name"], "missionStarted");
    // The mission number passed on its own joins the given parameters as `missionId`.
    EXPECT_EQ(events[0]["params"], (json{{"missionId", 3}, {"missionType", "levels"}}));
    EXPECT_EQ(events[0]["frame"], 1);
    EXPECT_EQ(Send(R"({"cmd":"events"})")["events"].size(), 2u);

    // The log is static and may already hold lines, so the test takes the index that the next line
    // will get and asks from there.
    uint64_t since = Log::NextIndex();
    Log::Warn("Crate {} is heavy", 7);
    json lines = SendJson(json{{"cmd", "log"}, {"since", since}})["lines"];
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["index"], since);
    EXPECT_EQ(lines[0]["level"], "warning");
    EXPECT_EQ(lines[0]["text"], "Crate 7 is heavy");
    EXPECT_EQ(lines[0]["frame"], 1);
}

TEST_F(DriverTest, AdsSetsTheHouseNetworksQaSettingsAndCountsShownAdsByPlacement) {
    // A cast to a reference throws when the type is wrong, so the test ends here if the engine's
    // ads are not HouseAds.
    auto& ads = dynamic_cast<HouseAds&>(engine.ads());
    json a =
        Send(R"({"cmd":"ads","rewarded_ready":false,"rewarded_outcome":"closed","interstitials":false})");
    EXPECT_EQ(a, (json{{"ok", true},
                       {"rewarded_ready", false},
                       {"rewarded_outcome", "closed"},
                       {"interstitials", false},
                       {"open", nullptr},
                       {"shown", json::object()}}));
    EXPECT_FALSE(ads.IsRewardedVideoReady("any"));
    EXPECT_FALSE(ads.interstitialsEnabled());

    // The first argument is valid and the second is not. All of them must be checked before the
    // first is applied; otherwise the rewarded ad would be ready after a refused request.
    ExpectError(R"({"cmd":"ads","rewarded_ready":true,"rewarded_outcome":"maybe"})",
                "'rewarded_outcome' must be");
    EXPECT_FALSE(ads.IsRewardedVideoReady("any")) << "a refused request changes nothing";

    // Null takes back the outcome "closed" that was set above.
    a = Send(R"({"cmd":"ads","rewarded_ready":true,"rewarded_outcome":null,"interstitials":true})");
    EXPECT_EQ(a["rewarded_outcome"], nullptr);
    // No frame runs after this call, so the ad is still open when the next answer is made.
    ads.ShowInterstitial("level_end", [] {});
    a = Send(R"({"cmd":"ads"})");
    EXPECT_EQ(a["open"], "interstitial");
    // Shown ads are counted by kind and then by placement, so one placement name can be counted
    // apart for each kind.
    EXPECT_EQ(a["shown"], (json{{"interstitial", {{"level_end", 1}}}}));
}

TEST_F(DriverTest, ScreenshotWithoutARendererSaysRenderingIsOff) {
    // The fixture's driver was given no provider, so the request is refused with a hint at the
    // option that turns rendering on.
    EXPECT_EQ(Send(R"({"cmd":"screenshot","file":"shot.png"})"),
              (json{{"ok", false}, {"error", "rendering is off (start with --offscreen)"}}));
}

// Records what it was asked to write; writes nothing.
class RecordingScreenshots : public driver::ScreenshotProvider {
public:
    std::vector<std::filesystem::path> asked;
    // Reports success and leaves the error text alone, so a request that gets this far is answered
    // with ok.
    bool Capture(const std::filesystem::path& file, std::string&) override {
        asked.push_back(file);
        return true;
    }
};

TEST_F(DriverTest, ScreenshotRefusesControlCharactersAndTheSaveFoldersOwnFiles) {
    RecordingScreenshots shots;
    // The analytics file goes into the folder of the prefs, which makes it one of the files that a
    // screenshot must not overwrite.
    engine.SetAnalytics(std::make_unique<JsonlAnalytics>(prefs.dir().path()));
    // A second driver on the same engine, this one with a provider. It keeps a pointer to `shots`,
    // which is therefore declared first.
    driver::Driver withShots{engine, {&*prefs, &shots}};
    const std::string save = prefs->File().string();
    const std::string folder = prefs.dir().path().string();
    // The name with "-wal" is the write-ahead log that SQLite keeps beside its database. The path
    // with "/../" leaves the folder and enters it again, so it names the same prefs file in
    // another spelling; comparing the text of paths would miss it. The explicit length of 12 keeps
    // the part after the NUL.
    const std::pair<std::string, const char*> refused[] = {
        {std::string("/tmp/a\0b.png", 12), "control character"},
        {"/tmp/a\nb.png", "control character"},
        {"/tmp/\x1b[31mred.png", "control character"},
        {"/tmp/del\x7f.png", "control character"},
        {save, "the saved progress"},
        {save + "-wal", "the saved progress"},
        {folder + "/../" + prefs.dir().path().filename().string() + "/prefs.sqlite3", "the saved progress"},
        {folder + "/analytics.jsonl", "the saved progress"},
    };
    for (const auto& [file, fragment] : refused) {
        // Writing the request with dump() escapes the control characters, so the line is valid
        // JSON and it is the file name that gets refused, not the request.
        json a = json::parse(withShots.HandleLine(json{{"cmd", "screenshot"}, {"file", file}}.dump()));
        EXPECT_EQ(a["ok"], false) << file;
        EXPECT_NE(a.value("error", "").find(fragment), std::string::npos) << file << ": " << a.dump();
    }
    EXPECT_TRUE(shots.asked.empty()) << "nothing refused reached the renderer";

    // The folder itself is not off limits: a name in it that is none of the game's own files goes
    // through, here even in a subfolder.
    const std::string fine = folder + "/shots/lobby.png";
    json a = json::parse(withShots.HandleLine(json{{"cmd", "screenshot"}, {"file", fine}}.dump()));
    EXPECT_EQ(a, (json{{"ok", true}, {"file", fine}}));
    ASSERT_EQ(shots.asked.size(), 1u);
    EXPECT_EQ(shots.asked[0], fine);
}

// --- run loop ---

TEST_F(DriverTest, RunAnswersEveryLineUntilQuitAndReadsNoFurther) {
    // The bad line is answered and the loop goes on. The step after `quit` has to stay unread, so
    // there are three answers and one frame.
    std::istringstream in("{\"cmd\":\"step\"}\nnope\r\n{\"cmd\":\"quit\"}\n{\"cmd\":\"step\"}\n");
    std::ostringstream out;
    driver.Run(in, out);
    // The text is compared exactly, which fixes the order of the keys and the full digits of 1/60
    // as well.
    EXPECT_EQ(out.str(),
              "{\"ok\":true,\"frame\":1,\"time\":0.016666666666666666,\"realTime\":0.016666666666666666}\n"
              "{\"ok\":false,\"error\":\"not valid JSON\"}\n"
              "{\"ok\":true}\n");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(engine.clock().frameCount(), 1u);
}

TEST_F(DriverTest, RunEndsAtEndOfInput) {
    // The last line counts as a request even without a line break, and its answer still ends in
    // one.
    std::istringstream in("{\"cmd\":\"step\",\"frames\":2}");  // no final newline
    std::ostringstream out;
    driver.Run(in, out);
    EXPECT_EQ(engine.clock().frameCount(), 2u);
    std::string answers = out.str();
    EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 1);
}

TEST_F(DriverTest, GameQuittingDuringAStepEndsTheRunAtThatFrame) {
    LoadLobby();
    GameObject::Create("Quitter")->AddComponent<QuitAtFrame>().frame = 5;
    // Frame 1 loaded the lobby, so this step runs frames 2 to 5 and leaves out the rest of its
    // 100. The answer carries `quit` so that the client knows why it was cut short.
    json a = Send(R"({"cmd":"step","frames":100})");
    EXPECT_EQ(a["frame"], 5);
    EXPECT_EQ(a["quit"], true);
    EXPECT_TRUE(driver.finished());
}

// A loop with frames of its own (the window): lines are answered as they come, `step` and `tap`
// run the loop's frames, and the run is over at `quit` or once the input ended.
TEST_F(DriverTest, ServingALoopRunsItsFramesAndEndsAtQuitOrWithTheInput) {
    LoadLobby();
    int loopFrames = 0;
    // Takes the place of the driver's own stepping and is called once for each frame a command
    // needs. It has to advance the engine by one frame, or `step` and `tap` would wait on frames
    // that never ran.
    driver.SetFrameRunner([&] {
        ++loopFrames;
        engine.Step(1);
    });
    // The round with `quit` comes last, because both rounds share one driver and a quit finishes
    // it.
    for (const bool byQuit : {false, true}) {
        SCOPED_TRACE(byQuit ? "quit" : "end of input");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        driver::LineQueue lines(fds[0]);
        // `scene` stands last in both rounds. After a quit it must stay unread, so each round
        // gives three answers: step and tap, and then either quit or scene.
        const std::string requests = std::string(R"({"cmd":"step","frames":3})") + "\n" +
                                     R"({"cmd":"tap","text":"Play"})" + "\n" +
                                     (byQuit ? R"({"cmd":"quit"})"
                                               "\n"
                                             : "") +
                                     R"({"cmd":"scene"})" + "\n";
        // The requests are far smaller than a pipe's buffer, so this write cannot block while
        // nobody is reading.
        ASSERT_EQ(write(fds[1], requests.data(), requests.size()), ssize_t(requests.size()));
        std::ostringstream out;
        const int framesBefore = loopFrames;
        // With the input still open, serving ends only at this deadline. It leaves time for the
        // lines to arrive through the pipe and be answered.
        const auto soon = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        const bool goesOn = driver.ServeUntil(lines, out, soon);
        // Closing the write end is what ends the input. It happens after the first call returns,
        // so that call still saw an open pipe.
        close(fds[1]);
        const std::string answers = out.str();
        EXPECT_EQ(loopFrames - framesBefore, 5) << "3 steps, a press and a release";
        EXPECT_NE(answers.find("\"path\":\"/Canvas/Panel/Play\""), std::string::npos) << answers;
        if (byQuit) {
            EXPECT_FALSE(goesOn);
            EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 3) << "nothing read after quit";
        } else {
            EXPECT_TRUE(goesOn) << "the input is still open";
            EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 3);
            // The five seconds are just an upper bound for the wait: false means the run is over,
            // here because the closed pipe has nothing more to give.
            EXPECT_FALSE(
                driver.ServeUntil(lines, out, std::chrono::steady_clock::now() + std::chrono::seconds(5)))
                << "the input ended";
        }
    }
    // One tap in each round, and each clicked the button once.
    EXPECT_EQ(clicks.play, 2);
}

}  // namespace
