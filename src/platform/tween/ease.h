// Eases: curves that map a tween's linear progress (0..1) to the fraction of the way from the
// start value to the end value. Back and Elastic overshoot outside 0..1 on purpose.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// clang-format off
enum class Ease : uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InSine, OutSine, InOutSine,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr int kEaseCount = int(Ease::InOutBounce) + 1;

// The ease of every tween whose code does not set one. Out-quad starts briskly and settles
// softly, which reads well for interface and camera moves alike. Change it here only.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to 0..1; every ease gives exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

// "OutQuad" and so on, for logs and test names.
std::string_view EaseName(Ease ease);

}  // namespace engine
