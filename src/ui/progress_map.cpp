/*
 * Walks the player along a panel of nodes, one animated step per call. The stored index minus
 * panelStart gives the current node, which decides between a step inside the panel and a change of
 * panel. Both steps are coroutines guarded by isStepping, and two panels take turns as the shown
 * one.
 */
#include "ui/progress_map.h"

#include <utility>

#include "common/pref_keys.h"
#include "platform/core/game_object.h"
#include "platform/store/prefs.h"
#include "platform/tween/tweens.h"

namespace verdict {

namespace {

int StoredIndex() {
    return engine::Prefs().GetInt(prefs::kLevelIndex);
}

void SetAlpha(const engine::Handle<engine::Image>& image, float alpha) {
    if (auto* i = image.get()) i->color.a = alpha;
}

}  // namespace

void ProgressMap::Start() {
    // Only ever started where no case is in progress: "levelIndex" is also a case's phase.
    engine::Prefs().SetInt(prefs::kLevelIndex, 0);
    panelStart = 0;
    GetMapData(CurrentMap, false);
}

// Numbers follow the stored index: an index of 4 labels the nodes 5 to 9. Only the first node is
// open.
void ProgressMap::GetMapData(MapPanel& panel, bool firstDone) {
    const int from = StoredIndex();
    for (int i = 0; i < MapPanel::kNodes; ++i) {
        const MapNode& node = panel.nodes[size_t(i)];
        if (auto* text = node.number.get()) text->text = std::to_string(from + i + 1);
        const bool open = i == 0;
        if (auto* bg = node.background.get())
            bg->color = open ? unlockedBackgroundColor : lockedBackgroundColor;
        SetAlpha(node.lock, open ? 0.f : 1.f);
        SetAlpha(node.doneMark, i == 0 && firstDone ? 1.f : 0.f);
    }
    for (const auto& line : panel.lines)
        if (auto* l = line.get()) l->fillAmount = 0;
}

void ProgressMap::ProceedToNextLevel() {
    if (isStepping) return;
    // With a stored index of 6 and a panelStart of 4, k is 2. The last node (k = 4), or an index
    // outside the panel, leads to a new panel.
    const int k = StoredIndex() - panelStart;
    isStepping = true;
    if (k >= 0 && k < MapPanel::kNodes - 1) {
        StartCoroutine(NodeStep(k), "ProgressMap.NodeStep");
    } else {
        StartCoroutine(MapStep(), "ProgressMap.MapStep");
    }
}

engine::Routine ProgressMap::NodeStep(int k) {
    currentLevelIndex = k + 1;
    const MapNode& node = CurrentMap.nodes[size_t(k)];
    if (auto* mark = node.doneMark.get()) co_await engine::DoFade(*mark, 1, markDuration);
    if (auto* line = CurrentMap.lines[size_t(k)].get()) co_await engine::DoFillAmount(*line, 1, lineDuration);
    const MapNode& next = CurrentMap.nodes[size_t(k + 1)];
    if (auto* bg = next.background.get())
        bg->color = {unlockedBackgroundColor.r, unlockedBackgroundColor.g, 1, 1};
    // This fade is not awaited, so the step can end while the lock is still fading.
    if (auto* lock = next.lock.get()) engine::DoFade(*lock, 0, lockDuration);
    co_await engine::NextFrame{};
    // The index advances before the guard is lifted, so the next press works from the new node.
    engine::Prefs().SetInt(prefs::kLevelIndex, StoredIndex() + 1);
    isStepping = false;
}

engine::Routine ProgressMap::MapStep() {
    if (auto* mark = CurrentMap.nodes[MapPanel::kNodes - 1].doneMark.get())
        engine::DoFade(*mark, 1, markDuration);
    // The next panel starts at the node just reached, shown done, so the count runs on.
    GetMapData(NextMap, true);
    auto* shown = CurrentMap.root.get();
    auto* next = NextMap.root.get();
    if (next) next->anchoredPosition = nextMapPos;
    if (shown) engine::DoAnchorPos(*shown, disappearPos, slideDuration);
    if (next) co_await engine::DoAnchorPos(*next, currentMapPos, slideDuration);
    // The old panel is parked at the entry position, ready to slide in as the next one.
    if (shown) shown->anchoredPosition = nextMapPos;
    std::swap(CurrentMap, NextMap);
    // The index has not moved, so k is 0 on the new panel and the next step leaves its first node.
    panelStart = StoredIndex();
    isStepping = false;
}

}  // namespace verdict
