// HasComponent: whether an object carries a component of a type (null objects carry none).
#pragma once

#include "platform/core/game_object.h"

namespace verdict {

struct HasComponent {
    template <class T>
    static bool hasComponent(const engine::GameObject* flag) {
        return flag && flag->GetComponent<T>() != nullptr;
    }
    template <class T>
    static bool hasComponent(const engine::GameObject& flag) {
        return hasComponent<T>(&flag);
    }
};

}  // namespace verdict
