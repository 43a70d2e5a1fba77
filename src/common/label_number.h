#pragma once

// A whole number as a label shows it (a price): blanks around it are allowed, anything else is not.

#include <charconv>
#include <optional>
#include <string_view>

namespace verdict {

inline std::optional<int> ReadLabelNumber(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace verdict
