// EventSystem: turns the frame's pointer input into presses and clicks on interface elements.
// A press hit-tests the draw list back to front; the first hittable graphic under the pointer
// takes it, and the press goes to the nearest Button, Slider or PointerHandler at or above that
// graphic. A button clicks on release when the pointer is still over it. A graphic without a
// handler swallows the press, so nothing behind it (3D included) gets it.
#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/ui/draw_list.h"

namespace engine {

class Button;
class GameObject;
class Input;
class PointerHandler;
class Slider;

class EventSystem {
public:
    static inline EventSystem* current = nullptr;

    void Process(Input& input);

    // The press of this frame, or the press being held, was taken by the interface (taps on
    // 3D colliders ignore it). Also true in the frame that press is released.
    bool pointerOverUi() const { return overUi_; }

    // What a press at this canvas point would reach: the object of its Button, Slider or
    // PointerHandler, else the graphic's object; null when the point is over no hittable graphic.
    GameObject* TopHitAt(Vec2 canvasPoint) const;
    Button* pressedButton() const;

private:
    struct Target {
        GameObject* graphicObject = nullptr;  // the graphic that was hit
        GameObject* handlerObject = nullptr;  // where the press goes (null: swallowed)
        Button* button = nullptr;
        Slider* slider = nullptr;
        PointerHandler* handler = nullptr;
    };
    static Target Resolve(const std::vector<DrawItem>& list, Vec2 canvasPoint);
    void Press(Vec2 position);
    void Drag(const Input& input);
    void Release(Vec2 position);
    static void SetSliderFromPointer(Slider& slider, Vec2 position);

    bool overUi_ = false;
    bool pressTaken_ = false;  // the held press belongs to the interface
    Handle<Button> pressedButton_;
    Handle<Slider> draggedSlider_;
    Handle<PointerHandler> handler_;
};

}  // namespace engine
