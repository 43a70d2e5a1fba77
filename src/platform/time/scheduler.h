// Scheduler: runs the routines of every component. Each routine is a task with a debug name
// and an owner; the frame loop resumes waiting tasks after Update and at the end of frame.
//
// A pass touches only the routines that may go on: sleepers on game or real time wait in a
// queue per clock ordered by wake time, and join the pass when their time has come; routines
// waiting for the next frame or a condition are looked at every pass. Within a pass, routines
// resume in the order of their slots, as they always have.
//
// The scheduler reads no clock of its own: the engine hands it each frame's sample (BeginFrame),
// and every wait begun or tested during that frame is measured against it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/slab.h"
#include "platform/time/clock.h"
#include "platform/time/routine.h"
#include "platform/time/sleeper_queue.h"

namespace engine {

class Component;
class Scheduler;

// The first cache line holds what every pass and every suspension reads (up to `scheduler`).
// Tasks come from the slabs, so those lines lie one after another in the order tasks were made.
struct alignas(64) RoutineTask {
    ENGINE_SLAB_ALLOCATED

    Routine::Handle leaf{};  // the innermost frame currently suspended
    RoutineWait wait;
    uint64_t waitId = 0;  // which suspension this is (queue entries of older ones are stale)
    uint32_t index = 0;   // its slot
    uint32_t generation = 1;
    bool live = false;
    bool running = false;        // resume is on the call stack
    bool stopRequested = false;  // stopped while running: freed when it next suspends
    bool finished = false;
    bool hasPredicate = false;       // `predicate` holds one
    Scheduler* scheduler = nullptr;  // read by every suspension

    std::function<bool()> predicate;  // of a Predicate wait
    Routine root;
    std::string name;
    Handle<Component> owner;
    std::exception_ptr error;  // set only together with finished
};
static_assert(sizeof(RoutineTask) % 64 == 0, "slab blocks of whole lines start on a line");

class Scheduler {
public:
    static inline Scheduler* current = nullptr;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine up to its first wait and returns its handle (null if it already ended).
    RoutineHandle Start(Routine routine, Component* owner, std::string name);
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    void StopAllOwnedBy(const Component& owner);

    // Frame phases. BeginFrame takes the frame's clock sample before anything of the frame runs.
    void BeginFrame(const ClockSample& now) { now_ = now; }
    void ResumeAfterUpdate();
    void ResumeEndOfFrame();

    size_t runningCount() const { return live_; }
    const ClockSample& now() const { return now_; }
    // Name of the routine being resumed (for log lines), empty outside routines.
    const std::string& currentName() const;

    // Internal: called by awaiters of the running routine.
    void OnSuspend(RoutineTask& t, Routine::Handle h, RoutineWait::Kind kind, double seconds = 0);
    void OnSuspend(RoutineTask& t, Routine::Handle h, const std::function<bool()>& predicate);

private:
    // Sleepers on one clock; an entry is stale once its task has stopped or waits again.
    struct Sleepers {
        SleeperQueue queue;
        size_t stale = 0;  // entries known to be stale
    };
    // One bit per task slot.
    struct SlotBits {
        std::vector<uint64_t> words;
        void Set(uint32_t i) {
            const size_t word = i / 64;
            if (word >= words.size()) words.resize(word + 1, 0);
            words[word] |= uint64_t(1) << (i % 64);
        }
        void Clear(uint32_t i) {
            if (i / 64 < words.size()) words[i / 64] &= ~(uint64_t(1) << (i % 64));
        }
        bool Test(uint32_t i) const { return i / 64 < words.size() && (words[i / 64] >> (i % 64)) & 1; }
    };

    RoutineTask* Resolve(RoutineHandle h) const;
    bool OwnerGoing(uint32_t index) const;
    bool Ready(const RoutineTask& t) const;
    void Resume(RoutineTask& t);
    void Release(RoutineTask& t, uint32_t index);
    void AfterResume(RoutineTask& t, uint32_t index);
    void WakeSleepers(Sleepers& sleepers, double now);
    Sleepers* SleepersOf(RoutineWait::Kind kind);
    template <class Body>
    void Pass(SlotBits& bits, Body body);

    ClockSample now_{};
    std::vector<std::unique_ptr<RoutineTask>> tasks_{};  // slot 0 unused
    // Per slot: the owner and its game object (a component never changes object).
    struct OwnerIds {
        ObjectId component{};
        ObjectId object{};
    };
    std::vector<OwnerIds> owners_;
    std::vector<uint32_t> free_;
    std::vector<RoutineTask*> runningStack_;
    SlotBits polled_;      // next frame, a condition, or a timed wait whose time has come
    SlotBits endOfFrame_;  // the end of the frame
    Sleepers gameSleepers_, realSleepers_;
    std::unordered_map<uint32_t, std::vector<uint32_t>> byOwner_;  // owner's id slot -> task slots
    uint64_t nextWaitId_ = 1;
    size_t live_ = 0;
};

}  // namespace engine
