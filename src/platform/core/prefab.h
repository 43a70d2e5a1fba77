// Prefab: a named builder that makes a fresh hierarchy each time it is instantiated, so every
// copy has its own state and its references point at its own children.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/game_object.h"

namespace engine {

struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;  // fills the freshly created root
    bool ui = false;                              // root gets a RectTransform

    explicit operator bool() const { return bool(build); }
};
using PrefabRef = std::shared_ptr<const Prefab>;

// Builds a copy under parent. Awake / OnEnable run once the whole copy is built, and only
// when it is active; an inactive copy wakes when it is first activated.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool active = true);

}  // namespace engine
