// Moving interface elements onto marker elements. The layout reads an element's anchored
// position, so a move to a marker changes that position until the element's pivot sits on the
// marker's pivot. Plain transforms move by their world position.
#pragma once

#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace verdict {

// The anchored position that puts moving's pivot on marker's pivot (in canvas space).
engine::Vec2 AnchoredPositionAt(const engine::RectTransform& moving, const engine::RectTransform& marker);
void PlaceAtMarker(engine::Transform& moving, const engine::Transform& marker);
engine::Tween MoveToMarker(engine::Transform& moving, const engine::Transform& marker, float duration);

}  // namespace verdict
