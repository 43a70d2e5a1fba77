// Input: the primary pointer and the keys, polled per frame. Events are queued by the window
// backend or the driver and applied at the start of a frame. Positions are in canvas space
// (reference pixels, origin bottom-left, +Y up).
//
// At most one press or one release is applied per frame, so a press and a release queued
// together are seen as down in one frame and up in the next; moves are merged.
#pragma once

#include <cstddef>
#include <deque>

#include "platform/core/math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };
enum class Key {
    Escape,
    Backspace,
    Back,
    F12,
    Space,
    Enter,
    Digit1,
    Digit2,
    H,
    Up,
    Down,
    Left,
    Right,
    Tab,
    ShiftTab
};

class Input {
public:
    static inline Input* current = nullptr;

    // --- feeding (window backend, driver, tests) ---
    void QueuePointer(PointerPhase phase, Vec2 canvasPos);
    void QueueKey(Key key);
    // Events not applied yet (the driver waits for zero before it reads the result of a tap).
    size_t pendingEvents() const { return pointerQueue_.size() + keyQueue_.size(); }

    // --- frame (called by the engine) ---
    void BeginFrame();
    // Per-frame flags stay readable until the next BeginFrame, so tests can read them between steps.
    void EndFrame() {}

    // --- polling ---
    bool pointerDown() const { return down_; }  // went down this frame
    bool pointerHeld() const { return held_; }
    bool pointerUp() const { return up_; }  // went up this frame
    Vec2 pointerPosition() const { return position_; }
    // Movement this frame; zero in the frame of a press, where the pointer may jump.
    Vec2 pointerDelta() const { return delta_; }
    bool KeyDown(Key key) const { return (keysDown_ & Bit(key)) != 0; }

private:
    struct PointerEvent {
        PointerPhase phase;
        Vec2 position;
    };
    static unsigned Bit(Key key) { return 1u << static_cast<unsigned>(key); }
    void ApplyPointerEvents();
    void ApplyKeys();

    std::deque<PointerEvent> pointerQueue_;
    std::deque<Key> keyQueue_;
    bool down_ = false, held_ = false, up_ = false;
    Vec2 position_{};
    Vec2 delta_{};
    unsigned keysDown_ = 0;  // bit per Key
};

}  // namespace engine
