// The first-run values the boot scene writes.
#include "flow/scene_loader.h"

#include <gtest/gtest.h>

#include "common/pref_keys.h"
#include "support/test_prefs.h"

namespace verdict {
namespace {

using Values = std::vector<std::pair<std::string_view, int>>;

// The complete set of keys a first start may write; the first test compares the number of entries
// in the store with the length of this list.
const Values kFirstRun = {{prefs::kLevelIndex, 0},        {prefs::kScenarioIndex, 0},
                          {prefs::kTotalLevelIndex, 1},   {prefs::kTotalVipLevelIndex, 1},
                          {prefs::kIsAudioOn, 1},         {prefs::kIsHapticsOn, 0},
                          {prefs::kIsVoiceOversOn, 1},    {prefs::kHasFailed, 0},
                          {prefs::kTimesProposedVip, 0},  {prefs::kShouldSpecialCaseAppear, 0},
                          {prefs::kSelectedExecution, 1}, {prefs::kPlayedStartLevel, 0}};

TEST(SceneLoaderFirstRun, AFreshInstallGetsTheFirstRunValuesAndNoFirstTimeKey) {
    testing::TestPrefs prefs;
    SceneLoader::InitGame();
    for (auto [key, value] : kFirstRun) {
        // Presence is checked apart from the value, so that an expected 0 is known to be stored
        // and not a fallback for a missing key.
        EXPECT_TRUE(prefs->HasKey(key)) << key;
        EXPECT_EQ(prefs->GetInt(key), value) << key;
    }
    EXPECT_FALSE(prefs->HasKey(prefs::kFirstTime));
    // Twelve entries and no more: an extra key written by InitGame fails here even if all the
    // listed ones are right.
    EXPECT_EQ(prefs->Entries().size(), kFirstRun.size());
}

// Both changed values differ from their first-run values (audio 1 to 0, total level 1 to 9), so a
// second write would show.
TEST(SceneLoaderFirstRun, ALaterStartWritesNothingAndKeepsTheSettings) {
    testing::TestPrefs prefs;
    SceneLoader::InitGame();
    prefs->SetInt(prefs::kIsAudioOn, 0);
    prefs->SetInt(prefs::kTotalLevelIndex, 9);
    SceneLoader::InitGame();
    EXPECT_EQ(prefs->GetInt(prefs::kIsAudioOn), 0);
    EXPECT_EQ(prefs->GetInt(prefs::kTotalLevelIndex), 9);
}

// The first-run values are written in groups. Removing the phase index brings the total level back
// from 9 to 1, while the failed flag and the selected execution belong elsewhere and keep 1 and 4.
TEST(SceneLoaderFirstRun, OnlyAMissingPhaseIndexResetsTheFirstGroup) {
    testing::TestPrefs prefs;
    SceneLoader::InitGame();
    prefs->SetInt(prefs::kTotalLevelIndex, 9);
    prefs->SetInt(prefs::kHasFailed, 1);
    prefs->SetInt(prefs::kSelectedExecution, 4);
    prefs->DeleteKey(prefs::kLevelIndex);
    SceneLoader::InitGame();
    EXPECT_EQ(prefs->GetInt(prefs::kTotalLevelIndex), 1);
    EXPECT_EQ(prefs->GetInt(prefs::kHasFailed), 1);
    EXPECT_EQ(prefs->GetInt(prefs::kSelectedExecution), 4);
}

}  // namespace
}  // namespace verdict
