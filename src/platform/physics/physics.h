// Physics: colliders, ray casts with layer masks, trigger enter, simple rigid bodies.
#pragma once

namespace engine {

class Physics {
public:
    static inline Physics* current = nullptr;

    void Step(float deltaTime);
};

}  // namespace engine
