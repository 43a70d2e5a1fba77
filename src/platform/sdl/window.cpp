// Sections: creation · events to input · the loop · reading the frame back
#include "platform/sdl/window.h"

#include <SDL.h>

#include <chrono>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/sdl_error.h"
#include "platform/sdl/sdl_use.h"
#include "platform/system/application.h"

namespace engine::sdl {

// The state behind a Window and the parts that talk to SDL. Frame feeds each polled event to
// Forward, which turns it into queued input or a change of focus; ReadCanvas copies the drawn
// picture out. It exists before the constructor's body starts, so when a step there throws, ~Impl
// still releases whatever was made by then.
struct Window::Impl {
    WindowOptions options;
    std::optional<SdlUse> ttf, image, video;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FrameRenderer> frame;
    std::unique_ptr<AudioOutput> audio;
    std::unique_ptr<OffscreenCanvas> reference;  // screenshots at the reference size, made when first asked
    // Meaningful only while fingerDown is true.
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    // Set by a left press that Forward took, so that a release without one can be ignored.
    bool mouseDown = false;
    bool focused = true, minimised = false;  // the window as the system last told
    bool framebufferHintSet = false;         // by this window, undone when it closes
    WindowStats stats;
    // Time spent in FrameRenderer::Draw during Frame, summed over the frames; presenting and its
    // vsync wait are not in it.
    double drawSeconds = 0;
    std::chrono::steady_clock::time_point last, next;  // the last frame's start, the next one's time

    // The order matters: the frame renderer was built on the SDL renderer and goes before it, the
    // renderer goes before its window, and the video part is given up after both. The pointers can
    // be null when construction stopped halfway.
    ~Impl() {
        audio.reset();
        reference.reset();
        frame.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        video.reset();
        if (options.offscreen) {  // the next window in this process chooses its driver afresh
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
            SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        }
        // Hints belong to the process, so one left set would also shape the next window.
        if (framebufferHintSet) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }

    // Turns window points into output pixels, then into canvas units. With a window 800 points
    // wide and an output of 1600 px, x = 100 becomes pixel 200, which the letterbox maps to the
    // canvas. Sizes are asked for at each call, so a resize needs no bookkeeping, and a size of 0
    // is raised to 1 before dividing.
    Vec2 ToCanvas(float windowX, float windowY) const {
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        // HiDPI: the output may have more pixels than the window has points.
        Vec2 px{windowX * float(ow) / float(std::max(1, ww)), windowY * float(oh) / float(std::max(1, wh))};
        return Letterbox::Fit(ow, oh).ToCanvas(px);
    }

    // --- events to input ---

    // The keys the game binds beside the back keys and F12.
    static std::optional<Key> GameKeyOf(SDL_Keycode sym) {
        // The keypad's Enter, 1 and 2 give the same Key as their main-keyboard twins. An unlisted
        // key gives nullopt, which Forward drops.
        switch (sym) {
            case SDLK_SPACE:
                return Key::Space;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                return Key::Enter;
            case SDLK_1:
            case SDLK_KP_1:
                return Key::Digit1;
            case SDLK_2:
            case SDLK_KP_2:
                return Key::Digit2;
            case SDLK_h:
                return Key::H;
            case SDLK_UP:
                return Key::Up;
            case SDLK_DOWN:
                return Key::Down;
            case SDLK_LEFT:
                return Key::Left;
            case SDLK_RIGHT:
                return Key::Right;
            default:
                return std::nullopt;
        }
    }

    // A window without focus, or minimised, holds the game until it is back.
    void FollowWindowState(Uint8 event) {
        // The two flags are kept apart because the system reports them separately: a window that
        // was minimised and lost focus stays on hold after it is restored, until the focus event
        // arrives too.
        switch (event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                minimised = false;
                break;
            default:
                // Moves, resizes and the like change neither flag, so the engine is not told.
                return;
        }
        if (Engine::current) Engine::current->SetFocused(focused && !minimised);
    }

    // Handles one event. Pointer positions are queued in canvas units, and keys are queued on
    // their press alone; a key's release falls through to the default case.
    void Forward(const SDL_Event& e, Input& input) {
        switch (e.type) {
            case SDL_QUIT:
                // Run looks for the request between frames, so the frame under way still finishes.
                Application::Quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also makes mouse events out of touches. The finger cases below already take
                // those touches, so accepting both would queue one tap twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown = true;
                input.QueuePointer(PointerPhase::Down, ToCanvas(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // Moves are queued with or without a button held.
                input.QueuePointer(PointerPhase::Move, ToCanvas(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                // A release counts only after a press taken above; one whose press went elsewhere
                // is dropped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown)
                    break;
                mouseDown = false;
                input.QueuePointer(PointerPhase::Up, ToCanvas(float(e.button.x), float(e.button.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down is the primary pointer until it lifts.
                if (e.type == SDL_FINGERDOWN && !fingerDown) {
                    // From here until this finger lifts, its id decides which finger events count.
                    fingerDown = true;
                    finger = e.tfinger.fingerId;
                } else if (!fingerDown || e.tfinger.fingerId != finger) {
                    // Other fingers are dropped. With finger 3 down, finger 5 is ignored, and it
                    // stays ignored after 3 lifts, until it is put down anew.
                    break;
                }
                // SDL gives finger positions as fractions of the window, while ToCanvas wants
                // window points: 0.5 across 800 points is 400.
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window, &ww, &wh);
                Vec2 at = ToCanvas(e.tfinger.x * float(ww), e.tfinger.y * float(wh));
                PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                     : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                              : PointerPhase::Move;
                // Other fingers have left the switch by now, so this is the primary one lifting,
                // and the next finger down can take its place.
                if (phase == PointerPhase::Up) fingerDown = false;
                input.QueuePointer(phase, at);
                break;
            }
            case SDL_KEYDOWN:
                // A key held down is queued once, not again for each repeat the system sends.
                if (e.key.repeat) break;
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE:
                        input.QueueKey(Key::Escape);
                        break;
                    case SDLK_BACKSPACE:
                        input.QueueKey(Key::Backspace);
                        break;
                    case SDLK_AC_BACK:
                        input.QueueKey(Key::Back);
                        break;
                    case SDLK_F12:
                        input.QueueKey(Key::F12);
                        break;
                    case SDLK_TAB:
                        // Input receives no modifiers, so Tab with either Shift held travels as a
                        // key of its own.
                        input.QueueKey((e.key.keysym.mod & KMOD_SHIFT) ? Key::ShiftTab : Key::Tab);
                        break;
                    default:
                        if (auto key = GameKeyOf(e.key.keysym.sym)) input.QueueKey(*key);
                        break;
                }
                break;
            case SDL_WINDOWEVENT:
                FollowWindowState(e.window.event);
                break;
            default:
                break;
        }
    }

    // --- reading the frame back ---

    PixelImage ReadCanvas() {
        // Just the canvas area is read, without the bars around it. Each pixel is one 32-bit
        // value, hence rows of width * 4 bytes.
        Letterbox box = frame->letterbox();
        SDL_Rect r{int(box.x), int(box.y), box.width, box.height};
        PixelImage out;
        out.width = r.w;
        out.height = r.h;
        out.pixels.resize(size_t(r.w) * size_t(r.h));
        if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), r.w * 4) != 0) {
            Log::Warn("The frame cannot be read back: {}", SDL_GetError());
            // A failed read gives an empty image, not one with partly filled pixels.
            return {};
        }
        // Makes each pixel opaque whatever alpha the renderer left there: 0x00336699 becomes
        // 0xFF336699.
        for (uint32_t& p : out.pixels) p |= 0xFF000000u;
        return out;
    }
};

// --- creation ---

Window::Window(WindowOptions options) : impl_(std::make_unique<Impl>()) {
    // The order of the steps counts: options are stored first because ~Impl reads them, hints are
    // set before the SDL part they steer starts, and the renderer is settled before the frame
    // renderer is built on it.
    Impl& w = *impl_;
    w.options = std::move(options);
    if (w.options.offscreen) {
        // The override priority wins over a video driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // The software renderer draws straight into the window's surface; without this SDL would
        // stand a GL texture in between (and load a GL driver for nothing).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Forward recognises the mouse events made from touches by SDL_TOUCH_MOUSEID and skips them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // With this, Android's back button arrives as the key SDLK_AC_BACK, which Forward queues as
    // Key::Back, instead of being handled by the system.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    w.ttf.emplace(SdlPart::kTtf);
    w.image.emplace(SdlPart::kImage);
    w.video.emplace(SdlPart::kVideo);
    // With no display SDL falls back to its offscreen driver by itself; a person asking for a
    // window would then look at nothing while the game runs, so that counts as no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!w.options.offscreen && driver &&
        (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy"))
        throw SdlError(std::string("no display to open a window on (SDL found only its ") + driver +
                       " driver)");
    // High DPI means the output can have more pixels than the window has points; ToCanvas makes up
    // for the difference.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The desktop kind of full screen keeps the display's current mode instead of switching it.
    if (w.options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (w.options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    w.window = SDL_CreateWindow(w.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, w.options.width), std::max(1, w.options.height), flags);
    if (!w.window) throw SdlError(SdlErrorText("window"));
    if (!w.options.offscreen) {
        // Failure is no error here: the pointer stays null and the software renderer below takes
        // over.
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!w.renderer) Log::Info("No accelerated renderer ({}); drawing in software", SDL_GetError());
        // Unless a renderer was asked for by name, an OpenGL that runs on the processor gives way
        // to the software renderer writing straight to the window.
        const std::string_view gl = OpenGlRendererName(w.renderer);
        const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (w.renderer && IsSoftwareOpenGl(gl) && !(asked && *asked)) {
            Log::Info("OpenGL runs in software here ({}); drawing with the software renderer", gl);
            SDL_DestroyRenderer(w.renderer);
            w.renderer = nullptr;
            // Set before the software renderer is created, so that it draws into the window's
            // surface without a texture between. The flag has ~Impl undo the hint.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            w.framebufferHintSet = true;
        }
    }
    // Reached without a renderer in three cases: the window is offscreen, no accelerated renderer
    // could be made, or a software OpenGL was just given up.
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (!w.renderer) throw SdlError(SdlErrorText("renderer"));
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w.renderer, &info);
    w.frame = std::make_unique<FrameRenderer>(w.renderer, w.options.render);
    // Stays null when sound is not asked for, so its users test the pointer first.
    if (w.options.audio) w.audio = std::make_unique<AudioOutput>();
    Log::Info("Window {} x {} ({} video, {} renderer{})", w.options.width, w.options.height,
              SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no",
              info.name ? info.name : "unknown", w.options.fullscreen ? ", full screen" : "");
}

// Defined here, where Impl is complete; unique_ptr needs that to delete it.
Window::~Window() = default;

// --- the loop ---

void Window::Frame(Engine& engine, double realDelta) {
    Impl& w = *impl_;
    // The waiting events are all handed over before Tick, so the tick works with the input that
    // arrived up to this frame.
    SDL_Event e;
    while (SDL_PollEvent(&e)) w.Forward(e, engine.input());
    // Drawing happens inside Tick through this callback, which lets the drawing be timed apart
    // from the game's own work.
    engine.onRender = [&] {
        auto start = std::chrono::steady_clock::now();
        w.frame->Draw(engine.world());
        w.drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    engine.Tick(realDelta);
    // The callback holds references to this call's locals, so it must not outlive the call.
    engine.onRender = nullptr;
    SDL_RenderPresent(w.renderer);
    if (w.audio) w.audio->Update(engine.audio());
    // Counted after the tick: during the first frame the count is still 0, and PacedFrame sees 1
    // once Frame returns.
    ++w.stats.frames;
    w.stats.stillFrames = w.frame->stats().stillFrames;
    // A mean over the window's whole life: 0.3 s of drawing in 100 frames gives 3 ms.
    w.stats.averageDrawMs = w.drawSeconds * 1000 / double(w.stats.frames);
}

void Window::PacedFrame(Engine& engine) {
    using Clock = std::chrono::steady_clock;
    Impl& w = *impl_;
    // A target of 60 gives about 16.7 ms; zero or a negative target counts as 1 frame per second.
    const double frameSeconds = 1.0 / std::max(1, engine.targetFrameRate);
    // The first frame is due at once and starts the schedule.
    if (w.stats.frames == 0) w.next = w.last = Clock::now();
    // A vsync'd present may already have waited, and a faster display must not run the game
    // faster, so every frame waits for its own time.
    std::this_thread::sleep_until(w.next);
    // Read after the wait, so the delta is the time that really passed, including any
    // oversleeping.
    const auto now = Clock::now();
    double delta = std::chrono::duration<double>(now - w.last).count();
    w.last = now;
    // Nothing came before the first frame, and its measured gap would be almost zero, so it gets
    // one regular step.
    if (w.stats.frames == 0) delta = frameSeconds;
    Frame(engine, delta);
    double took = std::chrono::duration<double>(Clock::now() - now).count();
    w.stats.worstFrameMs = std::max(w.stats.worstFrameMs, took * 1000);
    // Frame has already counted this frame, so the first one, with its made-up delta, is left out.
    // At 60 frames per second, late means more than 25 ms since the last start.
    if (w.stats.frames > 1 && delta > frameSeconds * 1.5) {
        ++w.stats.lateFrames;
        Log::Debug("Late frame: {:.1f} ms since the last (this one took {:.1f} ms)", delta * 1000,
                   took * 1000);
    }
    // After a stall, count afresh instead of rushing frames to catch up.
    w.next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds));
    // If a frame due at 0 ms ends at 50, the next is due at 50 and the missed slots are skipped.
    if (w.next < Clock::now()) w.next = Clock::now();
}

uint64_t Window::Run(Engine& engine, const BetweenFrames& between) {
    using Clock = std::chrono::steady_clock;
    Impl& w = *impl_;
    const auto begin = Clock::now();
    const uint64_t framesBefore = w.stats.frames;
    while (!Application::quitRequested()) {
        // The limit applies to the window's total count, not to this call's share. A limit of 0
        // stops before any frame is run.
        if (w.options.maxFrames && int64_t(w.stats.frames) >= *w.options.maxFrames) break;
        // The callback is given the time the next frame is due, and returning false ends the loop.
        // Before the first frame PacedFrame has not set that time yet, so the present moment
        // stands in.
        if (between && !between(w.stats.frames == 0 ? Clock::now() : w.next)) break;
        // The callback may itself have asked to quit; without this check one more frame would run.
        if (Application::quitRequested()) break;
        PacedFrame(engine);
    }
    w.stats.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    Log::Info(
        "Window closed after {} frames in {:.1f} s ({:.1f} fps, {} late, worst frame {:.1f} ms, drawing "
        "{:.2f} ms, {} over the still scene)",
        w.stats.frames, w.stats.seconds, double(w.stats.frames) / std::max(1e-9, w.stats.seconds),
        w.stats.lateFrames, w.stats.worstFrameMs, w.stats.averageDrawMs, w.stats.stillFrames);
    // Frames of this call alone, even when the window had run before.
    return w.stats.frames - framesBefore;
}

PixelImage Window::Pixels() {
    // Without a current world there is nothing to draw, and the image is empty.
    if (!World::current) return {};
    // Draws afresh, because a renderer's buffer cannot be relied on after it was presented. This
    // picture is read back without being presented, and its time does not enter the average.
    impl_->frame->Draw(*World::current);
    return impl_->ReadCanvas();
}

bool Window::Capture(const std::filesystem::path& file, std::string& error) {
    Impl& w = *impl_;
    // The canvas has the reference size whatever the window's size, and is kept for later
    // captures. If making it throws, the text goes to error and the pointer stays null, so the
    // next call tries again.
    try {
        if (!w.reference)
            w.reference = std::make_unique<OffscreenCanvas>(
                int(RectTransform::canvasSize.x), int(RectTransform::canvasSize.y), w.options.render);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return w.reference->Capture(file, error);
}

// Puts an event into SDL's own queue, so it takes the same path as one from a device: the next
// Frame polls it and Forward translates it. The position is in window points, not canvas units.
void Window::Simulate(Simulated kind, Vec2 at) {
    SDL_Event e{};
    Uint32 id = SDL_GetWindowID(impl_->window);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    switch (kind) {
        case Simulated::MouseDown:
        case Simulated::MouseUp:
            e.type = kind == Simulated::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = id;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = kind == Simulated::MouseDown ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            // SDL's mouse positions are whole numbers, so fractions are cut off: 10.7 becomes 10.
            e.button.x = int(at.x);
            e.button.y = int(at.y);
            break;
        case Simulated::MouseMove:
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = id;
            e.motion.x = int(at.x);
            e.motion.y = int(at.y);
            break;
        case Simulated::FingerDown:
        case Simulated::FingerMove:
        case Simulated::FingerUp:
            e.type = kind == Simulated::FingerDown ? SDL_FINGERDOWN
                     : kind == Simulated::FingerUp ? SDL_FINGERUP
                                                   : SDL_FINGERMOTION;
            e.tfinger.touchId = 1;
            // Down, move and up share one id, since Forward follows a finger by its id.
            e.tfinger.fingerId = 7;
            // The reverse of what Forward does: 400 of 800 points is sent as 0.5.
            e.tfinger.x = at.x / float(ww);
            e.tfinger.y = at.y / float(wh);
            e.tfinger.pressure = 1;
            e.tfinger.windowID = id;
            break;
    }
    SDL_PushEvent(&e);
}

// Pushes a press without a release, which is enough because Forward queues on the press. Each code
// must be one that Forward maps back to the same Key; a Key without a case here would be sent as
// code 0 and dropped. The zeroed event also leaves repeat at 0, so it is not taken for a held key.
void Window::SimulateKey(Key key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(impl_->window);
    e.key.state = SDL_PRESSED;
    switch (key) {
        case Key::Escape:
            e.key.keysym.sym = SDLK_ESCAPE;
            break;
        case Key::Backspace:
            e.key.keysym.sym = SDLK_BACKSPACE;
            break;
        case Key::Back:
            e.key.keysym.sym = SDLK_AC_BACK;
            break;
        case Key::F12:
            e.key.keysym.sym = SDLK_F12;
            break;
        case Key::Space:
            e.key.keysym.sym = SDLK_SPACE;
            break;
        case Key::Enter:
            e.key.keysym.sym = SDLK_RETURN;
            break;
        case Key::Digit1:
            e.key.keysym.sym = SDLK_1;
            break;
        case Key::Digit2:
            e.key.keysym.sym = SDLK_2;
            break;
        case Key::H:
            e.key.keysym.sym = SDLK_h;
            break;
        case Key::Up:
            e.key.keysym.sym = SDLK_UP;
            break;
        case Key::Down:
            e.key.keysym.sym = SDLK_DOWN;
            break;
        case Key::Left:
            e.key.keysym.sym = SDLK_LEFT;
            break;
        case Key::Right:
            e.key.keysym.sym = SDLK_RIGHT;
            break;
        case Key::Tab:
            e.key.keysym.sym = SDLK_TAB;
            break;
        case Key::ShiftTab:
            e.key.keysym.sym = SDLK_TAB;
            // Forward tests for either Shift, so the left one is enough to make this ShiftTab
            // again.
            e.key.keysym.mod = KMOD_LSHIFT;
            break;
    }
    SDL_PushEvent(&e);
}

// The real window stays as it is; just the event is sent, and FollowWindowState updates its flags
// when the next Frame polls it.
void Window::SimulateWindowChange(WindowChange change) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(impl_->window);
    switch (change) {
        case WindowChange::FocusLost:
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            break;
        case WindowChange::FocusGained:
            e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        case WindowChange::Minimised:
            e.window.event = SDL_WINDOWEVENT_MINIMIZED;
            break;
        case WindowChange::Restored:
            e.window.event = SDL_WINDOWEVENT_RESTORED;
            break;
    }
    SDL_PushEvent(&e);
}

Letterbox Window::letterbox() const {
    return impl_->frame->letterbox();
}
// A live reference: the frame counts move on with each Frame, while seconds is written when Run
// ends.
const WindowStats& Window::stats() const {
    return impl_->stats;
}
// Also false when the window was opened without sound.
bool Window::audioActive() const {
    return impl_->audio && impl_->audio->active();
}

std::string Window::rendererName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl_->renderer, &info);
    // Empty when SDL can give no name.
    return info.name ? info.name : "";
}

}  // namespace engine::sdl
