// Scheduler: runs the routines of every component. Each routine is a task with a debug name
// and an owner; the frame loop resumes waiting tasks after Update and at the end of frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/time/routine.h"

namespace engine {

class Clock;
class Component;

struct RoutineTask {
    Routine root;
    Routine::Handle leaf{};  // the innermost frame currently suspended
    RoutineWait wait;
    std::string name;
    Handle<Component> owner;
    uint32_t generation = 1;
    bool live = false;
    bool running = false;        // resume is on the call stack
    bool stopRequested = false;  // stopped while running: freed when it next suspends
    bool finished = false;
    std::exception_ptr error;
};

class Scheduler {
public:
    static inline Scheduler* current = nullptr;

    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();

    // Runs the routine up to its first wait and returns its handle (null if it already ended).
    RoutineHandle Start(Routine routine, Component* owner, std::string name);
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    void StopAllOwnedBy(const Component& owner);

    // Frame phases.
    void ResumeAfterUpdate();
    void ResumeEndOfFrame();

    size_t runningCount() const { return live_; }
    const Clock& clock() const { return clock_; }
    // Name of the routine being resumed (for log lines), empty outside routines.
    const std::string& currentName() const;

    // Internal: called by awaiters of the running routine.
    void OnSuspend(Routine::Handle h, RoutineWait::Kind kind, uint64_t frame, double until);
    void OnSuspend(Routine::Handle h, const std::function<bool()>& predicate, uint64_t frame);

private:
    RoutineTask* Resolve(RoutineHandle h) const;
    bool Ready(const RoutineTask& t, bool endOfFrame) const;
    void Resume(RoutineTask& t);
    void Release(RoutineTask& t, uint32_t index);
    void AfterResume(RoutineTask& t, uint32_t index);

    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_{};  // slot 0 unused
    std::vector<uint32_t> free_;
    std::vector<RoutineTask*> runningStack_;
    size_t live_ = 0;
};

}  // namespace engine
