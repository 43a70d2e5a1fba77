// Sections: slots · starting and stopping · waits · the passes · sleeper queues
#include "platform/time/scheduler.h"

#include <algorithm>
#include <bit>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"

namespace engine {

namespace {
// Waits compare clocks with a little slack so that 60 frames of 1/60 s make one second.
constexpr double kTimeEpsilon = 1e-6;
constexpr double kShortNap = 0.1;  // s; waits shorter than this are polled, not queued
const std::string kNoName;

}  // namespace

// --- slots ---

Scheduler::~Scheduler() {
    // Frames are destroyed without resuming; nothing runs during teardown.
    for (auto& t : tasks_)
        if (t) t->root = Routine{};
}

// An owner marked for destruction stops its routines at the end of the frame; until then none
// of them goes on, even when its wait ends later in the same frame (a tween killed with it).
// Read from the registry's marks and the dense owner table: a pass touches neither the task's
// later lines nor the owner.
bool Scheduler::OwnerGoing(uint32_t index) const {
    const OwnerIds& o = owners_[index];
    if (o.component.IsNull()) return false;
    const ObjectRegistry* registry = ObjectRegistry::current;
    return !registry || !registry->Staying(o.component) || !registry->Staying(o.object);
}

RoutineTask* Scheduler::Resolve(RoutineHandle h) const {
    if (h.index == 0 || h.index >= tasks_.size()) return nullptr;
    RoutineTask* t = tasks_[h.index].get();
    return (t && t->live && t->generation == h.generation && !t->stopRequested) ? t : nullptr;
}

bool Scheduler::IsRunning(RoutineHandle h) const {
    return Resolve(h) != nullptr;
}

const std::string& Scheduler::currentName() const {
    return runningStack_.empty() ? kNoName : runningStack_.back()->name;
}

// --- starting and stopping ---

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
        owners_.resize(tasks_.size());
    }
    RoutineTask& t = *tasks_[index];
    uint32_t gen = t.generation;
    t.root = std::move(routine);
    t.leaf = t.root.handle();
    t.root.handle().promise().task = &t;
    t.wait = {};
    t.predicate = nullptr;
    t.hasPredicate = false;
    t.waitId = 0;
    t.name = std::move(name);
    t.owner = owner;
    owners_[index] = owner ? OwnerIds{owner->id(), owner->gameObject().id()} : OwnerIds{};
    t.scheduler = this;
    t.index = index;
    t.live = true;
    t.running = false;
    t.stopRequested = false;
    t.finished = false;
    t.error = nullptr;
    ++live_;
    if (owner) byOwner_[owner->id().index].push_back(index);
    RoutineHandle handle{index, gen};
    Resume(t);
    AfterResume(t, index);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void Scheduler::Release(RoutineTask& t, uint32_t index) {
    if (!t.live) return;
    t.live = false;
    ++t.generation;
    --live_;
    if (Sleepers* q = SleepersOf(t.wait.kind); q && !polled_.Test(index)) ++q->stale;
    polled_.Clear(index);
    endOfFrame_.Clear(index);
    if (auto it = byOwner_.find(t.owner.id().index); !t.owner.id().IsNull() && it != byOwner_.end()) {
        std::erase(it->second, index);
        if (it->second.empty()) byOwner_.erase(it);
    }
    t.wait = {};
    t.predicate = nullptr;
    t.hasPredicate = false;
    t.leaf = {};
    t.owner.Reset();
    owners_[index] = {};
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
    auto it = byOwner_.find(owner.id().index);
    if (it == byOwner_.end()) return;
    const std::vector<uint32_t> owned = it->second;  // Stop edits the list
    for (uint32_t i : owned) {
        RoutineTask* t = tasks_[i].get();
        if (t && t->live && t->owner.id() == owner.id()) Stop({i, t->generation});
    }
}

// --- waits ---

Scheduler::Sleepers* Scheduler::SleepersOf(RoutineWait::Kind kind) {
    if (kind == RoutineWait::Kind::GameTime) return &gameSleepers_;
    if (kind == RoutineWait::Kind::RealTime) return &realSleepers_;
    return nullptr;
}

void Scheduler::OnSuspend(RoutineTask& t, Routine::Handle h, RoutineWait::Kind kind, double seconds) {
    using K = RoutineWait::Kind;
    t.leaf = h;
    t.wait.kind = kind;
    t.wait.frame = now_.frame;
    if (t.hasPredicate) {
        t.predicate = nullptr;  // only then: clearing it reads the task's second line
        t.hasPredicate = false;
    }
    t.waitId = nextWaitId_++;
    // A resumed routine's bits were cleared when it was taken up, so only the new wait is marked.
    if (kind == K::NextFrame) {
        polled_.Set(t.index);
    } else if (kind == K::EndOfFrame) {
        endOfFrame_.Set(t.index);
    } else if (Sleepers* q = SleepersOf(kind)) {
        t.wait.until = now_.Of(kind == K::GameTime ? TimeBase::Game : TimeBase::Real) + seconds;
        // A short nap is simply looked at every pass; only longer sleeps are worth queueing.
        if (seconds < kShortNap) {
            polled_.Set(t.index);
        } else {
            q->queue.Push({t.wait.until, t.index, t.waitId});
        }
    }
}

void Scheduler::OnSuspend(RoutineTask& t, Routine::Handle h, const std::function<bool()>& predicate) {
    t.leaf = h;
    t.wait.kind = RoutineWait::Kind::Predicate;
    t.wait.frame = now_.frame;
    t.predicate = predicate;
    t.hasPredicate = true;
    t.waitId = nextWaitId_++;
    polled_.Set(t.index);
}

namespace detail {
void SuspendFor(Routine::Handle h, TimeBase base, double seconds) {
    if (RoutineTask* t = h.promise().task; t && t->scheduler)
        t->scheduler->OnSuspend(
            *t, h, base == TimeBase::Game ? RoutineWait::Kind::GameTime : RoutineWait::Kind::RealTime,
            seconds);
}
void SuspendOn(Routine::Handle h, RoutineWait::Kind kind) {
    if (RoutineTask* t = h.promise().task; t && t->scheduler) t->scheduler->OnSuspend(*t, h, kind);
}
void SuspendOnPredicate(Routine::Handle h, const std::function<bool()>& predicate) {
    if (RoutineTask* t = h.promise().task; t && t->scheduler) t->scheduler->OnSuspend(*t, h, predicate);
}
}  // namespace detail

// --- the passes ---

void Scheduler::Resume(RoutineTask& t) {
    t.running = true;
    t.wait.kind = RoutineWait::Kind::None;  // the next suspension sets the rest
    runningStack_.push_back(&t);
    t.leaf.resume();
    runningStack_.pop_back();
    t.running = false;
}

void Scheduler::AfterResume(RoutineTask& t, uint32_t index) {
    if (!t.finished && !t.stopRequested) return;  // the common case reads only the first line
    if (t.error) {
        try {
            std::rethrow_exception(t.error);
        } catch (const std::exception& e) {
            Log::Error("Routine '{}' stopped by an exception: {}", t.name, e.what());
        } catch (...) {
            Log::Error("Routine '{}' stopped by an unknown exception", t.name);
        }
    }
    Release(t, index);
}

// A routine goes on no earlier than the frame after the one its wait began in.
bool Scheduler::Ready(const RoutineTask& t) const {
    using K = RoutineWait::Kind;
    const RoutineWait& w = t.wait;
    if (now_.frame <= w.frame) return false;
    switch (w.kind) {
        case K::NextFrame:
            return true;
        case K::GameTime:
            return now_.gameTime + kTimeEpsilon >= w.until;
        case K::RealTime:
            return now_.realTime + kTimeEpsilon >= w.until;
        case K::Predicate:
            return t.predicate && t.predicate();
        default:
            return false;
    }
}

// Visits the set bits in slot order. A routine that starts waiting during the pass (a resumed
// one waiting again, or one started by it) waits for the next pass.
template <class Body>
void Scheduler::Pass(SlotBits& bits, Body body) {
    const uint64_t passBegin = nextWaitId_;
    const size_t words = bits.words.size();
    for (size_t w = 0; w < words; ++w) {
        uint64_t pending = bits.words[w];
        while (pending) {
            const uint32_t i = uint32_t(w * 64) + uint32_t(std::countr_zero(pending));
            pending &= pending - 1;
            RoutineTask* t = tasks_[i].get();
            if (!t || !t->live || t->stopRequested) {
                bits.Clear(i);
                continue;
            }
            if (t->running || t->waitId >= passBegin || OwnerGoing(i)) continue;
            body(*t, i);
        }
    }
}

void Scheduler::ResumeAfterUpdate() {
    WakeSleepers(gameSleepers_, now_.gameTime);
    WakeSleepers(realSleepers_, now_.realTime);
    Pass(polled_, [this](RoutineTask& t, uint32_t i) {
        bool ready;
        try {
            ready = Ready(t);
        } catch (const std::exception& e) {
            Log::Error("Routine '{}' stopped: its wait condition threw: {}", t.name, e.what());
            Release(t, i);
            return;
        }
        if (!ready) return;
        polled_.Clear(i);
        Resume(t);
        AfterResume(t, i);
    });
}

void Scheduler::ResumeEndOfFrame() {
    Pass(endOfFrame_, [this](RoutineTask& t, uint32_t i) {
        endOfFrame_.Clear(i);
        if (t.wait.kind != RoutineWait::Kind::EndOfFrame) return;
        Resume(t);
        AfterResume(t, i);
    });
}

// --- sleeper queues ---

// Moves every sleeper whose time has come into the polled set (it still waits for the frame
// after the one it fell asleep in).
void Scheduler::WakeSleepers(Sleepers& q, double now) {
    q.queue.TakeDue(now, kTimeEpsilon, [&](const SleeperQueue::Sleeper& s) {
        RoutineTask* t = s.index < tasks_.size() ? tasks_[s.index].get() : nullptr;
        if (t && t->live && t->waitId == s.waitId) {
            polled_.Set(s.index);
        } else if (q.stale > 0) {
            --q.stale;
        }
    });
    // Routines stopped while asleep leave entries behind; a long wait would keep its entry until
    // its time, so they are swept once they are many.
    if (q.stale > 1024 && q.stale > q.queue.size() / 2) {
        q.queue.DropIf([this](const SleeperQueue::Sleeper& s) {
            const RoutineTask* t = tasks_[s.index].get();
            return !t || !t->live || t->waitId != s.waitId;
        });
        q.stale = 0;
    }
}

}  // namespace engine
