/*
 * Turns anchors, pivot and sizeDelta into rectangles, and rectangles back into layout fields.
 * Nothing is cached: rect() asks the parent for its rectangle on each call, and CanvasFrame()
 * climbs the parents to accumulate origin and scale. The setters invert the same formulas, so
 * their result holds for the parent's size at the time of the call.
 */
#include "platform/core/rect_transform.h"

namespace engine {

namespace {
const RectTransform* AsRect(const Transform* t) {
    return dynamic_cast<const RectTransform*>(t);
}
}  // namespace

Rect RectTransform::ParentLocalRect() const {
    // A parent that is a plain transform gives no rectangle, so the element is laid out against
    // the whole canvas.
    if (auto* p = AsRect(parent())) return p->rect();
    return {0, 0, canvasSize.x, canvasSize.y};
}

Rect RectTransform::rect() const {
    Rect pr = ParentLocalRect();
    // Anchors 0 and 1 in a parent 1080 wide with sizeDelta.x -40 give 1040; equal anchors give
    // sizeDelta itself.
    float w = (anchorMax.x - anchorMin.x) * pr.w + sizeDelta.x;
    float h = (anchorMax.y - anchorMin.y) * pr.h + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

RectTransform::Frame RectTransform::CanvasFrame() const {
    Frame pf{{0, 0}, {1, 1}};
    if (auto* p = AsRect(parent())) {
        pf = p->CanvasFrame();
    } else if (parent()) {
        // A plain transform between canvas elements: only its scale matters.
        Vec3 s = parent()->lossyScale();
        pf.scale = {s.x, s.y};
    }
    Rect pr = ParentLocalRect();
    // Anchor reference point inside the parent, blended by pivot between the two anchors.
    Vec2 aMin{pr.x + anchorMin.x * pr.w, pr.y + anchorMin.y * pr.h};
    Vec2 aMax{pr.x + anchorMax.x * pr.w, pr.y + anchorMax.y * pr.h};
    // With anchors 0 and 1 across a 1080 wide canvas and pivot 0.5, the reference x is 540.
    Vec2 ref{Lerp(aMin.x, aMax.x, pivot.x), Lerp(aMin.y, aMax.y, pivot.y)};
    Vec2 pivotInParent = ref + anchoredPosition;
    Frame f;
    // Only offsets and scales accumulate; localPosition and localRotation take no part in the
    // layout.
    f.origin = {pf.origin.x + pf.scale.x * pivotInParent.x, pf.origin.y + pf.scale.y * pivotInParent.y};
    f.scale = {pf.scale.x * localScale.x, pf.scale.y * localScale.y};
    return f;
}

Rect RectTransform::CanvasRect() const {
    Frame f = CanvasFrame();
    Rect r = rect();
    float x0 = f.origin.x + f.scale.x * r.x, x1 = f.origin.x + f.scale.x * (r.x + r.w);
    float y0 = f.origin.y + f.scale.y * r.y, y1 = f.origin.y + f.scale.y * (r.y + r.h);
    // A negative scale swaps the edges, so min and fabs keep the corner lower-left and the size
    // positive.
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

Vec2 RectTransform::CanvasPivot() const {
    return CanvasFrame().origin;
}
Vec2 RectTransform::CanvasScale() const {
    return CanvasFrame().scale;
}

Vec2 RectTransform::offsetMin() const {
    Rect pr = ParentLocalRect();
    Vec2 size = {rect().w, rect().h};
    // Measured from the parent's lower-left corner; pr.x and pr.y would cancel out below.
    Vec2 aMin{anchorMin.x * pr.w, anchorMin.y * pr.h}, aMax{anchorMax.x * pr.w, anchorMax.y * pr.h};
    Vec2 ref{Lerp(aMin.x, aMax.x, pivot.x), Lerp(aMin.y, aMax.y, pivot.y)};
    Vec2 pos = ref + anchoredPosition;
    return {pos.x - pivot.x * size.x - aMin.x, pos.y - pivot.y * size.y - aMin.y};
}

Vec2 RectTransform::offsetMax() const {
    Rect pr = ParentLocalRect();
    Vec2 size = {rect().w, rect().h};
    Vec2 aMin{anchorMin.x * pr.w, anchorMin.y * pr.h}, aMax{anchorMax.x * pr.w, anchorMax.y * pr.h};
    Vec2 ref{Lerp(aMin.x, aMax.x, pivot.x), Lerp(aMin.y, aMax.y, pivot.y)};
    Vec2 pos = ref + anchoredPosition;
    return {pos.x + (1 - pivot.x) * size.x - aMax.x, pos.y + (1 - pivot.y) * size.y - aMax.y};
}

void RectTransform::SetOffsetMin(Vec2 value) {
    // Moves the lower-left corner and keeps the upper-right one. Raising x by 10 with pivot 0.5
    // narrows the element by 10 and shifts the pivot by 5, so the right edge stays.
    Vec2 delta = value - offsetMin();
    sizeDelta -= delta;
    anchoredPosition += Vec2{delta.x * (1 - pivot.x), delta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 delta = value - offsetMax();
    sizeDelta += delta;
    anchoredPosition += Vec2{delta.x * pivot.x, delta.y * pivot.y};
}

void RectTransform::SetWidth(float w) {
    Rect pr = ParentLocalRect();
    // The pivot keeps its place, so the edges move around it. Width 1000 between anchors 0 and 1
    // of a 1080 parent stores -80.
    sizeDelta.x = w - (anchorMax.x - anchorMin.x) * pr.w;
}

void RectTransform::SetHeight(float h) {
    Rect pr = ParentLocalRect();
    sizeDelta.y = h - (anchorMax.y - anchorMin.y) * pr.h;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

}  // namespace engine
