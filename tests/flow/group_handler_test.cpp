/*
 * Checks the group switches and what is derived from them: location lists, funnel stacks,
 * selection pages and the phase table. The results live in static members of GroupHandler, so the
 * fixture resets them around each test. A GroupConstants value, perhaps changed through Override,
 * reaches those statics only when Apply runs. Selection pages take another path:
 * PrepareSelectedRvStack builds them from the saved list of played entries and has to run again
 * after that list changes.
 */
#include "flow/group_handler.h"

#include <gtest/gtest.h>

#include "common/pref_keys.h"
#include "support/test_prefs.h"

namespace verdict {
namespace {

using Strings = std::vector<std::string>;

struct GroupHandlerTest : ::testing::Test {
    testing::TestPrefs prefs;
    void SetUp() override { GroupHandler::ResetToDefaults(); }
    void TearDown() override {
        GroupHandler::ResetToDefaults();
        // The page test adds an entry to this static map; clearing it keeps those texts out of
        // later tests.
        GroupHandler::rvCasesInfo.clear();
    }
    // A stack's top is the back of its vector, so reading from the end gives the pop order: {c, b,
    // a} reads a, b, c.
    static Strings Popped(std::vector<std::string> stack) { return {stack.rbegin(), stack.rend()}; }
};

TEST_F(GroupHandlerTest, ThisBuildsConstantsGiveTheUsualSwitchesAndLists) {
    GroupConstants{}.Apply();
    EXPECT_TRUE(GroupHandler::TapToSkip);
    EXPECT_TRUE(GroupHandler::BribeRv);
    EXPECT_TRUE(GroupHandler::AppOpenAds);
    EXPECT_FALSE(GroupHandler::FasterGameplayByRemovals);
    EXPECT_FALSE(GroupHandler::ChangedLevelFunnel);
    EXPECT_EQ(*GroupHandler::DateLevelLocations, (Strings{"s1", "s3", "s5", "s7", "s9", "s11"}));
    EXPECT_EQ(*GroupHandler::VerdictLevelLocations, (Strings{"s2", "s4", "s6"}));
    // Apply has to create the key; the presence check is separate because an empty string alone
    // does not prove that anything was stored.
    EXPECT_TRUE(prefs->HasKey(prefs::kPlayedRvLevels));
    EXPECT_EQ(prefs->GetString(prefs::kPlayedRvLevels), "");
}

TEST_F(GroupHandlerTest, LocationListsFollowTheSwitchesInOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, bool>> switches;
        Strings dates, verdicts;
        bool changedFunnel;
    };
    // Rows with several switches fix the precedence: date after each normal case, then date after
    // each case, then a funnel, then justice. Justice alone changes just the verdict list and does
    // not count as a changed funnel.
    const Case cases[] = {
        {"justice alone",
         {{"StartJusticeLevel", true}},
         {"s1", "s3", "s5", "s7", "s9", "s11"},
         {"s1", "s2", "s4"},
         false},
        {"funnel beats justice",
         {{"StartJusticeLevel", true}, {"LevelFunnel2", true}},
         {"s6", "s5", "s12", "s14", "s13", "s1"},
         {"s2", "s3", "s4"},
         true},
        {"date after each case beats funnel",
         {{"DateAfterEachCase", true}, {"LevelFunnel1", true}},
         {"s1", "ss1", "s2", "ss2", "s3", "ss3"},
         {"s7", "s8", "s9"},
         true},
        {"funnel 3",
         {{"LevelFunnel3", true}},
         {"s1", "s2", "s3", "s4", "s5", "s6"},
         {"s7", "s8", "s9"},
         true},
        {"date after each normal case beats everything",
         {{"DateAfterEachNormalCase", true}, {"DateAfterEachCase", true}, {"LevelFunnel2", true}},
         {"s1", "s2", "s3", "s4", "s5", "s6"},
         {"s7", "s8", "s9"},
         true},
    };
    for (const auto& c : cases) {
        GroupHandler::ResetToDefaults();
        GroupConstants constants;
        // Override answers false for an unknown name, so a misspelt switch stops the test here
        // instead of comparing the wrong lists.
        for (auto [name, value] : c.switches) ASSERT_TRUE(constants.Override(name, value)) << name;
        constants.Apply();
        EXPECT_EQ(*GroupHandler::DateLevelLocations, c.dates) << c.what;
        EXPECT_EQ(*GroupHandler::VerdictLevelLocations, c.verdicts) << c.what;
        EXPECT_EQ(GroupHandler::ChangedLevelFunnel, c.changedFunnel) << c.what;
    }
}

TEST_F(GroupHandlerTest, FunnelStacksPopInTheirDocumentedOrder) {
    GroupHandler::ResetFunnelStacks();
    // The three funnels share one order of special cases: ss2, ss6, ss1, then the rest by number.
    const Strings special{"ss2", "ss6", "ss1", "ss3", "ss4", "ss5", "ss7", "ss8", "ss9", "ss10", "ss11"};
    EXPECT_EQ(
        Popped(GroupHandler::Funnel1NormalLevels),
        (Strings{"s5", "s12", "s14", "s13", "s3", "s1", "s2", "s4", "s6", "s7", "s8", "s9", "s10", "s11"}));
    EXPECT_EQ(
        Popped(GroupHandler::Funnel2NormalLevels),
        (Strings{"s6", "s5", "s12", "s14", "s13", "s1", "s2", "s3", "s4", "s7", "s8", "s9", "s10", "s11"}));
    // Funnel 3 keeps the plain order, so its stack must hold NormalLevelFunnel reversed.
    EXPECT_EQ(Popped(GroupHandler::Funnel3NormalLevels), GroupHandler::NormalLevelFunnel());
    for (auto* s :
         {&GroupHandler::Funnel1RvLevels, &GroupHandler::Funnel2RvLevels, &GroupHandler::Funnel3RvLevels})
        EXPECT_EQ(Popped(*s), special);
}

TEST_F(GroupHandlerTest, SelectionPagesMoveOnByTheCountOfPlayedEntries) {
    struct Case {
        const char* stored;
        Strings names;
        std::vector<bool> played;
    };
    // The page is the count of played entries divided by four: three stay on the first page, four
    // move to ss5, eight to ss9, whichever names they are. In ",ss2,,ss6" a split at the commas
    // gives four pieces, two of them empty; counting them all would wrongly turn the page.
    const Case cases[] = {
        {"", {"ss1", "ss2", "ss3", "ss4"}, {false, false, false, false}},
        {",ss2,ss6,ss1", {"ss1", "ss2", "ss3", "ss4"}, {true, true, false, false}},
        {",ss2,ss6,ss1,ss3", {"ss5", "ss6", "ss7", "ss8"}, {false, true, false, false}},
        {",ss1,ss2,ss3,ss4,ss5,ss6,ss7,ss8", {"ss9", "ss10", "ss11"}, {false, false, false}},
        {",ss2,,ss6", {"ss1", "ss2", "ss3", "ss4"}, {false, true, false, false}},
        // Twelve or more: the last page stays (all played here, so no popup will open).
        {",ss1,ss2,ss3,ss4,ss5,ss6,ss7,ss8,ss9,ss10,ss11,ss9", {"ss9", "ss10", "ss11"}, {true, true, true}},
    };
    GroupHandler::rvCasesInfo["ss5"] = {"Diva", "Singer", "Diva Star"};
    for (const auto& c : cases) {
        prefs->SetString(prefs::kPlayedRvLevels, c.stored);
        GroupHandler::PrepareSelectedRvStack();
        const auto& page = *GroupHandler::SelectedRvList;
        // Asserted before the loop, which indexes the expected names and flags by the page's own
        // length.
        ASSERT_EQ(page.size(), c.names.size()) << c.stored;
        for (size_t i = 0; i < page.size(); ++i) {
            EXPECT_EQ(page[i].Name, c.names[i]) << c.stored;
            EXPECT_EQ(page[i].Played, c.played[i]) << c.stored << " " << page[i].Name;
        }
    }
    // Names that match no case still count: four of them open the second page, with ss5 unplayed
    // and its texts taken from the map entry set above.
    prefs->SetString(prefs::kPlayedRvLevels, ",a,b,c,d");
    GroupHandler::PrepareSelectedRvStack();
    EXPECT_EQ(GroupHandler::SelectedRvList->at(0).ToString(),
              "Name : ss5 -- Played : False -- TextName : Diva -- Job : Singer");
}

TEST_F(GroupHandlerTest, PhaseTableKeepsZeroAndThreeEverywhere) {
    EXPECT_TRUE(GroupHandler::LocationKeepsPhase("s1", 0));
    EXPECT_FALSE(GroupHandler::LocationKeepsPhase("s1", 1));
    EXPECT_TRUE(GroupHandler::LocationKeepsPhase("s2", 2));
    EXPECT_FALSE(GroupHandler::LocationKeepsPhase("s2", 1));
    EXPECT_TRUE(GroupHandler::LocationKeepsPhase("s13", 1));
    EXPECT_TRUE(GroupHandler::LocationKeepsPhase("unknown", 3));
    EXPECT_FALSE(GroupHandler::LocationKeepsPhase("unknown", 2));
    // 14 normal and 11 special locations make 25.
    EXPECT_EQ(GroupHandler::scenariosLevels().size(), 25u);
}

TEST_F(GroupHandlerTest, UnknownOverrideNameIsRefused) {
    GroupConstants c;
    EXPECT_FALSE(c.Override("NoSuchSwitch", true));
    // The result tells whether the name is known, not the value set, so switching something off
    // still returns true.
    EXPECT_TRUE(c.Override("TapToSkip", false));
    EXPECT_FALSE(c.tapToSkip);
}

}  // namespace
}  // namespace verdict
