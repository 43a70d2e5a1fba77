// UI_Scaler: fits its panel's rectangle to the screen's safe area (the part no notch or rounded
// corner covers) when it is created. On the desktop the whole window is safe, so the panel
// covers the whole screen.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class RectTransform;
}

namespace verdict {

class UI_Scaler : public engine::Component {
public:
    struct ScreenArea {
        engine::Vec2 screenSize;  // px
        engine::Rect safeArea;    // px, origin bottom-left
    };
    // Where the screen's safe area comes from; the app may install one. Empty: the reference
    // canvas, all of it safe.
    static inline std::function<ScreenArea()> screenArea;
    static ScreenArea CurrentScreenArea();

    // Anchors from the safe area as fractions of the screen; false (nothing changed) for a
    // screen without size.
    static bool FitToSafeArea(engine::RectTransform& rect, const ScreenArea& area);

protected:
    void Awake() override;
};

}  // namespace verdict
