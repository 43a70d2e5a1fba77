/*
 * Raises the element by adding to its anchored y, so a banner height of 100 lifts it by 175 and a
 * height of 0 by 225.
 */
#include "ui/bottom_ui_objects.h"

#include "platform/core/game_object.h"
#include "platform/core/rect_transform.h"
#include "platform/engine.h"

namespace verdict {

float BottomUIObjects::LiftFor(int bannerHeight) {
    return bannerHeight != 0 ? float(bannerHeight) + kMargin : kNoBannerLift;
}

void BottomUIObjects::Start() {
    auto* rect = gameObject().rectTransform();
    if (!rect) return;
    rect->anchoredPosition.y += LiftFor(engine::Engine::Get().ads().bannerHeight());
}

}  // namespace verdict
