// Value tweens, delayed calls and the whole-manager shorthands.
#include <cmath>

#include "platform/log/log.h"
#include "platform/tween/tweens.h"

namespace engine {

namespace {

// Lets a PropertyTrack drive a value it can reach only through two functions. The track calls Get
// once, in Begin, and Set on every Apply.
template <class T>
struct FunctionAccess {
    std::function<T()> getter;
    std::function<void(T)> setter;
    // Calling an empty std::function throws, so a missing getter reads as zero here and a missing
    // setter makes Set do nothing.
    T Get() const { return getter ? getter() : T{}; }
    void Set(T v) const {
        if (setter) setter(v);
    }
};

// Get is here only to satisfy the TweenAccess concept. DoValue uses the constructor that takes a
// fixed start, so Begin never asks for the current value.
template <class T>
struct CallbackAccess {  // a free-standing value: nothing to read
    std::function<void(T)> onUpdate;
    T Get() const { return T{}; }
    void Set(T v) const {
        if (onUpdate) onUpdate(v);
    }
};

}  // namespace

Tween detail::AddTween(std::unique_ptr<TweenTrack> track, float duration, TweenTarget target) {
    // On this path the track is destroyed on return, together with the functions it holds, so none
    // of them is ever called.
    if (!TweenManager::current) {
        Log::Error("A tween was started with no engine running; it does nothing");
        return {};
    }
    return TweenManager::current->Add(std::move(track), duration, target);
}

Tween detail::ToFloat(TweenOwner owner, std::function<float()> getter, std::function<void(float)> setter,
                      float to, float duration) {
    using Access = FunctionAccess<float>;
    return AddTween(
        std::make_unique<PropertyTrack<float, Access>>(Access{std::move(getter), std::move(setter)}, to),
        duration, owner.target());
}

Tween detail::ToInt(TweenOwner owner, std::function<int()> getter, std::function<void(int)> setter, int to,
                    float duration) {
    using Access = FunctionAccess<int>;
    // The int track goes through the rounding TweenLerp: from 0 to 3, an eased progress of 0.5
    // gives 1.5 and the setter receives 2.
    return AddTween(
        std::make_unique<PropertyTrack<int, Access>>(Access{std::move(getter), std::move(setter)}, to),
        duration, owner.target());
}

Tween DoValue(TweenOwner owner, float from, float to, float duration, std::function<void(float)> onUpdate) {
    using Access = CallbackAccess<float>;
    // With a relative tween the end is added to the fixed start: from 10 to 5 then runs from 10 to
    // 15.
    return detail::AddTween(
        std::make_unique<PropertyTrack<float, Access>>(Access{std::move(onUpdate)}, from, to), duration,
        owner.target());
}

Tween DoValue(TweenOwner owner, int from, int to, float duration, std::function<void(int)> onUpdate) {
    using Access = CallbackAccess<int>;
    return detail::AddTween(
        std::make_unique<PropertyTrack<int, Access>>(Access{std::move(onUpdate)}, from, to), duration,
        owner.target());
}

// The null track makes this a pure timer. The wait is the tween's duration, not its delay, and fn
// is its completion callback.
Tween DelayedCall(TweenOwner owner, float seconds, std::function<void()> fn, bool realTime) {
    return detail::AddTween(nullptr, seconds, owner.target()).SetUpdate(realTime).OnComplete(std::move(fn));
}

namespace Tweens {

// With no manager there are no tweens, so these shorthands answer 0 and may be called before the
// engine starts or after it stops.
int Kill(const Object& target, bool complete) {
    return TweenManager::current ? TweenManager::current->KillTarget(target, complete) : 0;
}
int KillTree(const GameObject& root, bool complete) {
    return TweenManager::current ? TweenManager::current->KillTree(root, complete) : 0;
}
int KillAll(bool complete) {
    return TweenManager::current ? TweenManager::current->KillAll(complete) : 0;
}
// Completing is a kill with the complete flag set, so both share one path and one count.
int CompleteAll() {
    return KillAll(true);
}
size_t activeCount() {
    return TweenManager::current ? TweenManager::current->activeCount() : 0;
}

}  // namespace Tweens

}  // namespace engine
