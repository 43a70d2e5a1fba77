#pragma once

// Names the game matches without regard to case (scenes, items, icons): plain ASCII letters only.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace verdict {

inline std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace verdict
