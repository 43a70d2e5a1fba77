/*
 * Flattens the object hierarchy into one list in drawing order and finds the item under a point by
 * reading that list backwards. FindCanvases descends from each root to the outermost enabled
 * canvases; CollectCanvas and CollectGraphics then fill one batch per canvas, opening another for
 * a nested canvas that overrides the sorting. BuildDrawList sorts the batches and joins them.
 * Nothing is kept between calls, so a list is a snapshot of the world when it was built.
 */
#include "platform/ui/draw_list.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/widgets.h"

namespace engine {

namespace {

// Items stay with their canvas until the sort, so a whole canvas moves as one block and its inner
// order is kept.
struct CanvasBatch {
    Canvas* canvas;
    std::vector<DrawItem> items;
};

// One enabled group with blocksRaycasts off is enough; another group on the same object can't undo
// it.
bool LetsRaysThrough(const GameObject& go) {
    for (CanvasGroup* g : go.GetComponents<CanvasGroup>())
        if (g->enabled() && !g->blocksRaycasts) return true;
    return false;
}

// The batch is passed as an index, not a reference, because a nested CollectCanvas may grow `out`
// and move its elements.
void CollectGraphics(const GameObject& go, Canvas* canvas, bool raysBlocked, std::vector<CanvasBatch>& out,
                     size_t batch);

// A canvas and its subtree as one batch (nested canvases that override the sorting get their own).
void CollectCanvas(const GameObject& go, Canvas* canvas, bool raysBlocked, std::vector<CanvasBatch>& out) {
    out.push_back({canvas, {}});
    CollectGraphics(go, canvas, raysBlocked, out, out.size() - 1);
}

void CollectGraphics(const GameObject& go, Canvas* canvas, bool raysBlocked, std::vector<CanvasBatch>& out,
                     size_t batch) {
    if (!go.activeSelf() || go.IsDestroying()) return;
    // Once true, the flag holds for the whole subtree. It is passed by value, so siblings are not
    // affected.
    raysBlocked = raysBlocked || LetsRaysThrough(go);
    for (Graphic* g : go.GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        RectTransform* rt = go.rectTransform();
        if (!rt) continue;  // a graphic needs a rectangle
        out[batch].items.push_back(
            {g, canvas, rt->CanvasRect(), g->EffectiveAlpha(), g->raycastTarget && !raysBlocked});
    }
    for (Transform* child : go.transform().children()) {
        const GameObject& c = child->gameObject();
        if (Canvas* own = c.GetComponent<Canvas>(); own && own->enabled() && own->overrideSorting) {
            // Checked before the call so that an inactive canvas adds no empty batch.
            if (c.activeSelf() && !c.IsDestroying()) CollectCanvas(c, own, raysBlocked, out);
        } else {
            CollectGraphics(c, canvas, raysBlocked, out, batch);
        }
    }
}

// Finds the top canvases in hierarchy order.
void FindCanvases(const GameObject& go, std::vector<CanvasBatch>& out) {
    if (!go.activeSelf() || go.IsDestroying()) return;
    if (Canvas* c = go.GetComponent<Canvas>(); c && c->enabled()) {
        // Groups above the canvas count too.
        bool blocked = false;
        // The search downward carries no ray flag, so the ancestors are read here, up to the first
        // that lets rays through.
        for (Transform* t = go.transform().parent(); t && !blocked; t = t->parent())
            blocked = LetsRaysThrough(t->gameObject());
        CollectCanvas(go, c, blocked, out);
        // Canvases further down are handled by CollectGraphics; searching on from here would list
        // them twice.
        return;
    }
    for (Transform* child : go.transform().children()) FindCanvases(child->gameObject(), out);
}

}  // namespace

std::vector<DrawItem> BuildDrawList(const World& world) {
    std::vector<CanvasBatch> batches;
    for (GameObject* root : world.roots()) FindCanvases(*root, batches);
    // Batches A (order 0), N nested in A (order 5) and B (order 0) come out as A, B, N. The sort
    // must be stable or A and B could swap.
    std::stable_sort(batches.begin(), batches.end(), [](const CanvasBatch& a, const CanvasBatch& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    std::vector<DrawItem> list;
    for (CanvasBatch& b : batches) list.insert(list.end(), b.items.begin(), b.items.end());
    return list;
}

std::optional<size_t> TopHitIndex(const std::vector<DrawItem>& list, Vec2 p) {
    // The test comes before the decrement: three items are visited as 2, 1, 0, and an empty list
    // ends at once.
    for (size_t i = list.size(); i-- > 0;) {
        const DrawItem& item = list[i];
        if (item.hittable && item.rect.w > 0 && item.rect.h > 0 && item.rect.Contains(p)) return i;
    }
    return std::nullopt;
}

}  // namespace engine
