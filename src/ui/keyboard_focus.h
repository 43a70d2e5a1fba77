// KeyboardFocus: a visible focus the arrow keys and Tab / Shift+Tab move between the controls a
// tap could reach (the interface's buttons, and the things of the world marked
// KeyboardFocusable), so a screen of several buttons can be played without the mouse. Until the
// player moves it there is no focus, and Space and Enter keep their usual meaning; once set,
// they press the focused control. The focus belongs to the screen it was set on: when the
// controls in reach change (a popup opens or closes, a line's continue shows), it is dropped,
// so Space goes back to continuing the game rather than pressing a control left focused.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/store/json_reader.h"

namespace verdict {

// How the focus frame is drawn (data/tuning/hud.json, "keyboardFocus"), in canvas px: a bright
// ring inside a dark one, so it shows on light and dark, yellow and orange controls alike.
struct FocusFrameLook {
    int sortingOrder = 31000;  // over every scene's interface, under the ad overlays
    float margin = 10;         // beyond the control's edge
    float outerWidth = 14;     // the dark ring
    float innerInset = 3;      // the bright ring, this far inside the dark one's outer edge
    float innerWidth = 8;

    void ReadFields(engine::JsonFields& f) {
        f.Field("sortingOrder", sortingOrder);
        f.Field("margin", margin);
        f.Field("outerWidth", outerWidth);
        f.Field("innerInset", innerInset);
        f.Field("innerWidth", innerWidth);
    }
};

class KeyboardFocus {
public:
    enum class Move { Up, Down, Left, Right, Next, Previous };

    // What the focus can land on now: reachable buttons and marked things of the world.
    static std::vector<engine::GameObject*> Targets();

    void Step(Move move);
    // Presses the focused control when a tap could still reach it; false otherwise.
    bool PressFocused();
    // The focused control while it is reachable, else null.
    engine::GameObject* focused() const;
    // Follows the focused control with the frame, or hides the frame while nothing reachable
    // holds the focus.
    void DrawFrame();
    void DestroyFrame();

    FocusFrameLook look;

private:
    engine::Handle<engine::GameObject> focused_;
    std::vector<engine::Handle<engine::GameObject>> screen_;  // the targets when the focus moved
    engine::Handle<engine::GameObject> frame_;
};

}  // namespace verdict
