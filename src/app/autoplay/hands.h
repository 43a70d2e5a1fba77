// The bot's hands: the same commands a QA script sends the driver (step, tap, pointer, prefs,
// ads), answered in this process. A tap only reaches what a person could press.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/driver/driver.h"

namespace verdict::autoplay {

class Hands {
public:
    Hands(engine::Engine& engine, engine::PrefStore& prefs);

    void Step(int frames);
    // True when the tap reached its target.
    bool Tap(const std::string& path);
    // Press at the first point, move through the others a frame apart, release at the last.
    void Drag(const std::vector<engine::Vec2>& points, int framesPerLeg);

    nlohmann::ordered_json Prefs();
    int PrefInt(const std::string& key, int fallback = 0);
    // "interstitial", "rewardedVideo" or "" when no ad is on screen.
    std::string OpenAd();
    void SetAds(const nlohmann::ordered_json& settings);
    nlohmann::ordered_json Send(nlohmann::ordered_json request);

    bool finished() const { return driver_.finished(); }
    const std::string& lastError() const { return lastError_; }

private:
    engine::driver::Driver driver_;
    std::string lastError_;
};

}  // namespace verdict::autoplay
