// The interface's draw list: every visible graphic in the order it is drawn. The window draws
// it first to last and the event system hit-tests it last to first, so what a person sees on
// top is what a tap reaches.
//
// Order: canvases by sortingOrder (ties keep the hierarchy order of the canvases), and inside
// a canvas the hierarchy in pre-order (parents before children, siblings in order). A Canvas
// below another canvas is part of the outer one, unless it overrides the sorting: then its
// subtree is a canvas of its own. Graphics outside any canvas are not drawn.
// Alpha does not decide hits: a clear image still takes taps unless its group lets rays through.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class World;

struct DrawItem {
    Handle<Graphic> graphic;
    Handle<Canvas> canvas;  // the top canvas it is drawn in
    Rect rect;              // canvas space
    float alpha = 1;        // after every canvas group above
    bool hittable = false;  // raycast target, not under a group that lets rays through
};

// Active-in-hierarchy, enabled graphics under active, enabled canvases.
std::vector<DrawItem> BuildDrawList(const World& world);

// Index of the top-most hittable item under a canvas point, if any.
std::optional<size_t> TopHitIndex(const std::vector<DrawItem>& list, Vec2 canvasPoint);

}  // namespace engine
