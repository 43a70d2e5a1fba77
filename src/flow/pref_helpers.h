#pragma once

// The saved-progress conventions shared by many readers and writers.

#include <string>
#include <string_view>
#include <vector>

#include "platform/store/pref_store.h"

namespace verdict::prefs {

// Exactly 1 is on; the usual reading of a flag.
bool IsFlagOn(const engine::PrefStore& store, std::string_view key);
// Odd is on; how "ShouldSpecialCaseAppear" is read, so a stray 2 counts as off.
bool IsOdd(const engine::PrefStore& store, std::string_view key);
// Writes 1 when the stored value is 0 (or missing) and 0 for any other value.
void ToggleFlag(engine::PrefStore& store, std::string_view key);

// "playedRvLevels": the locations in play order; empty pieces (the leading one every append leaves) are
// dropped and repeats kept, so ",ss2,,ss6" lists ss2 and ss6.
std::vector<std::string> SplitPlayedRvLevels(std::string_view stored);
// The stored text after appending `location`: split at "," keeping empty pieces, add, join with ",".
// Starting from "" this gives ",ss2".
std::string AppendPlayedRvLevel(std::string_view stored, std::string_view location);

// A damaged or hand-edited save can hold any int. Counters are read as their nearest valid value, and
// arithmetic on them is done wide and saturates, so no sum overflows and no loop runs two billion times.

// The stored value, or `min` when it is below (a missing key reads as 0 first).
int AtLeast(const engine::PrefStore& store, std::string_view key, int min);
// Stores AtLeast(key, min) + 1, kept at the int limit once there.
void Increment(engine::PrefStore& store, std::string_view key, int min = 0);

// Counters that run from 0: cases played in the cycle, dates and dilemmas played, ...
inline int Count(const engine::PrefStore& store, std::string_view key) {
    return AtLeast(store, key, 0);
}
// The day number ("totalLevelIndex"): the first run sets 1, and it only grows.
int DayNumber(const engine::PrefStore& store);
// The phase index ("levelIndex"): -1 is the lowest phase; 5 and above mean the case is over.
int PhaseIndex(const engine::PrefStore& store);

// The case-cycle counters within the range a consistent save keeps: a cycle holds every normal and at
// most every special location, a special case is one of the cases played, and no more special cases
// are done than there are.
struct CycleCounters {
    int scenarioIndex = 0;         // 0 ... normal + special
    int timesProposedVip = 0;      // 0 ... min(scenarioIndex, special)
    int specialScenarioIndex = 0;  // 0 ... special
    int normalDone() const { return scenarioIndex - timesProposedVip; }
};
CycleCounters ReadCycle(const engine::PrefStore& store, int normalLocations, int specialLocations);

std::vector<std::string> PlayedRvLevels(const engine::PrefStore& store);
void AddPlayedRvLevel(engine::PrefStore& store, std::string_view location);

}  // namespace verdict::prefs
