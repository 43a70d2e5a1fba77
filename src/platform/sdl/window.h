// Window: the game in a portrait window. It runs the engine's frame loop on the monotonic
// clock at the engine's target frame rate, draws each frame into the letterboxed reference
// canvas, plays the audio models through SDL_mixer, and turns mouse, touch and keys into the
// engine's input (primary pointer in canvas coordinates; Escape, Backspace and the Android back
// key). Closing the window asks the game to quit; the loop ends after that frame.
//
// With `offscreen` it uses SDL's offscreen video driver and the software renderer: nothing is
// shown, everything else is the same (tests and machines without a display).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/driver/screenshot_provider.h"
#include "platform/input/input.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/pixel_image.h"
#include "platform/sdl/render_settings.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

struct WindowOptions {
    int width = 540, height = 960;  // window size in screen points
    bool fullscreen = false;
    bool offscreen = false;
    bool audio = true;  // false: no audio device is opened
    std::string title = "Verdict";
    std::optional<int64_t> maxFrames;  // stop after this many frames (none: until quit)
    RenderSettings render;
};

struct WindowStats {
    uint64_t frames = 0;
    double seconds = 0;       // real time the loop ran
    uint64_t lateFrames = 0;  // took longer than 1.5 frame times
    double worstFrameMs = 0;
    double averageDrawMs = 0;  // drawing only
    uint64_t stillFrames = 0;  // drawn over the kept still part of the scene
};

class Window : public driver::ScreenshotProvider {
public:
    // Throws SdlError (a std::runtime_error) when no window or renderer can be made.
    explicit Window(WindowOptions options);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Called between two frames with the time the next one is due; it may work until then (the
    // driver answers lines there) and returns false to end the loop.
    using BetweenFrames = std::function<bool(std::chrono::steady_clock::time_point nextFrame)>;
    // The loop: until the game quits, the window closes, maxFrames ran or `between` says so.
    // Without `between` the loop sleeps to each frame's time. Returns the frames run.
    uint64_t Run(Engine& engine, const BetweenFrames& between = {});
    // One pass of the loop at its time: waits for the frame's boundary, then runs Frame with the
    // real time since the last one. Run calls it; so may code that runs inside `between` and
    // needs frames to pass (the driver's `step`).
    void PacedFrame(Engine& engine);
    // One pass of the loop: events in, one engine frame of realDelta seconds, draw, present,
    // audio. (PacedFrame calls it with the measured time; tests call it with fixed steps.)
    void Frame(Engine& engine, double realDelta);

    // The canvas part of the window's frame, drawn afresh from the models as they stand.
    PixelImage Pixels();
    // A PNG of the reference canvas at its full 1080 x 1920 (the driver's coordinates), drawn
    // from the models as they stand.
    bool Capture(const std::filesystem::path& file, std::string& error) override;

    // Puts events into SDL's queue the way the system would (window points), for tests: the next
    // Frame reads them like any other.
    enum class Simulated { MouseDown, MouseMove, MouseUp, FingerDown, FingerMove, FingerUp };
    void Simulate(Simulated kind, Vec2 windowPoint);
    void SimulateKey(Key key);
    // A change of the window as the system reports it.
    enum class WindowChange { FocusLost, FocusGained, Minimised, Restored };
    void SimulateWindowChange(WindowChange change);

    Letterbox letterbox() const;
    const WindowStats& stats() const;
    bool audioActive() const;
    std::string rendererName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
