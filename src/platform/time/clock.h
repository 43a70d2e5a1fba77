// Clock: game time (scaled by the time scale) and real time, sampled once per frame.
// Headless, every frame is a fixed 1/60 s of real time; in the window the monotonic clock
// supplies the real delta.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// The two clocks a timed wait can read.
enum class TimeBase : uint8_t {
    Game,  // scaled by the time scale; stands still at 0
    Real,  // unscaled
};

// The clock as it stands during one frame: read once when the frame begins and handed to what
// compares against it, so every routine of the frame sees the same times.
struct ClockSample {
    uint64_t frame = 0;
    double gameTime = 0;  // s
    double realTime = 0;  // s
    double Of(TimeBase base) const { return base == TimeBase::Game ? gameTime : realTime; }
};

class Clock {
public:
    static inline Clock* current = nullptr;
    static constexpr double kFixedFrame = 1.0 / 60.0;  // s, headless frame

    // Starts a frame that lasted realDelta seconds of real time.
    void BeginFrame(double realDelta);

    ClockSample Sample() const { return {frameCount_, time_, realTime_}; }
    uint64_t frameCount() const { return frameCount_; }
    double time() const { return time_; }           // s of game time since start
    double realTime() const { return realTime_; }   // s of real time since start
    float deltaTime() const { return deltaTime_; }  // s, scaled, clamped to maximumDeltaTime
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    float maximumDeltaTime = 1.f / 3.f;  // s; a long stall never becomes one huge game step

    // A hold stops the game where it stands: while any is held neither game time nor real time
    // moves on, so every wait, tween and timer resumes where it was when the last one is
    // released. The time scale is left alone (an ad's own 0 or 1 survives a pause). Holds are
    // named by their reason (window focus, an open overlay) so each is released only once.
    void Hold(std::string_view reason) { holds_.emplace(reason); }
    void Release(std::string_view reason) {
        if (auto it = holds_.find(reason); it != holds_.end()) holds_.erase(it);
    }
    bool held() const { return !holds_.empty(); }
    bool IsHeldFor(std::string_view reason) const { return holds_.contains(reason); }

private:
    uint64_t frameCount_ = 0;
    double time_ = 0, realTime_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    std::set<std::string, std::less<>> holds_;
};

// Shorthand for the running clock.
namespace Time {
inline float deltaTime() {
    return Clock::current->deltaTime();
}
inline float unscaledDeltaTime() {
    return Clock::current->unscaledDeltaTime();
}
inline double time() {
    return Clock::current->time();
}
inline double realTime() {
    return Clock::current->realTime();
}
inline uint64_t frameCount() {
    return Clock::current->frameCount();
}
inline float timeScale() {
    return Clock::current->timeScale();
}
inline void SetTimeScale(float s) {
    Clock::current->SetTimeScale(s);
}
}  // namespace Time

}  // namespace engine
