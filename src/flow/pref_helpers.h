#pragma once

// The saved-progress conventions shared by many readers and writers.

#include <string>
#include <string_view>
#include <vector>

#include "common/pref_counters.h"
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
