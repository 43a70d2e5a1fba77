// Line tables drawn without repetition, shared by every screen that speaks a line from a table
// (the evidence agents and the judge's answers, the minor verdicts): a line is drawn uniformly
// from the lines not drawn since the table was last refilled; once all have been drawn the table
// is refilled.
//
//   std::vector<std::string> undrawn;                       // kept by the caller, empty at first
//   std::string line = DrawWithoutRepetition(kArrestLines, undrawn, random);
//   ClipRef clip = clips[FirstWordClipName(line, ",'")];    // "You're free" -> "youre"
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/random.h"

namespace verdict {

// Takes a line out of `undrawn` (refilled with a copy of `table` when empty). An empty table
// gives an empty line.
inline std::string DrawWithoutRepetition(const std::vector<std::string>& table,
                                         std::vector<std::string>& undrawn, engine::Random& random) {
    if (undrawn.empty()) undrawn = table;
    if (undrawn.empty()) return {};
    const int pick = random.Range(0, int(undrawn.size()));
    std::string line = std::move(undrawn[size_t(pick)]);
    undrawn.erase(undrawn.begin() + pick);
    return line;
}

// The voice clip of a line: its first word (the text before the first space) without any of the
// `dropped` characters, in lower case.
inline std::string FirstWordClipName(std::string_view line, std::string_view dropped) {
    std::string word(line.substr(0, line.find(' ')));
    std::erase_if(word, [dropped](char c) { return dropped.find(c) != std::string_view::npos; });
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return word;
}

}  // namespace verdict
