// PointerHandler: for interface elements that follow the pointer (drags, custom presses).
// The event system gives a press to the nearest Button, Slider or PointerHandler at or above
// the graphic that was hit; the handler then hears the drag and the release of that press.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class PointerHandler : public Component {
public:
    virtual void OnPointerDown(Vec2 canvasPos) {}
    virtual void OnPointerDrag(Vec2 canvasPos) {}  // frames the held pointer moved
    virtual void OnPointerUp(Vec2 canvasPos) {}    // wherever the pointer is by then
};

}  // namespace engine
