// The evidence queue's rules without a scene: the order table, the placement of the case items,
// the line tables drawn without repetition, and the texts made from item names.
#include "pretrial/evidence_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace verdict {
namespace {

namespace rules = evidence_rules;

// Wraps plain names as queue entries, leaving the second field empty because placement is judged
// by name alone. Names turns the result back for comparison.
std::vector<AgentC> Pairs(std::vector<std::string> names) {
    std::vector<AgentC> pairs;
    for (auto& n : names) pairs.push_back({n, {}});
    return pairs;
}

std::vector<std::string> Names(const std::vector<AgentC>& pairs) {
    std::vector<std::string> out;
    for (auto& p : pairs) out.push_back(p.evidence);
    return out;
}

// Passed to PlaceCaseItems as its test for a case item, and used again to check the outcome, so
// both sides agree on what counts as one.
bool IsCase(const std::string& name) {
    return name == "knife" || name == "rope";
}

TEST(EvidenceRulesTest, EveryRowOfTheOrderTableHoldsExactlyTwoCaseSlots) {
    for (int row = 0; row < 10; ++row) EXPECT_EQ(rules::RightPositions(row).size(), 2u) << "row " << row;
    EXPECT_EQ(rules::RightPositions(13), (std::vector<int>{0, 1}));  // row 3
    EXPECT_EQ(rules::RightPositions(2), (std::vector<int>{3, 4}));
    EXPECT_EQ(rules::RightPositions(1), (std::vector<int>{0, 2}));
    // Negative indexes wrap as well: -1 selects row 9. A plain % in C++ would give -1 here, which
    // is no row.
    EXPECT_EQ(rules::RightPositions(-1), rules::RightPositions(9));
}

TEST(EvidenceRulesTest, PlacementPutsTheCaseItemsOnTheirSlotsAndKeepsEveryDecoy) {
    // A fixed seed makes the 30 shuffles of each row the same on every run, so a failure can be
    // repeated.
    engine::Random random(3);
    for (int row = 0; row < 10; ++row) {
        for (int trial = 0; trial < 30; ++trial) {
            std::vector<std::string> names{"a", "b", "c", "knife", "rope"};
            rules::Shuffle(names, random);
            auto pairs = Pairs(names);
            const auto right = rules::RightPositions(row);
            rules::PlaceCaseItems(pairs, right, IsCase);
            const auto placed = Names(pairs);
            SCOPED_TRACE(::testing::Message()
                         << "row " << row << " from " << ::testing::PrintToString(names));
            // A slot must hold a case item exactly when the row lists it. For row 2 that means
            // slots 3 and 4, with knife and rope in either order.
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(IsCase(placed[size_t(i)]), std::count(right.begin(), right.end(), i) == 1)
                    << "slot " << i;
            // The two case items fill two of the five slots, which leaves three for decoys. Three
            // names that form the same set as a, b and c must be each of them once, so comparing
            // sets is enough to show that none was lost or doubled.
            std::vector<std::string> decoysBefore, decoysAfter;
            std::copy_if(names.begin(), names.end(), std::back_inserter(decoysBefore),
                         [](auto& n) { return !IsCase(n); });
            std::copy_if(placed.begin(), placed.end(), std::back_inserter(decoysAfter),
                         [](auto& n) { return !IsCase(n); });
            // A swap moves one decoy into the case item's old place, so only the case items must be exact;
            // every decoy is still there once.
            EXPECT_EQ(std::set(decoysBefore.begin(), decoysBefore.end()),
                      std::set(decoysAfter.begin(), decoysAfter.end()));
        }
    }
}

TEST(EvidenceRulesTest, PlacementWithoutAFreeSlotStopsWithItsError) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<int> right;
    };
    // In the first case the knife already sits on slot 0 and the rope has nowhere to go. In the
    // second, slots 3 and 4 lie outside a queue of three. In the last, two slots cannot take three
    // case items even though the queue has five places.
    const std::vector<Case> cases{
        {"one slot for two items", {"knife", "a", "rope"}, {0}},
        {"a slot past the end of the queue", {"knife", "a", "b"}, {3, 4}},
        {"no slot at all", {"a", "knife"}, {}},
        {"three case items for two slots", {"knife", "rope", "a", "knife", "b"}, {3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto pairs = Pairs(c.names);
        try {
            rules::PlaceCaseItems(pairs, c.right, IsCase);
            // Reached only when nothing was thrown. It records a failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "no error";
        } catch (const EvidenceError& e) {
            EXPECT_STREQ(e.what(), "Error in evidence fixed order calculation");
        }
    }
}

TEST(EvidenceRulesTest, FiveLinesInARowAreAllDifferentAndTheSixthComesFromARefilledTable) {
    const std::vector<std::string> table{"One", "Two", "Three", "Four", "Five"};
    engine::Random random(11);
    std::vector<std::string> undrawn;
    std::set<std::string> seen;
    // The undrawn list starts empty, so the first draw fills it from the table. Each draw then
    // removes one line: five draws give five different lines and leave the list empty.
    for (int i = 0; i < 5; ++i) seen.insert(rules::DrawLine(table, undrawn, "knife", random));
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_TRUE(undrawn.empty());
    const std::string sixth = rules::DrawLine(table, undrawn, "knife", random);
    EXPECT_TRUE(seen.contains(sixth));
    // The sixth draw refills the list with five lines and takes one, which leaves four.
    EXPECT_EQ(undrawn.size(), 4u);
}

TEST(EvidenceRulesTest, ALineNamesTheItemWithoutDigitsAndUnderscores) {
    engine::Random random(1);
    std::vector<std::string> undrawn;
    // Both placeholders are replaced, and red_hat2 becomes red hat: the digit goes, the underscore
    // turns into a space and the case stays as it was.
    EXPECT_EQ(rules::DrawLine({"Is this {item} yours? A {item}!"}, undrawn, "red_hat2", random),
              "Is this red hat yours? A red hat!");
    // The table above had one line and it has been drawn, so undrawn is empty again. With an empty
    // table there is nothing to refill from, and the result is an empty string.
    EXPECT_EQ(rules::DrawLine({}, undrawn, "x", random), "");
}

TEST(EvidenceRulesTest, TextsMadeFromNames) {
    struct Case {
        const char* in;
        const char* clip;
    };
    // The clip name is the first word in lower case, ending at a space or a comma, so "Finally,"
    // gives finally and "Hell no, get out of my sight" gives hell.
    for (const Case& c : std::vector<Case>{{"Judge, I found this at the crime scene", "judge"},
                                           {"NO, why would it be helpful!", "no"},
                                           {"Of course, well done", "of"},
                                           {"Hell no, get out of my sight", "hell"},
                                           {"Finally,", "finally"}})
        EXPECT_EQ(rules::VoiceClipName(c.in), c.clip) << c.in;
    EXPECT_EQ(rules::DisplayName("muddy_boot2"), "MUDDY BOOT");
    EXPECT_EQ(rules::DisplayName("ice cream cone"), "ICE CREAM CONE");
    // Removing digits leaves x_car_key_, and the last underscore still becomes a space. The name
    // is not trimmed, so the trailing space belongs to the expected text.
    EXPECT_EQ(rules::DisplayName("4x4_car_key_2"), "X CAR KEY ");
}

}  // namespace
}  // namespace verdict
