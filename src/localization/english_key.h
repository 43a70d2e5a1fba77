// How an English text becomes a localization key, and whether a text holds any letter. The
// check tool that writes the English file (scripts/check-localization) follows the same rules.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace verdict {

// Drops one trailing line feed, trims ASCII white space at both ends, lower-cases A-Z. Only
// ASCII is case-mapped, so the result never depends on the device's culture.
std::string NormaliseEnglishKey(std::string_view text);

// True when any character is a letter: ASCII letters and the letters of the Latin, Greek,
// Cyrillic, Armenian, Hebrew, Arabic, Devanagari, Thai, Georgian, Hangul, kana and CJK blocks.
// Malformed UTF-8 bytes count as non-letters.
bool ContainsLetter(std::string_view utf8);

// Each "{0}", "{1}" ... replaced by the argument of that number; other braces stay as written.
std::string FormatPlaceholders(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace verdict
