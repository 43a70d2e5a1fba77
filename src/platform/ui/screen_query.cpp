/*
 * Works out where an object lies on the screen and whether it can be seen there. An object with a
 * RectTransform answers with its canvas rectangle; any other is measured as a set of boxes by
 * ShapeOf, whose corners Project turns into one rectangle through the main camera. ScreenRectOf
 * gives the place alone, hidden or off-screen objects included, while IsVisibleOnScreen adds the
 * checks for activity, alpha and overlap with the screen. Both kinds are compared with canvasSize,
 * so camera points and canvas rectangles must share one coordinate space.
 */
#include "platform/ui/screen_query.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/widgets.h"

namespace engine {

namespace {

// Alpha must be above this; exactly 0.01 counts as invisible.
constexpr float kVisibleAlpha = 0.01f;

// What a 3D object is measured by.
struct WorldShape {
    std::vector<OrientedBox> boxes;
    bool visible = false;  // a renderer that draws, or a collider that takes taps
};

// The first source found decides: the object's own renderer, then its own collider, then the
// renderers below it. A disabled renderer of its own therefore makes the object invisible even
// when it has an active collider.
WorldShape ShapeOf(const GameObject& go) {
    WorldShape shape;
    if (Renderer* r = go.GetComponent<Renderer>()) {
        shape.boxes.push_back(r->WorldBox());
        shape.visible = r->isActiveAndEnabled() && r->color.a > kVisibleAlpha;
        return shape;
    }
    if (Collider* c = go.GetComponent<Collider>()) {
        // A box collider keeps its rotation. Other shapes use their axis-aligned bounds, halved
        // because an OrientedBox takes half extents: size (2, 4, 6) becomes (1, 2, 3).
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            shape.boxes.push_back(box->WorldBox());
        } else {
            Bounds b = c->WorldBounds();
            shape.boxes.push_back({b.center, Quat::Identity(), b.size * 0.5f});
        }
        shape.visible = c->isActiveAndEnabled();
        return shape;
    }
    for (Renderer* r : go.GetComponentsInChildren<Renderer>()) {
        shape.boxes.push_back(r->WorldBox());
        // One drawn renderer makes the group visible, but the boxes of hidden ones are measured
        // too.
        shape.visible = shape.visible || (r->isActiveAndEnabled() && r->color.a > kVisibleAlpha);
    }
    return shape;
}

std::optional<Rect> Project(const std::vector<OrientedBox>& boxes, const Camera& camera) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const OrientedBox& box : boxes) {
        for (Vec3 corner : box.Corners()) {
            Vec3 s = camera.WorldToScreenPoint(corner);
            // Behind the near plane a point projects nowhere useful; past the far plane it is not drawn.
            if (s.z < camera.nearClip || s.z > camera.farClip) continue;
            // The first usable corner seeds the limits; starting from zero would stretch the
            // rectangle to the screen's origin.
            if (!any) {
                x0 = x1 = s.x;
                y0 = y1 = s.y;
                any = true;
            }
            x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
            y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
        }
    }
    if (!any) return std::nullopt;
    // Corners reaching from (10, 20) to (30, 50) give {10, 20, 20, 30}.
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool InActiveCanvas(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return true;
    return false;
}

// Edges count: a rectangle ending at x = 10 overlaps one starting there.
bool Overlaps(Rect a, Rect b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Read on each call, so a change of canvas size takes effect at once.
Rect Screen() {
    return {0, 0, RectTransform::canvasSize.x, RectTransform::canvasSize.y};
}

}  // namespace

Rect ClipToScreen(Rect r) {
    Rect s = Screen();
    float x0 = std::max(r.x, s.x), y0 = std::max(r.y, s.y);
    float x1 = std::min(r.x + r.w, s.x + s.w), y1 = std::min(r.y + r.h, s.y + s.h);
    // On a screen 800 wide, x -20 with width 50 becomes x 0 with width 30. A rectangle at x 900
    // would get a negative width, so it is held at 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

std::optional<Rect> ScreenRectOf(const GameObject& go) {
    if (RectTransform* rt = go.rectTransform()) return rt->CanvasRect();
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    WorldShape shape = ShapeOf(go);
    if (shape.boxes.empty()) return std::nullopt;
    return Project(shape.boxes, *camera);
}

bool IsVisibleOnScreen(const GameObject& go) {
    if (!go.activeInHierarchy() || go.IsDestroying()) return false;
    if (RectTransform* rt = go.rectTransform()) {
        if (!InActiveCanvas(go)) return false;
        Rect r = rt->CanvasRect();
        if (r.w <= 0 || r.h <= 0 || !Overlaps(r, Screen())) return false;
        auto shows = [](const Graphic* g) {
            return g->isActiveAndEnabled() && g->EffectiveAlpha() > kVisibleAlpha;
        };
        // A graphic on the object itself settles the answer; its children are asked only when it
        // has none, as with a plain container.
        if (Graphic* own = go.GetComponent<Graphic>()) return shows(own);
        for (Graphic* g : go.GetComponentsInChildren<Graphic>())
            if (shows(g)) return true;
        return false;
    }
    Camera* camera = Camera::main();
    if (!camera) return false;
    WorldShape shape = ShapeOf(go);
    // Also covers an object with nothing to measure, since its shape stays not visible.
    if (!shape.visible) return false;
    std::optional<Rect> r = Project(shape.boxes, *camera);
    return r && Overlaps(*r, Screen());
}

}  // namespace engine
