#pragma once

// Counters of the saved progress as the game reads and advances them. A damaged or hand-edited save
// can hold any int: a counter reads as its nearest valid value, and arithmetic on it is done wide and
// saturates, so no sum overflows and no loop runs two billion times.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "common/pref_keys.h"
#include "platform/store/pref_store.h"

namespace verdict::prefs {

// The stored value, or `min` when it is below (a missing key reads as 0 first).
inline int AtLeast(const engine::PrefStore& store, std::string_view key, int min) {
    return std::max(min, store.GetInt(key));
}

// Stores AtLeast(key, min) + 1, kept at the int limit once there.
inline void Increment(engine::PrefStore& store, std::string_view key, int min = 0) {
    const int64_t next = int64_t(AtLeast(store, key, min)) + 1;
    store.SetInt(key, int(std::min<int64_t>(next, std::numeric_limits<int>::max())));
}

// Counters that run from 0: cases played in the cycle, dates and dilemmas played, ...
inline int Count(const engine::PrefStore& store, std::string_view key) {
    return AtLeast(store, key, 0);
}

// The day number ("totalLevelIndex"): the first run sets 1, and it only grows.
inline int DayNumber(const engine::PrefStore& store) {
    return AtLeast(store, kTotalLevelIndex, 1);
}

}  // namespace verdict::prefs
