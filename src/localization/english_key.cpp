/*
 * Turns English source text into lookup keys, tells whether a text holds a letter, and fills
 * numbered placeholders. The letter test decodes UTF-8 one code point at a time and searches a
 * sorted range table, so it needs no locale data. The functions keep no state and work on the
 * views they are given, returning new strings.
 */
#include "localization/english_key.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace verdict {

namespace {

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Code point ranges counted as letters, sorted, inclusive.
constexpr std::array<std::pair<char32_t, char32_t>, 43> kLetterRanges{{
    {0x41, 0x5A},       {0x61, 0x7A},       {0xAA, 0xAA},       {0xB5, 0xB5},     {0xBA, 0xBA},
    {0xC0, 0xD6},       {0xD8, 0xF6},       {0xF8, 0x2C1},      {0x370, 0x373},   {0x376, 0x377},
    {0x37B, 0x37D},     {0x386, 0x386},     {0x388, 0x3FF},     {0x400, 0x481},   {0x48A, 0x52F},
    {0x531, 0x556},     {0x561, 0x587},     {0x5D0, 0x5EA},     {0x620, 0x64A},   {0x671, 0x6D3},
    {0x904, 0x939},     {0xE01, 0xE30},     {0x10A0, 0x10FF},   {0x1100, 0x11FF}, {0x1E00, 0x1FBC},
    {0x3005, 0x3006},   {0x3041, 0x3096},   {0x309D, 0x309F},   {0x30A1, 0x30FA}, {0x30FC, 0x30FF},
    {0x3105, 0x312F},   {0x3131, 0x318E},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},   {0xFF21, 0xFF3A},   {0xFF41, 0xFF5A},   {0xFF66, 0xFFDC}, {0x10400, 0x1044F},
    {0x1D400, 0x1D7CB}, {0x20000, 0x2A6DF}, {0x2A700, 0x2FA1F},
}};

// Finds the first range that starts after cp; the range before it is the only one that can hold
// cp. For U+00D7 that first range starts at 0xD8, the one before ends at 0xD6, so the answer is
// false. This works only while the table stays sorted and its ranges do not overlap.
bool IsLetter(char32_t cp) {
    auto it = std::upper_bound(kLetterRanges.begin(), kLetterRanges.end(), cp,
                               [](char32_t value, const auto& range) { return value < range.first; });
    // A code point below 0x41, such as the digit 0 (0x30), has no earlier range, and std::prev of
    // begin would be invalid.
    return it != kLetterRanges.begin() && cp <= std::prev(it)->second;
}

// The code point starting at text[i]; advances i. A malformed sequence yields U+FFFD and one byte.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    // Plain char may be signed, so bytes go through unsigned char before they are compared and
    // shifted. The caller must pass i < text.size().
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // The high bits of the lead byte give the number of continuation bytes. A stray continuation
    // byte (0x80 to 0xBF) matches no pattern and gets 0, which the next test treats as malformed,
    // as it does a sequence cut off by the end of the text.
    const size_t extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
    if (extra == 0 || i + extra >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes.
    // For C3 A9 the lead gives 3, and (3 << 6) | 0x29 is 0xE9.
    char32_t cp = lead & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead is skipped, so the byte that broke the sequence is read again as a
            // possible start.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

}  // namespace

// "  Day {0} Complete!\n" becomes "day {0} complete!". White space inside the text and non-ASCII
// capitals stay as they are, so two texts that differ there have different keys.
std::string NormaliseEnglishKey(std::string_view text) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
    std::string key(text);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return key;
}

// Stops at the first letter. "Level 3" is true at once, while "100%" and "{0}" are read to the end
// and give false, as does an empty text.
bool ContainsLetter(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();)
        if (IsLetter(NextCodePoint(utf8, i))) return true;
    return false;
}

std::string FormatPlaceholders(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            size_t close = format.find('}', i + 1);
            // Asks for one to three characters between the braces, so "{}" is left alone and
            // std::stoul below cannot overflow.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                    size_t n = std::stoul(std::string(digits));
                    if (n < args.size()) {
                        out += *(args.begin() + n);
                        // Jumps to the closing brace and lets the loop step past it. Inserted text
                        // is not scanned again, so an argument that contains "{1}" appears
                        // literally. A number without an argument falls through and its brace is
                        // copied as written.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace verdict
