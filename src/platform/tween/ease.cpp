/*
 * Maps linear progress to eased progress with closed formulas and no stored state, so calls may
 * come in any order. Evaluate settles both ends and NaN before its switch, so each formula only
 * has to serve values strictly between 0 and 1; InExpo's, for one, would give 2^-10 rather than 0
 * at its start. Polynomial and bounce cases go through the small helpers, while EaseName reads a
 * table indexed by the enum value.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/core/math.h"

namespace engine {

namespace {

constexpr float kBackOvershoot = 1.70158f;
// The in-out curve halves its output, so it needs the larger constant to dip as far as InBack
// does, about 0.1 below the start.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// Radians per unit of 10t, so one swing takes 0.3 of the progress; the in-out factor multiplies
// 20t, giving 0.225.
constexpr float kElasticPeriod = 2.f * kPi / 3.f;
constexpr float kElasticInOutPeriod = 2.f * kPi / 4.5f;

// Four parabolas of equal steepness. As n is d squared, the first reaches 1 at t = 1/d; the later
// ones are shifted to their own low points and meet at 1, as at t = 2/d: 7.5625 * (0.5 / 2.75)^2 +
// 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Needs n of at least 1, since n = 0 would return t instead of 1.
float Pow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

// Polynomial families share one shape: in = t^n, out mirrors it, in-out joins the two halves.
float PolyIn(float t, int n) {
    return Pow(t, n);
}
float PolyOut(float t, int n) {
    return 1.f - Pow(1.f - t, n);
}
// Both halves give 0.5 at the middle; with n = 2, 0.25 maps to 0.125 and 0.75 to 0.875.
float PolyInOut(float t, int n) {
    return t < 0.5f ? Pow(2.f, n - 1) * Pow(t, n) : 1.f - Pow(-2.f * t + 2.f, n) / 2.f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.f)) return 0.f;  // also catches NaN
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return PolyIn(t, 2);
        case Ease::OutQuad:
            return PolyOut(t, 2);
        case Ease::InOutQuad:
            return PolyInOut(t, 2);
        case Ease::InCubic:
            return PolyIn(t, 3);
        case Ease::OutCubic:
            return PolyOut(t, 3);
        case Ease::InOutCubic:
            return PolyInOut(t, 3);
        case Ease::InQuart:
            return PolyIn(t, 4);
        case Ease::OutQuart:
            return PolyOut(t, 4);
        case Ease::InOutQuart:
            return PolyInOut(t, 4);
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InExpo:
            return std::exp2(10.f * t - 10.f);
        case Ease::OutExpo:
            return 1.f - std::exp2(-10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f : (2.f - std::exp2(-20.f * t + 10.f)) / 2.f;
        case Ease::InBack: {
            constexpr float c = kBackOvershoot;
            return (c + 1.f) * t * t * t - c * t * t;
        }
        case Ease::OutBack: {
            constexpr float c = kBackOvershoot;
            float u = t - 1.f;
            return 1.f + (c + 1.f) * u * u * u + c * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBackInOutOvershoot;
            float u = 2.f * t;
            if (t < 0.5f) return u * u * ((c + 1.f) * u - c) / 2.f;
            u -= 2.f;
            return (u * u * ((c + 1.f) * u + c) + 2.f) / 2.f;
        }
        case Ease::InElastic:
            // The offset 10.75 brings the sine to -1 at t = 1, so the curve arrives at exactly the
            // end value.
            return -std::exp2(10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            return std::exp2(-10.f * t) * std::sin((10.f * t - 0.75f) * kElasticPeriod) + 1.f;
        case Ease::InOutElastic: {
            float s = std::sin((20.f * t - 11.125f) * kElasticInOutPeriod);
            return t < 0.5f ? -(std::exp2(20.f * t - 10.f) * s) / 2.f
                            : std::exp2(-20.f * t + 10.f) * s / 2.f + 1.f;
        }
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    return t;  // an out-of-range value cast to Ease moves linearly
}

std::string_view EaseName(Ease ease) {
    // Must stay in the enum's order, which differs from the order of the cases in Evaluate.
    static constexpr std::string_view kNames[kEaseCount] = {
        "Linear",       "InQuad",    "OutQuad",    "InOutQuad",  "InSine",    "OutSine",    "InOutSine",
        "InCubic",      "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",  "InOutQuart", "InExpo",
        "OutExpo",      "InOutExpo", "InBack",     "OutBack",    "InOutBack", "InElastic",  "OutElastic",
        "InOutElastic", "InBounce",  "OutBounce",  "InOutBounce"};
    int i = int(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : "Unknown";
}

}  // namespace engine
