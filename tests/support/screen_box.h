// Rectangles of what the driver reports on screen, in canvas px from the top-left, and the two
// questions the layout tests ask of them.
#pragma once

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace verdict::testing {

using Box = std::array<double, 4>;  // x, y, w, h

inline Box RectOf(const nlohmann::json& o) {
    const nlohmann::json& r = o["rect"];
    return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}

// More than a pixel of shared area: edges that touch do not count.
inline bool Overlap(const Box& a, const Box& b) {
    return std::min(a[0] + a[2], b[0] + b[2]) - std::max(a[0], b[0]) > 1 &&
           std::min(a[1] + a[3], b[1] + b[3]) - std::max(a[1], b[1]) > 1;
}

// `inner` lies inside `outer`, give or take a pixel.
inline bool Within(const Box& inner, const Box& outer) {
    return inner[0] >= outer[0] - 1 && inner[1] >= outer[1] - 1 &&
           inner[0] + inner[2] <= outer[0] + outer[2] + 1 && inner[1] + inner[3] <= outer[1] + outer[3] + 1;
}

}  // namespace verdict::testing
