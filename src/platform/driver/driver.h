// Driver: the automation protocol. One JSON object per line in, one JSON object per line out,
// so end-to-end tests and QA scripts play the game as a person would: they look at what is on
// screen and tap it. Frames advance only through `step`, `wait` and `tap`. Every answer has
// "ok"; a failed one has "error", and the driver goes on with the next line. The command list
// and examples are in docs/driver.md.
#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class PrefStore;
}  // namespace engine

namespace engine::driver {

class LineQueue;
class ScreenshotProvider;

// What the driver reaches besides the engine (each may be null: its commands then say so).
struct DriverServices {
    PrefStore* prefs = nullptr;
    ScreenshotProvider* screenshots = nullptr;
};

class Driver {
public:
    static constexpr int kMaxFramesPerCommand = 1000000;

    Driver(Engine& engine, DriverServices services);

    // One request line (without its newline) to one answer line (without its newline).
    std::string HandleLine(std::string_view line);
    nlohmann::ordered_json Handle(const nlohmann::ordered_json& request);

    // How `step`, `wait` and `tap` run one frame. By default a headless frame of exactly 1/60 s;
    // the window sets its own, so those frames are its real frames, drawn, heard and paced.
    void SetFrameRunner(std::function<void()> runFrame) { runFrame_ = std::move(runFrame); }

    // After `quit`, or when the game asked to quit during a step.
    bool finished() const { return finished_; }

    // Reads requests until end of input or the run finishes; every answer is flushed at once.
    void Run(std::istream& in, std::ostream& out);
    // For a loop that runs frames of its own: answers the lines that come in until `until`
    // (waiting for them no longer than that). False once the run is over: `quit`, the game
    // quit, or the input ended with every line answered.
    bool ServeUntil(LineQueue& lines, std::ostream& out, std::chrono::steady_clock::time_point until);

private:
    Engine& engine_;
    DriverServices services_;
    std::function<void()> runFrame_;
    bool finished_ = false;
};

}  // namespace engine::driver
