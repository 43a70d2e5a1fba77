/*
 * Advances both clocks; clamping comes before scaling, so a 2 s stall at scale 2 adds 2/3 s of
 * game time.
 */
#include "platform/time/clock.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(double realDelta) {
    ++frameCount_;
    if (realDelta < 0 || held()) realDelta = 0;
    realTime_ += realDelta;
    unscaledDeltaTime_ = float(realDelta);
    double scaled = std::min(realDelta, double(maximumDeltaTime)) * timeScale_;
    deltaTime_ = float(scaled);
    time_ += scaled;
}

}  // namespace engine
