/*
 * Turns the bot's actions into driver commands and unpacks the JSON answers. Every command passes
 * through Send, which notes the error of a refused one. Step, Tap and Drag do nothing once the
 * driver has finished.
 */
#include "app/autoplay/hands.h"

#include <cmath>

namespace verdict::autoplay {

using json = nlohmann::ordered_json;

// The null takes the place of the screenshot provider.
Hands::Hands(engine::Engine& engine, engine::PrefStore& prefs) : driver_(engine, {&prefs, nullptr}) {}

json Hands::Send(json request) {
    json answer = driver_.Handle(request);
    // An answer without "ok" counts as refused. A later success does not clear the stored error.
    if (!answer.value("ok", false)) lastError_ = answer.value("error", "");
    return answer;
}

void Hands::Step(int frames) {
    if (frames > 0 && !finished()) Send({{"cmd", "step"}, {"frames", frames}});
}

bool Hands::Tap(const std::string& path) {
    if (finished()) return false;
    return Send({{"cmd", "tap"}, {"path", path}}).value("ok", false);
}

void Hands::Drag(const std::vector<engine::Vec2>& points, int framesPerLeg) {
    if (points.empty() || finished()) return;
    auto pointer = [&](const char* phase, engine::Vec2 p) {
        Send({{"cmd", "pointer"}, {"phase", phase}, {"x", std::round(p.x)}, {"y", std::round(p.y)}});
    };
    pointer("down", points.front());
    Step(2);
    for (size_t i = 1; i < points.size(); ++i)
        for (int k = 1; k <= framesPerLeg; ++k) {
            // Runs from 1/n to 1, so each leg ends exactly on its point: three frames give 1/3,
            // 2/3 and 1.
            const float t = float(k) / float(framesPerLeg);
            pointer("move", points[i - 1] + (points[i] - points[i - 1]) * t);
            Step(1);
        }
    Step(2);
    pointer("up", points.back());
    Step(1);
}

json Hands::Prefs() {
    return Send({{"cmd", "prefs"}}).value("prefs", json::object());
}

int Hands::PrefInt(const std::string& key, int fallback) {
    json prefs = Prefs();
    auto it = prefs.find(key);
    // A value of another type, such as 2.0 or "2", gives the fallback too.
    return it != prefs.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

std::string Hands::OpenAd() {
    json open = Send({{"cmd", "ads"}})["open"];
    // With no ad open the value is not a string and becomes "".
    return open.is_string() ? open.get<std::string>() : std::string();
}

void Hands::SetAds(const json& settings) {
    json request = settings;
    request["cmd"] = "ads";
    Send(request);
}

}  // namespace verdict::autoplay
