// The colours the screens share, so a green answer or a gem looks the same everywhere.
#pragma once

#include "platform/core/math.h"

namespace verdict::palette {

inline constexpr engine::Color kAnswerGreen{0.2f, 0.62f, 0.3f, 1};  // the green (free) answer
inline constexpr engine::Color kAnswerRed{0.78f, 0.22f, 0.2f, 1};
inline constexpr engine::Color kGold{0.98f, 0.82f, 0.35f, 1};   // prices and titles
inline constexpr engine::Color kPanel{0.12f, 0.15f, 0.24f, 1};  // popups and boards: opaque like the shell
inline constexpr engine::Color kGem{0.3f, 0.85f, 0.95f, 1};

}  // namespace verdict::palette
