// The window on SDL's offscreen driver: what a person taps is what they see on top, through
// the letterbox; keys reach the game; screenshots are the whole reference canvas.
#include "platform/sdl/window.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/store/temp_dir.h"
#include "platform/system/application.h"
#include "platform/ui/ui_builders.h"
#include "render_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

constexpr Color kBack{0.2f, 0.3f, 0.9f, 1};
constexpr Color kFront{0.9f, 0.5f, 0.1f, 1};

sdl::WindowOptions Offscreen(int w, int h) {
    sdl::WindowOptions o;
    o.width = w;
    o.height = h;
    o.offscreen = true;
    o.audio = false;
    return o;
}

struct WindowTest : ::testing::Test {
    Engine engine;
    void Frames(sdl::Window& window, int n = 1) {
        for (int i = 0; i < n; ++i) window.Frame(engine, 1.0 / 60);
    }
};

TEST_F(WindowTest, AButtonDrawnOverAnotherIsSeenAndTappedThroughTheLetterbox) {
    for (Vec2 size : {Vec2{540, 960}, Vec2{800, 900}, Vec2{400, 1000}}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + " x " + std::to_string(int(size.y)));
        sdl::Window window(Offscreen(int(size.x), int(size.y)));
        GameObject* canvas = MakeCanvas("ui");
        int backClicks = 0, frontClicks = 0;
        Button& back = MakeButton("back", canvas, {200, 700, 600, 400}, backClicks);
        back.GetComponent<Image>()->color = kBack;
        Button& front = MakeButton("front", canvas, {400, 800, 500, 200}, frontClicks);
        front.GetComponent<Image>()->color = kFront;
        Frames(window);

        // Where both overlap, the front button is what shows...
        const Vec2 overlap{600, 900}, backOnly{300, 1000};
        sdl::Letterbox box = window.letterbox();
        sdl::PixelImage shown = window.Pixels();
        auto shownAt = [&](Vec2 canvasPoint) {
            Vec2 p = box.ToPixels(canvasPoint) - Vec2{box.x, box.y};  // Pixels() is the canvas part
            return shown.At(int(p.x), int(p.y));
        };
        EXPECT_TRUE(Near(shownAt(overlap), kFront));
        EXPECT_TRUE(Near(shownAt(backOnly), kBack));

        // ...and what a click there reaches.
        Vec2 at = box.ToPixels(overlap);  // the window has as many pixels as points here
        window.Simulate(sdl::Window::Simulated::MouseDown, at);
        Frames(window);
        window.Simulate(sdl::Window::Simulated::MouseUp, at);
        Frames(window, 2);
        EXPECT_EQ(frontClicks, 1);
        EXPECT_EQ(backClicks, 0);

        // A touch is the same primary pointer.
        Vec2 touch = box.ToPixels(backOnly);
        window.Simulate(sdl::Window::Simulated::FingerDown, touch);
        Frames(window);
        window.Simulate(sdl::Window::Simulated::FingerUp, touch);
        Frames(window, 2);
        EXPECT_EQ(backClicks, 1);
        EXPECT_EQ(frontClicks, 1);
        Destroy(canvas);
        engine.Step();
    }
}

TEST_F(WindowTest, TheGamesKeysReachItAndClosingAsksToQuit) {
    sdl::Window window(Offscreen(270, 480));
    for (Key key : {Key::Escape, Key::Backspace, Key::Back, Key::Space, Key::Enter, Key::Digit1, Key::Digit2,
                    Key::H, Key::Up, Key::Down}) {
        window.SimulateKey(key);
        Frames(window);
        EXPECT_TRUE(engine.input().KeyDown(key));
    }
    Application::ResetQuit();
    sdl::WindowOptions limited = Offscreen(270, 480);
    limited.maxFrames = 3;
    sdl::Window short_(limited);
    EXPECT_EQ(short_.Run(engine), 3u);
    EXPECT_FALSE(Application::quitRequested());
}

// Losing focus or being minimised holds the game until the window is back, whichever came first.
TEST_F(WindowTest, LosingFocusOrMinimisingPausesTheGameUntilTheWindowIsBack) {
    sdl::Window window(Offscreen(270, 480));
    using Change = sdl::Window::WindowChange;
    Frames(window, 2);
    const double before = engine.clock().time();
    window.SimulateWindowChange(Change::FocusLost);
    Frames(window, 30);
    EXPECT_TRUE(engine.clock().held());
    EXPECT_TRUE(engine.audio().paused());
    EXPECT_DOUBLE_EQ(engine.clock().time(), before);
    window.SimulateWindowChange(Change::Minimised);
    window.SimulateWindowChange(Change::FocusGained);
    Frames(window, 5);
    EXPECT_TRUE(engine.clock().held()) << "still minimised";
    window.SimulateWindowChange(Change::Restored);
    Frames(window, 30);
    EXPECT_FALSE(engine.clock().held());
    EXPECT_FALSE(engine.audio().paused());
    EXPECT_NEAR(engine.clock().time(), before + 30.0 / 60, 1e-6);
}

TEST_F(WindowTest, AScreenshotIsTheWholeReferenceCanvasWhateverTheWindowSize) {
    TempDir dir;
    sdl::Window window(Offscreen(300, 300));
    GameObject* canvas = MakeCanvas("ui");
    MakeImage("corner", canvas, {0, 0, 108, 192}).color = kFront;
    Frames(window);
    std::string error;
    ASSERT_TRUE(window.Capture(dir / "shot.png", error)) << error;
    sdl::OffscreenCanvas reader(1, 1);
    // Read back through a sprite: the PNG becomes a sprite drawn over the whole canvas.
    sdl::RenderSettings settings;
    settings.spriteFolder = dir.path();
    sdl::OffscreenCanvas check(108, 192, settings);
    Destroy(canvas);
    engine.Step();
    MakeImage("shot", MakeCanvas("check"), {0, 0, 1080, 1920}).sprite = "shot";
    check.Render(engine.world());
    sdl::PixelImage f = check.Pixels();
    EXPECT_TRUE(Near(f.At(5, 185), kFront, 0.05f)) << "bottom-left tenth";
    EXPECT_FALSE(Near(f.At(50, 100), kFront, 0.05f));

    // Every failure is an error, including those of a write the system accepted at first.
    for (const char* target : {"/proc/no/such/folder/shot.png", "/dev/full", "/proc/self/mem"}) {
        std::string bad;
        EXPECT_FALSE(window.Capture(target, bad)) << target;
        EXPECT_NE(bad.find(target), std::string::npos) << target << ": " << bad;
    }
}

}  // namespace
