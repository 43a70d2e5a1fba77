/*
 * Converts a safe area in pixels into panel anchors once, at Awake. The area comes from the
 * installed provider or, without one, from the reference canvas.
 */
#include "ui/ui_scaler.h"

#include "platform/core/game_object.h"
#include "platform/core/rect_transform.h"
#include "platform/log/log.h"

namespace verdict {

UI_Scaler::ScreenArea UI_Scaler::CurrentScreenArea() {
    if (screenArea) return screenArea();
    const engine::Vec2 size = engine::RectTransform::canvasSize;
    return {size, {0, 0, size.x, size.y}};
}

bool UI_Scaler::FitToSafeArea(engine::RectTransform& rect, const ScreenArea& area) {
    const float w = area.screenSize.x, h = area.screenSize.y;
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes,
    // before any division.
    if (!(w > 0) || !(h > 0)) return false;
    const engine::Rect& safe = area.safeArea;
    // On a screen 2000 high, a safe area from y = 100 with height 1800 gives vertical anchors of
    // 0.05 and 0.95.
    rect.anchorMin = {safe.x / w, safe.y / h};
    rect.anchorMax = {(safe.x + safe.w) / w, (safe.y + safe.h) / h};
    return true;
}

void UI_Scaler::Awake() {
    auto* rect = gameObject().rectTransform();
    if (!rect) {
        engine::Log::Warn("UI_Scaler on {} needs an interface element", gameObject().Path());
        return;
    }
    const ScreenArea area = CurrentScreenArea();
    if (!FitToSafeArea(*rect, area))
        engine::Log::Warn("UI_Scaler on {}: the screen has no size ({} x {})", gameObject().Path(),
                          area.screenSize.x, area.screenSize.y);
}

}  // namespace verdict
