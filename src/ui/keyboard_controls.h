// KeyboardControls: the window's keys beside the back keys (which GeneralUI handles): Space or
// Enter press the single button the player can reach (the tap-to-continue control, a lone
// Continue), else the one thing of the world marked for them (the stamp, the lit block, the
// signature); 1 and 2 press the green and the red answer, H opens and closes the line history;
// the arrows and Tab move a focus between the controls, and Space or Enter then press that one.
// Keys act only on what a tap could reach: active, interactable, on screen and not covered.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/widgets.h"
#include "ui/choice_mark.h"
#include "ui/keyboard_focus.h"

namespace verdict {

class KeyboardControls : public engine::Component {
public:
    // The buttons a tap could reach now, in no particular order.
    static std::vector<engine::Button*> ReachableButtons();
    // Active, interactable, and a tap at the centre of its on-screen part would press it.
    static bool Reachable(engine::Button& button);
    // On screen, no interface over its centre, and a tap there would reach it in the world.
    static bool InSightOfTheWorld(const engine::GameObject& go);
    // Presses the one reachable button (not counting the top bar's), else the one marked as the
    // default among several; false when that leaves none or more than one.
    static bool PressSingleButton();
    // Presses the reachable button of that side; false when there is none.
    static bool PressChoice(ChoiceMark::Side side);
    // Taps the one reachable KeyboardTap of the world; false when there is none or several.
    static bool PressWorldThing();
    static bool TapReachable(KeyboardTap& tap);
    void SetFocusLook(const FocusFrameLook& look) { focus_.look = look; }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    KeyboardFocus focus_;
};

}  // namespace verdict
