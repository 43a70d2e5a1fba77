// EventSystem: turns the frame's pointer input into presses and clicks on interface elements
// (front to back) and taps on 3D colliders.
#pragma once

namespace engine {

class Input;

class EventSystem {
public:
    static inline EventSystem* current = nullptr;

    void Process(Input& input);
};

}  // namespace engine
