/*
 * Checks the helpers that keep flags, toggles and a played-location list in the preference store.
 * Integer flags go through a real store file in a temporary folder, while the list is tested first
 * as a plain string and then through the store. The list is one string in which a comma stands
 * before each added location, so a reader has to cope with empty pieces.
 */
#include "flow/pref_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "common/pref_keys.h"
#include "platform/store/temp_dir.h"

namespace verdict::prefs {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class PrefHelpersTest : public ::testing::Test {
protected:
    // The folder is declared before the store, so it exists when the store opens its file and goes
    // away after the store is destroyed.
    engine::testing::TempDir dir;
    engine::PrefStore store{dir / "prefs.sqlite3"};
};

// On means exactly 1, while odd goes by parity: 3 and -1 are odd but not on. Toggling maps a
// missing key or 0 to 1 and the other listed values to 0, so 2 becomes 0, not 1.
TEST_F(PrefHelpersTest, FlagReadingsAndToggleFollowTheStoredInteger) {
    const struct {
        std::optional<int> stored;  // nullopt: key missing
        bool flagOn;
        bool odd;
        int afterToggle;
    } cases[] = {
        {std::nullopt, false, false, 1},
        {0, false, false, 1},
        {1, true, true, 0},
        {2, false, false, 0},
        {3, false, true, 0},
        {-1, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
        // The rows share one store and each toggle leaves a value behind, so the key is removed
        // before a row sets its own.
        store.DeleteKey(kShouldSpecialCaseAppear);
        if (c.stored) store.SetInt(kShouldSpecialCaseAppear, *c.stored);
        EXPECT_EQ(IsFlagOn(store, kShouldSpecialCaseAppear), c.flagOn);
        EXPECT_EQ(IsOdd(store, kShouldSpecialCaseAppear), c.odd);
        ToggleFlag(store, kShouldSpecialCaseAppear);
        // The fallback -99 is no row's expected value, so a toggle that wrote nothing would fail
        // here.
        EXPECT_EQ(store.GetInt(kShouldSpecialCaseAppear, -99), c.afterToggle);
    }
}

TEST(PlayedRvLevelsTest, SplitDropsEmptyPiecesAndKeepsRepeats) {
    const struct {
        const char* stored;
        std::vector<std::string> locations;
    } cases[] = {
        {"", {}},
        {",", {}},
        {",ss2", {"ss2"}},
        {",ss2,,ss6", {"ss2", "ss6"}},
        {",ss2,ss6,ss2", {"ss2", "ss6", "ss2"}},
        {"ss1,", {"ss1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_THAT(SplitPlayedRvLevels(c.stored), ElementsAreArray(c.locations));
    }
}

// Appending adds a comma and the location to the raw string without tidying it: ",ss2," plus "ss3"
// gives ",ss2,,ss3".
TEST(PlayedRvLevelsTest, AppendKeepsEveryPieceItFound) {
    const struct {
        const char* stored;
        const char* location;
        const char* result;
    } cases[] = {
        {"", "ss2", ",ss2"},
        {",ss2", "ss6", ",ss2,ss6"},
        {",ss2,,ss6", "ss1", ",ss2,,ss6,ss1"},
        {",ss2,", "ss3", ",ss2,,ss3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(AppendPlayedRvLevel(c.stored, c.location), c.result);
    }
}

TEST_F(PrefHelpersTest, PlayedRvLevelsGrowInTheStore) {
    EXPECT_TRUE(PlayedRvLevels(store).empty());
    AddPlayedRvLevel(store, "ss2");
    AddPlayedRvLevel(store, "ss6");
    AddPlayedRvLevel(store, "ss2");
    EXPECT_EQ(store.GetString(kPlayedRvLevels), ",ss2,ss6,ss2");
    EXPECT_THAT(PlayedRvLevels(store), ElementsAre("ss2", "ss6", "ss2"));
}

TEST(PrefKeysTest, ExecutionBoughtKeysAreNumberedInDecimal) {
    EXPECT_EQ(ExecutionBoughtKey(1), "executionBought1");
    EXPECT_EQ(ExecutionBoughtKey(6), "executionBought6");
    EXPECT_EQ(ExecutionBoughtKey(12), "executionBought12");
}

}  // namespace
}  // namespace verdict::prefs
