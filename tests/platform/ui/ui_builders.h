// Small builders for interface tests: full-screen canvases, images at canvas rectangles,
// buttons that count their clicks, and a tap through the real input queue.
#pragma once

#include "platform/core/game_object.h"
#include "platform/engine.h"
#include "platform/ui/widgets.h"

namespace engine::testing {

inline GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* go = GameObject::CreateUI(name);
    go->rectTransform()->Stretch();
    go->AddComponent<Canvas>().sortingOrder = sortingOrder;
    return go;
}

// An element whose canvas rectangle is `r` when its parent sits at the canvas origin.
inline GameObject* MakeBox(const std::string& name, GameObject* parent, Rect r) {
    GameObject* go = GameObject::CreateUI(name, &parent->transform());
    RectTransform* rt = go->rectTransform();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.w, r.h};
    return go;
}

inline Image& MakeImage(const std::string& name, GameObject* parent, Rect r) {
    return MakeBox(name, parent, r)->AddComponent<Image>();
}

inline Button& MakeButton(const std::string& name, GameObject* parent, Rect r, int& clicks) {
    GameObject* go = MakeBox(name, parent, r);
    go->AddComponent<Image>();
    Button& b = go->AddComponent<Button>();
    b.onClick.AddListener([&clicks] { ++clicks; });
    return b;
}

inline void Press(Engine& engine, Vec2 at) {
    engine.input().QueuePointer(PointerPhase::Down, at);
    engine.Step();
}

inline void Release(Engine& engine, Vec2 at) {
    engine.input().QueuePointer(PointerPhase::Up, at);
    engine.Step();
}

inline void Tap(Engine& engine, Vec2 at) {
    Press(engine, at);
    Release(engine, at);
}

}  // namespace engine::testing
