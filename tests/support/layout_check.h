// What a person would find wrong with the screen as it stands, looked at through the driver:
// interface text that leaves the 1080 x 1920 canvas, two buttons a tap can reach that overlap, and
// an open popup whose own buttons a tap cannot reach.
//
//   LayoutCheck layout(game);
//   layout.Look("the lobby");
//   EXPECT_TRUE(layout.faults().empty()) << layout.Report();
#pragma once

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "support/driver_session.h"
#include "support/screen_box.h"

namespace verdict::testing {

// Takes one snapshot of the object tree per Look and turns what is wrong in it into lines of text.
// A first pass checks the texts and gathers the tappable buttons and the open popups; the buttons
// are then compared pair by pair, and each popup is searched for buttons out of reach. Faults add
// up over several looks, each distinct line kept once, so one checker can visit many screens
// before a test asserts. The session is held by reference and must outlive the checker.
class LayoutCheck {
    using json = nlohmann::json;

public:
    explicit LayoutCheck(DriverSession& game) : game_(game) {}

    void Look(const std::string& where) {
        ++looks_;
        const json objects = game_.Send({{"cmd", "tree"}}).value("objects", json::array());
        std::vector<const json*> buttons, popups;
        for (const json& o : objects) {
            if (!o.value("active", false)) continue;
            const std::string name = o.value("name", "");
            // Gathered before the visibility and rect test, so an active popup whose root is not
            // reported visible still has its buttons checked.
            if (IsPopup(name)) popups.push_back(&o);
            if (!o.value("visible", false) || !o.contains("rect")) continue;
            const Box r = RectOf(o);
            // One pixel of slack on each side: a text at x = 0 may be 1081 wide, while 1082 is a
            // fault. A text without width or height is passed over.
            if (o.contains("text") && !std::string(o["text"]).empty() && r[2] > 0 && r[3] > 0 &&
                (r[0] < -1 || r[1] < -1 || r[0] + r[2] > 1081 || r[1] + r[3] > 1921))
                Fault(where, "the text of " + Path(o) + " leaves the screen");
            if (o.value("interactable", false) && o.value("reachable", false)) buttons.push_back(&o);
        }
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                // A button below another in the tree may share its area; only buttons on separate
                // branches are compared.
                if (Inside(*buttons[j], *buttons[i]) || Inside(*buttons[i], *buttons[j])) continue;
                if (Overlap(RectOf(*buttons[i]), RectOf(*buttons[j])))
                    Fault(where, Path(*buttons[i]) + " overlaps " + Path(*buttons[j]));
            }
        for (const json* popup : popups)
            for (const json& o : objects)
                if (Inside(o, *popup) && o.value("active", false) && o.value("visible", false) &&
                    o.value("interactable", false) && !o.value("reachable", false))
                    Fault(where, "the open popup's button " + Path(o) + " cannot be tapped");
    }

    const std::vector<std::string>& faults() const { return faults_; }
    int looks() const { return looks_; }
    std::string Report() const {
        std::string out;
        for (const auto& f : faults_) out += f + "\n";
        return out;
    }

private:
    static bool IsPopup(const std::string& name) {
        static const std::set<std::string> named = {"BrokenCaseNotice", "SpecialCaseOffer", "RvSelection",
                                                    "DateOffer"};
        // The length test keeps out an object named just "Popup".
        return named.count(name) || (name.size() > 5 && name.ends_with("Popup"));
    }
    static std::string Path(const json& o) { return o.value("path", std::string("?")); }
    // `o` is `parent` or lies below it.
    static bool Inside(const json& o, const json& parent) {
        const std::string p = Path(parent), path = Path(o);
        // The '/' keeps siblings with a common start apart: "Panel/Button2" begins with
        // "Panel/Button" but is not inside it, while "Panel/Button/Icon" is.
        return path == p ||
               (path.size() > p.size() && path.compare(0, p.size(), p) == 0 && path[p.size()] == '/');
    }
    void Fault(const std::string& where, const std::string& what) {
        const std::string line = where + ": " + what;
        if (std::find(faults_.begin(), faults_.end(), line) == faults_.end()) faults_.push_back(line);
    }

    DriverSession& game_;
    std::vector<std::string> faults_;
    int looks_ = 0;
};

}  // namespace verdict::testing
