/*
 * Works out where an interface element has to be anchored to land on a marker, then puts it there
 * at once or tweens it there. If either side is not a RectTransform, both routes fall back on
 * world positions.
 */
#include "ui/marker_moves.h"

#include "platform/core/rect_transform.h"
#include "platform/tween/tweens.h"

namespace verdict {

namespace {

// Canvas units per anchored-position unit of the element's parent.
engine::Vec2 ParentScale(const engine::RectTransform& rect) {
    // Anchored positions are measured in the parent's space, so the parent's scale counts, not the
    // element's own. An element without a parent uses 1.
    const engine::Transform* parent = rect.parent();
    if (auto* p = dynamic_cast<const engine::RectTransform*>(parent)) return p->CanvasScale();
    if (parent) {
        engine::Vec3 s = parent->lossyScale();
        return {s.x, s.y};
    }
    return {1, 1};
}

// On an axis with zero scale the offset becomes 0 and the element keeps its coordinate, where a
// division would give infinity or NaN.
float SafeDivide(float a, float b) {
    return b != 0 ? a / b : 0;
}

}  // namespace

engine::Vec2 AnchoredPositionAt(const engine::RectTransform& moving, const engine::RectTransform& marker) {
    const engine::Vec2 delta = marker.CanvasPivot() - moving.CanvasPivot();
    const engine::Vec2 scale = ParentScale(moving);
    // Pivots 100 canvas units apart under a parent scaled by 2 need a change of 50.
    return moving.anchoredPosition + engine::Vec2{SafeDivide(delta.x, scale.x), SafeDivide(delta.y, scale.y)};
}

void PlaceAtMarker(engine::Transform& moving, const engine::Transform& marker) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&moving);
    auto* markerRect = dynamic_cast<const engine::RectTransform*>(&marker);
    if (rect && markerRect) {
        rect->anchoredPosition = AnchoredPositionAt(*rect, *markerRect);
    } else {
        moving.SetPosition(marker.position());
    }
}

// The target is computed once, at the call.
engine::Tween MoveToMarker(engine::Transform& moving, const engine::Transform& marker, float duration) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&moving);
    auto* markerRect = dynamic_cast<const engine::RectTransform*>(&marker);
    if (rect && markerRect)
        return engine::DoAnchorPos(*rect, AnchoredPositionAt(*rect, *markerRect), duration);
    return engine::DoMove(moving, marker.position(), duration);
}

}  // namespace verdict
