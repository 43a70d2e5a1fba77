/*
 * Builds the window's fonts and sprite settings from the data folder, opens the window and runs
 * the game in it. RunWindow prepares the settings first, because the window takes them when it is
 * constructed, and then hands the loop to the window, either plain or with the driver answering
 * commands between frames.
 */
#include "app/window_run.h"

#include <iostream>

#include "app/app.h"
#include "app/sprite_looks.h"
#include "localization/languages.h"
#include "platform/driver/driver.h"
#include "platform/driver/line_queue.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdl/window.h"
#include "platform/store/errors.h"
#include "platform/store/text_resources.h"
#include "platform/system/application.h"

namespace verdict {

engine::sdl::FontTable FontsFor(const std::filesystem::path& dataDir) {
    try {
        std::optional<std::string> text = engine::TextResources(dataDir).Load("languages.json");
        // A missing table is thrown like a broken one, so both end in the same warning and the
        // system fonts.
        if (!text) throw engine::ContentError((dataDir / "languages.json").string() + ": missing");
        LocalizationConfig config = LocalizationConfig::Read(*text, "languages.json");
        engine::sdl::FontTable fonts;
        fonts.AddSearchFolder(dataDir / "fonts");
        for (const auto& [name, files] : config.fontFiles) fonts.Add(name, files.regular, files.bold);
        fonts.SetDefault(config.defaultFont);
        // The default font is left out here since it is already set. With fonts A, B and C and
        // default A, the fallbacks are B and C.
        for (const auto& [name, files] : config.fontFiles)
            if (name != config.defaultFont) fonts.AddFallback(name);
        // An empty table raises no error and drops through to the system fonts without a warning.
        if (!fonts.empty()) return fonts;
    } catch (const std::exception& e) {
        engine::Log::Warn("Fonts from the system defaults: {}", e.what());
    }
    return engine::sdl::FontTable::SystemDefaults();
}

engine::sdl::RenderSettings RenderSettingsFor(const std::filesystem::path& dataDir) {
    RegisterGameSpriteArt(dataDir);
    engine::sdl::RenderSettings settings;
    settings.spriteFolder = dataDir / "sprites";
    settings.fonts = FontsFor(dataDir);
    return settings;
}

namespace {

// The frame loop stays the window's; the driver answers between its frames and its commands
// that need frames to pass get the window's paced ones.
void RunDriverInWindow(App& app, engine::sdl::Window& window, int input, std::ostream& out) {
    engine::Engine& game = app.engine();
    engine::driver::Driver driver(game, {&app.prefs(), &window});
    // Commands that need frames run them from inside the callback below, while the window's loop
    // waits for it to return.
    driver.SetFrameRunner([&] { window.PacedFrame(game); });
    engine::driver::LineQueue lines(input);
    window.Run(game, [&](std::chrono::steady_clock::time_point nextFrame) {
        // The time of the next frame is the deadline for serving, so waiting for input does not
        // hold up the picture.
        return driver.ServeUntil(lines, out, nextFrame);
    });
    engine::Log::Info("Verdict driver finished after {} frames", game.clock().frameCount());
}

}  // namespace

int RunWindow(App& app, int input, std::ostream* out) {
    const AppOptions& o = app.options();
    engine::sdl::WindowOptions w;
    w.fullscreen = o.fullscreen;
    w.offscreen = o.offscreen;
    w.maxFrames = o.frames;
    w.render = RenderSettingsFor(app.dataDir());
    // Declared outside the try so that it outlives it. Only the opening is guarded: an exception
    // from the loop itself goes on to the caller.
    std::unique_ptr<engine::sdl::Window> window;
    try {
        window = std::make_unique<engine::sdl::Window>(std::move(w));
    } catch (const std::exception& e) {
        std::cerr
            << "verdict: no window can be opened (" << e.what()
            << "). Start with --offscreen to run without a display, or --headless for no rendering at all.\n";
        return kExitNoWindow;
    }
    if (o.driver)
        RunDriverInWindow(app, *window, input, out ? *out : std::cout);
    else
        window->Run(app.engine());
    // A fatal error of the game (broken content at start-up) ends the loop with its own code.
    return engine::Application::exitCode();
}

}  // namespace verdict
