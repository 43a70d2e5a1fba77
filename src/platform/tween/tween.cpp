/*
 * Turns calls on a small copyable handle into changes to the tween state that the current
 * TweenManager owns. Each call looks the state up afresh and does nothing if the tween has ended,
 * so an option chain needs no checks. Options, pausing and queries touch the state directly, while
 * Complete and Kill go through the manager, which has callbacks to run and the slot to retire.
 */
#include "platform/tween/tween.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_state.h"

namespace engine {

namespace {

// Ending a tween raises its slot's generation, so an old handle finds null even after the slot is
// reused.
detail::TweenState* Live(Tween t) {
    TweenManager* manager = TweenManager::current;
    return manager ? manager->Find(t) : nullptr;
}

bool NotStarted(const detail::TweenState& s, const char* option) {
    if (s.phase == detail::TweenState::Phase::Waiting) return true;
    Log::Warn("Tween option {} set after the tween started; it has no effect", option);
    return false;
}

}  // namespace

Tween Tween::SetEase(Ease ease) const {
    if (auto* s = Live(*this)) s->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    auto* s = Live(*this);
    if (!s || !NotStarted(*s, "SetDelay")) return *this;
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Warn("Tween delay {} is not a time; no delay used", seconds);
        seconds = 0;
    }
    // The delay is negative elapsed time: -0.5 climbs to 0, where the tween starts. A second call
    // restarts the wait instead of adding to it.
    s->elapsed = -double(seconds);
    return *this;
}

Tween Tween::SetUpdate(bool realTime) const {
    if (auto* s = Live(*this)) s->realTime = realTime;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    auto* s = Live(*this);
    if (!s) return *this;
    if (count == 0 || count < kInfiniteLoops) {
        Log::Warn("Tween loop count {} is neither a count of runs nor -1; it runs once", count);
        count = 1;
    }
    // Also counts mid-run: at 2.5 s of 1 s loops, a count of 2 ends the tween at its next step.
    s->loops = count;
    s->loopType = type;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (auto* s = Live(*this); s && NotStarted(*s, "SetRelative")) s->relative = relative;
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> fn) const {
    // Holds one callback per event; a later call replaces it, even from inside that callback.
    if (auto* s = Live(*this)) s->EnsureCallbacks().onUpdate = std::move(fn);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
    if (auto* s = Live(*this)) s->EnsureCallbacks().onComplete = std::move(fn);
    return *this;
}

Tween Tween::OnKill(std::function<void()> fn) const {
    if (auto* s = Live(*this)) s->EnsureCallbacks().onKill = std::move(fn);
    return *this;
}

void Tween::Complete() const {
    if (TweenManager::current) TweenManager::current->Complete(*this);
}

void Tween::Kill(bool complete) const {
    if (TweenManager::current) TweenManager::current->Kill(*this, complete);
}

void Tween::Pause() const {
    // A paused tween still dies with its owner and can still be completed.
    if (auto* s = Live(*this)) s->paused = true;
}

void Tween::Play() const {
    if (auto* s = Live(*this)) s->paused = false;
}

bool Tween::IsActive() const {
    return Live(*this) != nullptr;
}

bool Tween::IsPlaying() const {
    auto* s = Live(*this);
    // Also true while the delay runs.
    return s && !s->paused;
}

float Tween::elapsed() const {
    auto* s = Live(*this);
    return s && s->elapsed > 0 ? float(s->elapsed) : 0.f;
}

float Tween::duration() const {
    auto* s = Live(*this);
    return s ? s->duration : 0.f;
}

}  // namespace engine
