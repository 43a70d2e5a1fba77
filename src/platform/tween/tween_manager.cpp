// Sections: targets · pool · the frame pass · ending a tween · kill by target and kill all · sweep
#include "platform/tween/tween_manager.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/prefetch.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"
#include "platform/tween/tween_state.h"

namespace engine {

using detail::TweenCallbacks;
using detail::TweenState;
using Phase = TweenState::Phase;

namespace {

// Float frame deltas summed over a second can land a hair short of it; the end must still
// come on the frame where the time is spent.
constexpr double kTimeEpsilon = 1e-6;  // s

void Bury(TweenState& s) {
    s.phase = Phase::Dead;
    if (++s.generation == 0) s.generation = 1;
}

// Holds off the sweep while callbacks or loops over the pool are on the stack.
struct BusyScope {
    int& depth;
    explicit BusyScope(int& d) : depth(d) { ++depth; }
    ~BusyScope() { --depth; }
};

}  // namespace

// --- targets ---

TweenTarget TweenTarget::Of(const Component& c) {
    return {c.id(), c.gameObject().id()};
}
TweenTarget TweenTarget::Of(const GameObject& o) {
    return {{}, o.id()};
}

bool TweenManager::TargetAlive(const TweenState& s) const {
    if (s.target.IsNull()) return true;
    const ObjectRegistry* registry = ObjectRegistry::current;
    if (!registry) return false;
    // The registry's marks, not the objects: a pass over many tweens stays in one dense table.
    return registry->Staying(s.target.object) &&
           (s.target.component.IsNull() || registry->Staying(s.target.component));
}

// --- pool ---

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;  // no callbacks: the world is already gone

TweenState& TweenManager::Slot(uint32_t index) const {
    return pages_[index >> detail::kTweenPageBits]->slots[index & (detail::kTweenPageSize - 1)];
}

uint32_t TweenManager::AllocateSlot() {
    if (!free_.empty()) {
        uint32_t index = free_.back();
        free_.pop_back();
        return index;
    }
    if (slotCount_ % detail::kTweenPageSize == 0) pages_.push_back(std::make_unique<detail::TweenPage>());
    return slotCount_++;
}

Tween TweenManager::Add(std::unique_ptr<TweenTrack> track, float duration, TweenTarget target) {
    if (deadPending_ && !updating_ && callbackDepth_ == 0) Sweep();
    if (!std::isfinite(duration) || duration < 0) {
        Log::Warn("Tween duration {} is not a time; the tween runs as an instant one", duration);
        duration = 0;
    }
    uint32_t index = AllocateSlot();
    TweenState& s = Slot(index);
    uint32_t generation = s.generation;
    s = TweenState{};
    s.generation = generation;
    s.phase = Phase::Waiting;
    s.duration = duration;
    s.invDuration = duration > 0 ? 1.f / duration : 0.f;
    s.target = target;
    s.track = std::move(track);
    order_.push_back(index);
    ++live_;
    return Tween{index, generation};
}

TweenState* TweenManager::Find(Tween t) const {
    if (t.generation == 0 || t.index >= slotCount_) return nullptr;
    TweenState& s = Slot(t.index);
    return s.generation == t.generation && s.alive() ? &s : nullptr;
}

// --- the frame pass ---

void TweenManager::Update(const Clock& clock) {
    if (updating_) {
        Log::Error("Tween pass started from inside a tween callback; ignored");
        return;
    }
    updating_ = true;
    const float realDelta = clock.unscaledDeltaTime();
    const float gameDelta = clock.deltaTime();
    // Tweens started during this pass are appended past `count` (slots are not released
    // before the sweep), so they wait for the next pass.
    const size_t count = order_.size();
    const bool fetchAhead = count >= kFetchAheadFrom;
    for (size_t k = 0; k < count; ++k) {
        if (fetchAhead) FetchAhead(k, count);
        TweenState& s = Slot(order_[k]);
        if (s.alive()) Step(s, realDelta, gameDelta);
    }
    updating_ = false;
    if (deadPending_ && callbackDepth_ == 0) Sweep();
}

// Each step reads its slot, then the slot's track. Asking for both a few tweens early, the track
// from the slot that the earlier ask brought in, keeps several misses in flight. A pass whose
// tweens fit in the core's own cache only pays for the hints, so short passes go without.
void TweenManager::FetchAhead(size_t k, size_t count) const {
    constexpr size_t kSlotAhead = 24, kTrackAhead = 14;
    if (k + kSlotAhead < count) PrefetchRead(&Slot(order_[k + kSlotAhead]));
    if (k + kTrackAhead < count)
        if (const TweenTrack* track = Slot(order_[k + kTrackAhead]).track.get()) PrefetchRead(track);
}

void TweenManager::Step(TweenState& s, float realDelta, float gameDelta) {
    if (!TargetAlive(s)) {
        KillNow(s, false);
        return;
    }
    double dt = s.realTime ? realDelta : gameDelta;
    if (s.paused || dt <= 0) return;  // a halted clock moves and starts nothing
    try {
        s.elapsed += dt;
        if (s.phase == Phase::Waiting) {
            if (s.elapsed + kTimeEpsilon < 0) return;  // still in its delay
            BeginRun(s);
        }
        bool ended =
            s.duration <= 0 || (s.loops > 0 && s.elapsed + kTimeEpsilon >= double(s.duration) * s.loops);
        if (ended) {
            Finish(s);
            return;
        }
        ApplyAt(s, s.elapsed);
    } catch (const std::exception& e) {
        ReportError(s, "step", e.what());
        KillNow(s, false);
        return;
    }
    if (s.Has(&TweenCallbacks::onUpdate)) Invoke(s, &TweenCallbacks::onUpdate, "OnUpdate");
}

void TweenManager::BeginRun(TweenState& s) {
    s.phase = Phase::Running;
    s.elapsed = std::max(0.0, s.elapsed);  // what is left of the frame that ended the delay
    if (s.track) s.track->Begin(s.relative);
}

void TweenManager::ApplyAt(TweenState& s, double elapsed) {
    if (!s.track) return;
    double cycles = elapsed * s.invDuration;
    int64_t whole = s.loops == 1 ? 0 : int64_t(cycles);  // cycles >= 0: truncation is floor
    float linear = float(cycles - double(whole));
    if (s.loopType == LoopType::Yoyo && (whole & 1)) linear = 1.f - linear;
    s.track->Apply(Evaluate(s.ease, linear), linear);
}

void TweenManager::ApplyFinal(TweenState& s) {
    if (!s.track) return;
    // A yoyo with an even number of runs ends where it began.
    bool backAtStart = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
    float linear = backAtStart ? 0.f : 1.f;
    s.track->Apply(linear, linear);
    s.track->End();
}

// --- ending a tween ---

void TweenManager::Finish(TweenState& s) {
    ApplyFinal(s);
    if (s.Has(&TweenCallbacks::onUpdate)) {
        const uint32_t generation = s.generation;
        Invoke(s, &TweenCallbacks::onUpdate, "OnUpdate");
        if (s.generation != generation) return;  // killed by its own OnUpdate, or it threw
        if (!TargetAlive(s)) {
            KillNow(s, false);  // its OnUpdate destroyed the owner: no OnComplete for it
            return;
        }
    }
    // Dead before OnComplete runs: the callback may start, complete or kill anything, itself included.
    Bury(s);
    --live_;
    deadPending_ = true;
    if (s.Has(&TweenCallbacks::onComplete)) Invoke(s, &TweenCallbacks::onComplete, "OnComplete");
    if (s.Has(&TweenCallbacks::onKill)) Invoke(s, &TweenCallbacks::onKill, "OnKill");
}

void TweenManager::KillNow(TweenState& s, bool fireOnKill) {
    if (!s.alive()) return;
    Bury(s);
    --live_;
    deadPending_ = true;
    if (fireOnKill && s.Has(&TweenCallbacks::onKill)) Invoke(s, &TweenCallbacks::onKill, "OnKill");
}

void TweenManager::CompleteNow(TweenState& s) {
    if (!s.alive()) return;
    if (!TargetAlive(s)) {
        KillNow(s, false);
        return;
    }
    try {
        if (s.phase == Phase::Waiting) BeginRun(s);
        if (s.duration > 0 && s.loops > 0) s.elapsed = double(s.duration) * s.loops;
        Finish(s);
    } catch (const std::exception& e) {
        ReportError(s, "Complete", e.what());
        KillNow(s, false);
    }
}

void TweenManager::Complete(Tween t) {
    if (TweenState* s = Find(t)) CompleteNow(*s);
}

void TweenManager::Kill(Tween t, bool complete) {
    TweenState* s = Find(t);
    if (!s) return;
    if (complete) {
        CompleteNow(*s);
    } else {
        KillNow(*s, TargetAlive(*s));
    }
}

bool TweenManager::Invoke(TweenState& s, std::function<void()> TweenCallbacks::*slot, const char* what) {
    // Called from a local so that the callback may replace itself through its handle. The
    // callbacks block stays put until the sweep, which cannot run while a callback does.
    TweenCallbacks& callbacks = *s.callbacks;
    std::function<void()> fn = std::move(callbacks.*slot);
    callbacks.*slot = nullptr;
    bool ok = true;
    {
        BusyScope busy(callbackDepth_);
        try {
            fn();
        } catch (const std::exception& e) {
            ok = false;
            ReportError(s, what, e.what());
        } catch (...) {
            ok = false;
            ReportError(s, what, "unknown exception");
        }
    }
    if (!(callbacks.*slot)) callbacks.*slot = std::move(fn);
    if (!ok) KillNow(s, false);
    return ok;
}

void TweenManager::ReportError(const TweenState& s, const char* what, const char* message) const {
    std::string where = "an untargeted tween";
    if (!s.target.IsNull() && TargetAlive(s) && ObjectRegistry::current)
        where = "the tween of " +
                static_cast<const GameObject*>(ObjectRegistry::current->Resolve(s.target.object))->Path();
    Log::Error("{}: {} failed: {}", where, what, message);
}

// --- kill by target and kill all ---

template <class Pick>
int TweenManager::KillWhere(Pick pick, bool complete) {
    BusyScope busy(callbackDepth_);
    int killed = 0;
    const size_t count = order_.size();
    for (size_t k = 0; k < count; ++k) {
        TweenState& s = Slot(order_[k]);
        if (!s.alive() || !pick(s)) continue;
        ++killed;
        if (complete) {
            CompleteNow(s);
        } else {
            KillNow(s, TargetAlive(s));
        }
    }
    return killed;
}

int TweenManager::KillTarget(const Object& target, bool complete) {
    const ObjectId id = target.id();
    if (id.IsNull()) return 0;
    return KillWhere([id](const TweenState& s) { return s.target.component == id || s.target.object == id; },
                     complete);
}

int TweenManager::KillTree(const GameObject& root, bool complete) {
    if (root.id().IsNull() || !ObjectRegistry::current) return 0;
    const Transform& top = root.transform();
    const ObjectRegistry& registry = *ObjectRegistry::current;
    return KillWhere(
        [&](const TweenState& s) {
            auto* object = static_cast<const GameObject*>(registry.Resolve(s.target.object));
            return object && object->transform().IsChildOf(top);
        },
        complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenState&) { return true; }, complete);
}

// --- sweep ---

void TweenManager::Sweep() {
    BusyScope busy(callbackDepth_);  // destructors of captured state may start tweens
    deadPending_ = false;
    size_t kept = 0;
    for (size_t k = 0; k < order_.size(); ++k) {
        uint32_t index = order_[k];
        TweenState& s = Slot(index);
        if (s.phase != Phase::Dead) {
            order_[kept++] = index;
            continue;
        }
        s.track.reset();
        s.callbacks.reset();
        s.phase = Phase::Free;
        free_.push_back(index);
    }
    order_.resize(kept);
}

}  // namespace engine
