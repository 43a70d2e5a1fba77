/*
 * Reads and writes saved progress under shared conventions, so callers agree on what a flag, a
 * list of locations or a counter means. The list functions work on plain text, with thin wrappers
 * that fetch and store it; the counters are forced into a consistent range on reading, without
 * writing the correction back.
 */
#include "flow/pref_helpers.h"

#include <algorithm>

#include "common/pref_keys.h"

namespace verdict::prefs {

namespace {

// ",ss2" gives an empty piece and "ss2". The pieces are views into the text, which must outlive
// them.
std::vector<std::string_view> SplitKeepingEmpty(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) break;
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    pieces.push_back(text.substr(start));  // "" splits into one empty piece
    return pieces;
}

}  // namespace

bool IsFlagOn(const engine::PrefStore& store, std::string_view key) {
    return store.GetInt(key) == 1;
}

bool IsOdd(const engine::PrefStore& store, std::string_view key) {
    // Compared with 0, not 1, because the remainder of a negative odd number is -1 in C++.
    return store.GetInt(key) % 2 != 0;
}

void ToggleFlag(engine::PrefStore& store, std::string_view key) {
    store.SetInt(key, store.GetInt(key) == 0 ? 1 : 0);
}

std::vector<std::string> SplitPlayedRvLevels(std::string_view stored) {
    std::vector<std::string> locations;
    for (std::string_view piece : SplitKeepingEmpty(stored)) {
        if (!piece.empty()) locations.emplace_back(piece);
    }
    return locations;
}

std::string AppendPlayedRvLevel(std::string_view stored, std::string_view location) {
    std::vector<std::string_view> pieces = SplitKeepingEmpty(stored);
    pieces.push_back(location);
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) joined += ',';
        joined += pieces[i];
    }
    return joined;
}

CycleCounters ReadCycle(const engine::PrefStore& store, int normalLocations, int specialLocations) {
    // Negative amounts become 0, which keeps each upper bound below from falling under its lower
    // bound of 0, as std::clamp requires.
    const int special = std::max(0, specialLocations);
    const int all = std::max(0, normalLocations) + special;
    CycleCounters c;
    c.scenarioIndex = std::clamp(store.GetInt(kScenarioIndex), 0, all);
    // Needs the case index already clamped. With 14 normal and 11 special locations, stored values
    // 30 and 12 become 25 and 11, so normalDone() is 14.
    c.timesProposedVip = std::clamp(store.GetInt(kTimesProposedVip), 0, std::min(c.scenarioIndex, special));
    c.specialScenarioIndex = std::clamp(store.GetInt(kSpecialScenarioIndex), 0, special);
    return c;
}

std::vector<std::string> PlayedRvLevels(const engine::PrefStore& store) {
    return SplitPlayedRvLevels(store.GetString(kPlayedRvLevels));
}

void AddPlayedRvLevel(engine::PrefStore& store, std::string_view location) {
    store.SetString(kPlayedRvLevels, AppendPlayedRvLevel(store.GetString(kPlayedRvLevels), location));
}

}  // namespace verdict::prefs
