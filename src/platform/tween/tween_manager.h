// TweenManager: runs every tween once per frame (game or real time per tween).
#pragma once

#include <cstddef>

namespace engine {

class Clock;

class TweenManager {
public:
    static inline TweenManager* current = nullptr;

    void Update(const Clock& clock);
    size_t activeCount() const;
};

}  // namespace engine
