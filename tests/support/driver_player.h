// A player at the driver: finds what is on screen, taps it, and lets frames pass while closing
// interstitials and putting off the rating popup the way a person does.
#pragma once

#include <functional>
#include <string>

#include "support/driver_session.h"

namespace verdict::testing {

class Player {
    using json = nlohmann::json;

public:
    explicit Player(DriverSession& game) : game_(game) {}

    json Find(const json& query) {
        json command = query;
        command["cmd"] = "find";
        return game_.Send(command).value("objects", json::array());
    }
    // The visible (and, for buttons, interactable) object whose path ends with `suffix`.
    json Visible(const std::string& name, const std::string& suffix) {
        for (const auto& o : Find({{"name", name}})) {
            const std::string path = o["path"];
            if (path.size() >= suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                o.value("visible", false) && o.value("interactable", true))
                return o;
        }
        return nullptr;
    }
    json Tap(const std::string& path) {
        if (beforeTap) beforeTap(path);
        return game_.Send({{"cmd", "tap"}, {"path", path}});
    }
    // Called with the path before every tap: the screen is settled, waiting for the player.
    std::function<void(const std::string& path)> beforeTap;
    // Frames pass; an interstitial is closed once its close button shows, a rating is put off. A
    // rewarded video is left to play to its end.
    void Step(int frames) {
        for (const auto& o : Find({{"name", "Close"}}))
            if (std::string(o["path"]).starts_with("/HouseAds/Interstitial/") && o.value("visible", false) &&
                o.value("interactable", true))
                Tap(o["path"]);
        for (const auto& o : Find({{"name", "Later"}}))
            if (std::string(o["path"]).starts_with("/HouseAds/") && o.value("visible", false)) Tap(o["path"]);
        game_.Send({{"cmd", "step"}, {"frames", frames}});
    }
    // Taps what a conversation waits for: the tap-to-continue control, else the red answer (never
    // priced). False when a tap failed.
    bool GoOnTalking() {
        if (auto tap = Visible("Label", "UI Manager/TapToContinue/Label"); tap != nullptr)
            return Tap(tap["path"])["ok"];
        if (auto red = Visible("RedButton", "Dialogue/RedButton"); red != nullptr)
            return Tap(red["path"])["ok"];
        return true;
    }
    bool AdOpen() { return !game_.Send({{"cmd", "ads"}})["open"].is_null(); }
    template <class Pred>
    bool Until(Pred pred, int maxFrames = 3600, int chunk = 5) {
        for (int done = 0; done < maxFrames; done += chunk) {
            if (pred()) return true;
            Step(chunk);
        }
        return pred();
    }
    int LevelIndex() { return game_.Prefs()["levelIndex"]; }
    void Pointer(const char* phase, double x, double y) {
        game_.Send({{"cmd", "pointer"}, {"phase", phase}, {"x", x}, {"y", y}});
    }

private:
    DriverSession& game_;
};

}  // namespace verdict::testing
