// App: one run of the game in this process: the saved progress, the engine, the system
// services and the scenes. The executable and the tests start it the same way:
//
//   verdict::App app(options);
//   if (auto failure = app.Start()) { /* failure->message, failure->exitCode */ }
//   app.Step(60);
//
// Start writes nothing until the saved progress has opened, so a start that fails leaves the
// save folder as it was.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"

namespace engine {
class Engine;
class PrefStore;
class SystemInfo;
class UrlOpener;
namespace sdl {
class FontMetrics;
}
}  // namespace engine

namespace verdict {

struct StartFailure {
    int exitCode = kExitUsage;
    std::string message;  // for the player's eyes (stderr)
};

class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the saved progress, creates the engine and requests the boot scene (it is built at
    // the end of the first frame). No frame runs here.
    std::optional<StartFailure> Start();

    void Step(int frames = 1);
    // Headless: options().frames frames, or until the game quits. `paced` keeps real time (the
    // stand-in for the window); otherwise frames run as fast as they can.
    int RunHeadless(bool paced = false);
    // The automation protocol owns the loop until end of input or quit.
    int RunDriver(std::istream& in, std::ostream& out);

    bool started() const { return engine_ != nullptr; }
    engine::Engine& engine() { return *engine_; }
    engine::PrefStore& prefs() { return *prefs_; }
    const AppOptions& options() const { return options_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& saveDir() const { return saveDir_; }
    uint64_t seed() const { return seed_; }

private:
    AppOptions options_;
    std::filesystem::path dataDir_, saveDir_;
    uint64_t seed_ = 0;
    // Torn down bottom-up: the engine (whose objects may still write prefs) before the store.
    std::unique_ptr<engine::PrefStore> prefs_;
    std::unique_ptr<engine::SystemInfo> systemInfo_;
    std::unique_ptr<engine::UrlOpener> urlOpener_;
    std::unique_ptr<engine::sdl::FontMetrics> fontMetrics_;  // what every text is measured with
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace verdict
