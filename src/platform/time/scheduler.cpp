#include "platform/time/scheduler.h"

#include "platform/core/component.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"

namespace engine {

namespace {
// Waits compare clocks with a little slack so that 60 frames of 1/60 s make one second.
constexpr double kTimeEpsilon = 1e-6;
const std::string kNoName;
}  // namespace

Scheduler::~Scheduler() {
    // Frames are destroyed without resuming; nothing runs during teardown.
    for (auto& t : tasks_)
        if (t) t->root = Routine{};
}

RoutineTask* Scheduler::Resolve(RoutineHandle h) const {
    if (h.index == 0 || h.index >= tasks_.size()) return nullptr;
    RoutineTask* t = tasks_[h.index].get();
    return (t && t->live && t->generation == h.generation && !t->stopRequested) ? t : nullptr;
}

bool Scheduler::IsRunning(RoutineHandle h) const { return Resolve(h) != nullptr; }

const std::string& Scheduler::currentName() const {
    return runningStack_.empty() ? kNoName : runningStack_.back()->name;
}

RoutineHandle Scheduler::Start(Routine routine, Component* owner, std::string name) {
    if (!routine.valid()) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if (tasks_.empty()) tasks_.emplace_back();  // slot 0 stays null
        index = uint32_t(tasks_.size());
        tasks_.push_back(std::make_unique<RoutineTask>());
    }
    RoutineTask& t = *tasks_[index];
    uint32_t gen = t.generation;
    t.root = std::move(routine);
    t.leaf = t.root.handle();
    t.root.handle().promise().task = &t;
    t.wait = {};
    t.name = std::move(name);
    t.owner = owner;
    t.live = true;
    t.running = false;
    t.stopRequested = false;
    t.finished = false;
    t.error = nullptr;
    ++live_;
    RoutineHandle handle{index, gen};
    Resume(t);
    AfterResume(t, index);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void Scheduler::OnSuspend(Routine::Handle h, RoutineWait::Kind kind, uint64_t frame, double until) {
    RoutineTask* t = h.promise().task;
    if (!t) return;
    t->leaf = h;
    t->wait.kind = kind;
    t->wait.frame = frame;
    t->wait.until = until;
}

void Scheduler::OnSuspend(Routine::Handle h, const std::function<bool()>& predicate, uint64_t frame) {
    RoutineTask* t = h.promise().task;
    if (!t) return;
    t->leaf = h;
    t->wait.kind = RoutineWait::Kind::Predicate;
    t->wait.frame = frame;
    t->wait.predicate = predicate;
}

void Scheduler::Resume(RoutineTask& t) {
    t.running = true;
    t.wait.kind = RoutineWait::Kind::None;  // the next suspension sets the rest
    runningStack_.push_back(&t);
    t.leaf.resume();
    runningStack_.pop_back();
    t.running = false;
}

void Scheduler::AfterResume(RoutineTask& t, uint32_t index) {
    if (t.error) {
        try {
            std::rethrow_exception(t.error);
        } catch (const std::exception& e) {
            Log::Error("Routine '{}' stopped by an exception: {}", t.name, e.what());
        } catch (...) {
            Log::Error("Routine '{}' stopped by an unknown exception", t.name);
        }
    }
    if (t.finished || t.stopRequested || t.error) Release(t, index);
}

void Scheduler::Release(RoutineTask& t, uint32_t index) {
    if (!t.live) return;
    t.live = false;
    ++t.generation;
    --live_;
    t.wait = {};
    t.leaf = {};
    t.owner.Reset();
    Routine dying = std::move(t.root);  // destroys every frame of the chain
    free_.push_back(index);
}

void Scheduler::Stop(RoutineHandle h) {
    RoutineTask* t = Resolve(h);
    if (!t) return;
    if (t->running) {
        t->stopRequested = true;  // its frame is on the stack; freed when it suspends
        return;
    }
    Release(*t, h.index);
}

void Scheduler::StopAllOwnedBy(const Component& owner) {
    for (uint32_t i = 1; i < tasks_.size(); ++i) {
        RoutineTask* t = tasks_[i].get();
        if (t && t->live && t->owner.id() == owner.id()) Stop({i, t->generation});
    }
}

bool Scheduler::Ready(const RoutineTask& t, bool endOfFrame) const {
    using K = RoutineWait::Kind;
    const RoutineWait& w = t.wait;
    if (endOfFrame) return w.kind == K::EndOfFrame;
    if (w.kind == K::EndOfFrame || w.kind == K::None) return false;
    if (clock_.frameCount() <= w.frame) return false;
    switch (w.kind) {
        case K::NextFrame: return true;
        case K::GameTime: return clock_.time() + kTimeEpsilon >= w.until;
        case K::RealTime: return clock_.realTime() + kTimeEpsilon >= w.until;
        case K::Predicate: return w.predicate && w.predicate();
        default: return false;
    }
}

void Scheduler::ResumeAfterUpdate() {
    size_t n = tasks_.size();  // routines started during this pass wait for the next one
    for (uint32_t i = 1; i < n; ++i) {
        RoutineTask* t = tasks_[i].get();
        if (!t || !t->live || t->running || t->stopRequested) continue;
        bool ready;
        try {
            ready = Ready(*t, false);
        } catch (const std::exception& e) {
            Log::Error("Routine '{}' stopped: its wait condition threw: {}", t->name, e.what());
            Release(*t, i);
            continue;
        }
        if (!ready) continue;
        Resume(*t);
        AfterResume(*t, i);
    }
}

void Scheduler::ResumeEndOfFrame() {
    size_t n = tasks_.size();
    for (uint32_t i = 1; i < n; ++i) {
        RoutineTask* t = tasks_[i].get();
        if (!t || !t->live || t->running || t->stopRequested) continue;
        if (!Ready(*t, true)) continue;
        Resume(*t);
        AfterResume(*t, i);
    }
}

}  // namespace engine
