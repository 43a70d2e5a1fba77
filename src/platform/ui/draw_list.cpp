#include "platform/ui/draw_list.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/widgets.h"

namespace engine {

namespace {

struct CanvasBatch {
    Canvas* canvas;
    std::vector<DrawItem> items;
};

bool LetsRaysThrough(const GameObject& go) {
    for (CanvasGroup* g : go.GetComponents<CanvasGroup>())
        if (g->enabled() && !g->blocksRaycasts) return true;
    return false;
}

void CollectGraphics(const GameObject& go, Canvas* canvas, bool raysBlocked, std::vector<DrawItem>& out) {
    if (!go.activeSelf() || go.IsDestroying()) return;
    raysBlocked = raysBlocked || LetsRaysThrough(go);
    for (Graphic* g : go.GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        RectTransform* rt = go.rectTransform();
        if (!rt) continue;  // a graphic needs a rectangle
        out.push_back({g, canvas, rt->CanvasRect(), g->EffectiveAlpha(), g->raycastTarget && !raysBlocked});
    }
    for (Transform* child : go.transform().children())
        CollectGraphics(child->gameObject(), canvas, raysBlocked, out);
}

// Finds the top canvases in hierarchy order.
void FindCanvases(const GameObject& go, std::vector<CanvasBatch>& out) {
    if (!go.activeSelf() || go.IsDestroying()) return;
    if (Canvas* c = go.GetComponent<Canvas>(); c && c->enabled()) {
        CanvasBatch batch{c, {}};
        // Groups above the canvas count too.
        bool blocked = false;
        for (Transform* t = go.transform().parent(); t && !blocked; t = t->parent())
            blocked = LetsRaysThrough(t->gameObject());
        CollectGraphics(go, c, blocked, batch.items);
        out.push_back(std::move(batch));
        return;
    }
    for (Transform* child : go.transform().children()) FindCanvases(child->gameObject(), out);
}

}  // namespace

std::vector<DrawItem> BuildDrawList(const World& world) {
    std::vector<CanvasBatch> batches;
    for (GameObject* root : world.roots()) FindCanvases(*root, batches);
    std::stable_sort(batches.begin(), batches.end(), [](const CanvasBatch& a, const CanvasBatch& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    std::vector<DrawItem> list;
    for (CanvasBatch& b : batches) list.insert(list.end(), b.items.begin(), b.items.end());
    return list;
}

std::optional<size_t> TopHitIndex(const std::vector<DrawItem>& list, Vec2 p) {
    for (size_t i = list.size(); i-- > 0;) {
        const DrawItem& item = list[i];
        if (item.hittable && item.rect.w > 0 && item.rect.h > 0 && item.rect.Contains(p)) return i;
    }
    return std::nullopt;
}

}  // namespace engine
