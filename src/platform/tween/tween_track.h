// TweenTrack: what one tween animates. The manager owns the timing (delay, loops, ease) and
// hands each track its progress; the track reads its start value and writes the animated
// property. A track may keep raw pointers to its target: the manager checks the target's
// handle before every call, so a track never runs on a destroyed object.
//
// Sections: interface · interpolation · property track
#pragma once

#include <cmath>
#include <concepts>
#include <utility>

#include "platform/core/math.h"
#include "platform/core/slab.h"

namespace engine {

// --- interface ---

class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    ENGINE_SLAB_ALLOCATED
    // Called once when the tween starts running (after its delay): capture the start value.
    // With relative set, the end value is an offset from that start.
    virtual void Begin(bool relative) = 0;
    // eased: the eased progress of this loop (may leave 0..1 with Back or Elastic eases);
    // linear: the same progress before easing (0..1), for tracks that keep their own timing.
    virtual void Apply(float eased, float linear) = 0;
    // Called once after the final Apply when the tween completes.
    virtual void End() {}
};

// --- interpolation (unclamped, so overshooting eases overshoot the value too) ---

inline float TweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline Color TweenLerp(Color a, Color b, float t) {
    return Lerp(a, b, t);
}
inline Quat TweenLerp(Quat a, Quat b, float t) {
    return Quat::Slerp(a, b, t);
}
inline int TweenLerp(int a, int b, float t) {
    double v = std::round(double(a) + (double(b) - double(a)) * double(t));
    return v >= 2147483647.0 ? 2147483647 : v <= -2147483648.0 ? -2147483647 - 1 : int(v);
}

inline Color TweenOffset(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Quat TweenOffset(Quat a, Quat b) {
    return a * b;
}
template <class T>
T TweenOffset(T a, T b) {
    return a + b;
}

// --- property track ---

// Access: { T Get() const; void Set(T); } over the animated property.
template <class Access, class T>
concept TweenAccess = requires(Access a, const Access ca, T v) {
    { ca.Get() } -> std::convertible_to<T>;
    a.Set(v);
};

// Moves a property from its value at start (or a fixed start) to an end value.
template <class T, class Access>
requires TweenAccess<Access, T>
class PropertyTrack final : public TweenTrack {
public:
    PropertyTrack(Access access, T to) : access_(std::move(access)), to_(to) {}
    PropertyTrack(Access access, T from, T to)
        : access_(std::move(access)), from_(from), to_(to), fixedFrom_(true) {}

    void Begin(bool relative) override {
        if (!fixedFrom_) from_ = access_.Get();
        if (relative) to_ = TweenOffset(from_, to_);
    }
    void Apply(float eased, float) override { access_.Set(TweenLerp(from_, to_, eased)); }

private:
    Access access_;
    T from_{};
    T to_{};
    bool fixedFrom_ = false;
};

// A plain field of an object (Image::fillAmount, a camera's fieldOfView, ...).
template <class Owner, class T>
struct FieldAccess {
    Owner* owner;
    T Owner::*field;
    T Get() const { return owner->*field; }
    void Set(T v) const { owner->*field = v; }
};

}  // namespace engine
