// Routines: C++20 coroutines owned by a component and resumed by the scheduler.
//
//   Routine Walk() {
//       co_await WaitSeconds{0.5f};      // game time (halts at time scale 0)
//       co_await WaitRealtime{0.5f};     // real time
//       co_await NextFrame{};
//       co_await EndOfFrame{};
//       co_await Until{[&] { return done; }};
//       co_await OtherRoutine();         // runs it to the end, then continues
//   }
//
// Every timed wait names the clock it reads (WaitSeconds::clock); the scheduler compares it
// against its sample of the frame. A routine stopped (by handle, or because its owner
// was disabled or destroyed) never resumes; an exception inside one is logged with its
// name and stops only that routine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "platform/core/slab.h"
#include "platform/time/clock.h"

namespace engine {

struct RoutineTask;

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one
        std::exception_ptr error;
        ENGINE_SLAB_ALLOCATED  // the coroutine frame

            Routine
            get_return_object() {
            return Routine{Handle::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return bool(handle_); }
    Handle handle() const { return handle_; }

    // co_await on a child routine: it starts at once and the parent resumes when it ends.
    struct ChildAwaiter {
        Routine& child;
        bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };
    ChildAwaiter operator co_await() & { return {*this}; }
    ChildAwaiter operator co_await() && { return {*this}; }

private:
    Handle handle_{};
};

// Identifies a started routine. Null (and not running) once it has ended or was stopped.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsRunning() const;
    void Stop() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for (set by the awaiters below; a condition is kept beside).
struct RoutineWait {
    enum class Kind : uint8_t { None, NextFrame, EndOfFrame, GameTime, RealTime, Predicate };
    Kind kind = Kind::None;
    uint64_t frame = 0;  // frame in which the wait began
    double until = 0;    // s, on the clock of the kind
};

namespace detail {
// Hand the wait of the routine whose frame is suspending to the scheduler that runs it; the
// scheduler reads the clock (its sample of the running frame), never the awaiter.
void SuspendFor(Routine::Handle h, TimeBase base, double seconds);
void SuspendOn(Routine::Handle h, RoutineWait::Kind kind);
void SuspendOnPredicate(Routine::Handle h, const std::function<bool()>& predicate);
}  // namespace detail

// Game time: halts while the time scale is 0. Resumes no earlier than the next frame.
struct WaitSeconds {
    static constexpr TimeBase clock = TimeBase::Game;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFor(h, clock, seconds); }
    void await_resume() const noexcept {}
};

// Real time: passes at any time scale. Resumes no earlier than the next frame.
struct WaitRealtime {
    static constexpr TimeBase clock = TimeBase::Real;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFor(h, clock, seconds); }
    void await_resume() const noexcept {}
};

// The frames themselves, whatever the time scale.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, RoutineWait::Kind::NextFrame); }
    void await_resume() const noexcept {}
};

// After everything of this frame has updated (before destroyed objects are removed).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, RoutineWait::Kind::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Tested once per frame after Update; continues at once when already true.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const { detail::SuspendOnPredicate(h, predicate); }
    void await_resume() const noexcept {}
};

// co_await on a started routine's handle: until it has ended.
inline Until operator co_await(RoutineHandle h) {
    return Until{[h] { return !h.IsRunning(); }};
}

}  // namespace engine
