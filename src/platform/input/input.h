// Input: the primary pointer and the keys, polled per frame. Events are queued by the window
// backend or the driver and applied at the start of a frame. Positions are in canvas space
// (reference pixels, origin bottom-left, +Y up).
#pragma once

namespace engine {

class Input {
public:
    static inline Input* current = nullptr;

    void BeginFrame();
    void EndFrame();
};

}  // namespace engine
