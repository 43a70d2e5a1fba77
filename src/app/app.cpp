/*
 * Brings one run of the game up, drives its frames and takes it down again. Start resolves the
 * folders, opens the saved progress, publishes the services the rest of the process reaches
 * through globals, and only then builds the engine and requests a scene. Step, RunHeadless and
 * RunDriver use the engine without a check, so they need a Start that reported no failure. The
 * globals point at objects owned here, which is why the destructor withdraws them.
 */
#include "app/app.h"

#include <chrono>
#include <istream>
#include <ostream>
#include <random>
#include <thread>

#include "app/game_scenes.h"
#include "app/sound_effects.h"
#include "app/window_run.h"
#include "platform/driver/driver.h"
#include "platform/driver/screenshot_provider.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/jsonl_analytics.h"
#include "platform/sdl/font_metrics.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/store/errors.h"
#include "platform/store/paths.h"
#include "platform/store/pref_store.h"
#include "platform/store/prefs.h"
#include "platform/system/application.h"
#include "platform/system/system_info.h"
#include "platform/system/url_opener.h"
#include "platform/ui/text_metrics.h"

namespace verdict {

namespace {

// Stands in for a renderer that failed to start, so `screenshot` says why instead of
// claiming rendering is off.
class BrokenRenderer : public engine::driver::ScreenshotProvider {
public:
    explicit BrokenRenderer(std::string reason) : reason_(std::move(reason)) {}
    // Ignores the path and writes no picture; the caller gets the reason kept at construction.
    bool Capture(const std::filesystem::path&, std::string& error) override {
        error = "the offscreen renderer could not start: " + reason_;
        return false;
    }

private:
    std::string reason_;
};

// Drawn at the reference size, so a screenshot's pixels are the driver's coordinates.
std::unique_ptr<engine::driver::ScreenshotProvider> MakeOffscreenRenderer(
    const std::filesystem::path& dataDir) {
    // A renderer that cannot start costs only the screenshots: the caller still gets a provider,
    // and the driver session goes on.
    try {
        return std::make_unique<engine::sdl::OffscreenCanvas>(1080, 1920, RenderSettingsFor(dataDir));
    } catch (const std::exception& e) {
        engine::Log::Error("Offscreen rendering is not available: {}", e.what());
        return std::make_unique<BrokenRenderer>(e.what());
    }
}

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {}

App::~App() {
    // Reset by hand because the engine's objects may still use the services while they are
    // destroyed; left to the member order, the engine would go only after the lines below had
    // cleared the globals.
    engine_.reset();
    // Each global is cleared only while it still points at this App's own object, so a service
    // that someone else has installed since then stays in place.
    if (fontMetrics_ && &engine::CurrentTextMetrics() == fontMetrics_.get()) engine::SetTextMetrics(nullptr);
    if (engine::UrlOpener::current == urlOpener_.get()) engine::UrlOpener::current = nullptr;
    if (engine::SystemInfo::current == systemInfo_.get()) engine::SystemInfo::current = nullptr;
    // Prefs() yields a reference, so HasPrefs() has to be asked first.
    if (prefs_ && engine::HasPrefs() && &engine::Prefs() == prefs_.get()) engine::SetPrefs(nullptr);
}

std::optional<StartFailure> App::Start() {
    // Refused before any state is touched. A start that returned a failure leaves engine_ null, so
    // it may be tried again.
    if (started()) return StartFailure{kExitUsage, "The game has already started."};
    // The quit request belongs to the process, not to this App: one left by an earlier run would
    // end RunHeadless before its first frame.
    engine::Application::ResetQuit();
    engine::Log::SetVerbose(options_.verbose);

    // Checked in this order so a failure writes nothing: the data folder is only read, the
    // save folder is created only when missing, and the store refuses a file it cannot use.
    try {
        dataDir_ = engine::ResolveDataDir(options_.dataDir);
    } catch (const engine::ContentError& e) {
        return StartFailure{kExitContent, e.what()};
    }
    try {
        saveDir_ = engine::ResolveSaveDir(options_.saveDir);
        prefs_ = std::make_unique<engine::PrefStore>(engine::PrefsFilePath(saveDir_));
    } catch (const engine::StoreError& e) {
        prefs_.reset();
        return StartFailure{kExitSaveUnusable, e.what()};
    }
    // The global only borrows the store; prefs_ keeps the ownership.
    engine::SetPrefs(prefs_.get());

    systemInfo_ = std::make_unique<engine::SystemInfo>(options_.language.value_or(engine::DetectLocale()));
    engine::SystemInfo::current = systemInfo_.get();
    // Headless and offscreen runs (tests, QA) log addresses instead of starting a browser.
    urlOpener_ = std::make_unique<engine::UrlOpener>(options_.headless || options_.offscreen);
    engine::UrlOpener::current = urlOpener_.get();

    // Texts are measured with the real fonts, headless too, so what fits here fits on screen.
    try {
        fontMetrics_ = std::make_unique<engine::sdl::FontMetrics>(FontsFor(dataDir_));
        engine::SetTextMetrics(fontMetrics_.get());
    } catch (const std::exception& e) {
        // Not a failed start: when the constructor throws, no metrics are installed and the game
        // carries on.
        engine::Log::Warn("Texts are measured roughly: the fonts cannot be read ({})", e.what());
    }

    // A drawn seed is kept and logged below, so the run can be repeated by passing it as an
    // option.
    seed_ = options_.seed ? *options_.seed : std::random_device{}();
    // From here on started() is true.
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{seed_, options_.headless});
    engine_->SetAnalytics(std::make_unique<engine::JsonlAnalytics>(saveDir_));
    RegisterSoundEffects(engine_->audio().clips());

    // The scenes have to be registered before one is requested by name.
    RegisterGameScenes(engine_->scenes(), GameSetup{options_, dataDir_, saveDir_});
    engine_->scenes().LoadSceneAsync(kBootScene);
    // Language "en" with country "US" is logged as "en_US".
    std::string locale = systemInfo_->languageCode().empty() ? "no locale" : systemInfo_->languageCode();
    if (!systemInfo_->countryCode().empty()) locale += "_" + systemInfo_->countryCode();
    engine::Log::Info("Verdict starting: save {}, data {}, seed {}, language {} ({})", saveDir_.string(),
                      dataDir_.string(), seed_, engine::SystemLanguageName(systemInfo_->systemLanguage()),
                      locale);
    return std::nullopt;
}

void App::Step(int frames) {
    engine_->Step(frames);
}

int App::RunHeadless(bool paced) {
    using Clock = std::chrono::steady_clock;
    // The cast drops the fraction of a tick: on a nanosecond clock a frame lasts 16,666,666 ns.
    const auto frameTime =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    auto next = Clock::now();
    // Without a frame limit only a quit request ends the loop; a limit of 0 runs no frame.
    for (int64_t frame = 0; !options_.frames || frame < *options_.frames; ++frame) {
        if (engine::Application::quitRequested()) break;
        engine_->Step(1);
        if (paced) {
            // The deadline moves on from the previous one, not from the present time, so a slow
            // frame is made up for. With deadlines near 17, 33 and 50 ms, a second frame that ends
            // at 45 ms is followed by the third at once.
            next += frameTime;
            std::this_thread::sleep_until(next);
        }
    }
    engine::Log::Info("Verdict stopped after {} frames", engine_->clock().frameCount());
    return engine::Application::exitCode();
}

int App::RunDriver(std::istream& in, std::ostream& out) {
    // Declared before the driver, which is handed a raw pointer to it, so it is destroyed after
    // the driver. It stays null unless the run is offscreen.
    std::unique_ptr<engine::driver::ScreenshotProvider> screenshots;
    if (options_.offscreen) screenshots = MakeOffscreenRenderer(dataDir_);
    engine::driver::Driver driver(*engine_, {prefs_.get(), screenshots.get()});
    driver.Run(in, out);
    engine::Log::Info("Verdict driver finished after {} frames", engine_->clock().frameCount());
    return engine::Application::exitCode();
}

}  // namespace verdict
