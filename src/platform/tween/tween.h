// Tween: a handle to one running tween, returned by the factories in tweens.h. Options chain:
//
//   Tween t = DoMove(transform, target, 1.f).SetEase(Ease::InOutSine).SetDelay(0.5f).OnComplete([] { ... });
//   co_await t;   // inside a routine: until it completes or is killed
//
// A handle is generational like RoutineHandle: once the tween has completed or was killed,
// every call on it does nothing and the queries read "not active".
//
// Timing rules:
//   - A tween created during a frame first moves in the next frame.
//   - It reads its start value when it starts running, that is after its delay.
//   - Game time by default (halts at time scale 0); SetUpdate(true) runs it on real time.
//   - Every tween has an owner: its target (the transform, widget or component it moves), or
//     for values and delayed calls the owner named as their first parameter. A tween whose
//     owner is destroyed dies at its next step without any callback.
//   - Options that shape the start (SetDelay, SetRelative) only count before it has started.
//   - Callbacks may kill, complete or start any tween, their own included.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/time/routine.h"
#include "platform/tween/ease.h"

namespace engine {

class Component;
class GameObject;

enum class LoopType : uint8_t {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // loops alternate forward and backward
};

inline constexpr int kInfiniteLoops = -1;

class Tween {
public:
    // --- options (each returns the same handle, so they chain) ---
    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;   // s from now until it starts (only before it has)
    Tween SetUpdate(bool realTime) const;  // true: unscaled real time
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;  // count of runs; -1 forever
    Tween SetRelative(bool relative = true) const;     // the end value is an offset from the start
    Tween OnUpdate(std::function<void()> fn) const;    // after every step that moved the value
    Tween OnComplete(std::function<void()> fn) const;  // on reaching the end, or on Complete()
    // Whenever it dies, after OnComplete if it completed; not when it dies with its target.
    Tween OnKill(std::function<void()> fn) const;

    // --- control ---
    // Jumps to the end value (end of the last loop; end of one forward run when looping forever),
    // then OnUpdate, OnComplete, OnKill.
    void Complete() const;
    // Stops where it is; OnComplete runs only with complete = true (same as Complete()).
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;

    // --- state ---
    bool IsActive() const;   // not yet completed or killed
    bool IsPlaying() const;  // active and not paused
    float elapsed() const;   // s run since it started (delay not counted, all loops)
    float duration() const;  // s of one loop
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

    uint32_t index = 0;
    uint32_t generation = 0;  // 0: never a tween
};

// co_await on a tween: continues once it has completed or was killed (tested after the tween
// pass of each frame, so a routine sees a tween's end in the frame it happens).
inline Until operator co_await(Tween t) {
    return Until{[t] { return !t.IsActive(); }};
}

}  // namespace engine
