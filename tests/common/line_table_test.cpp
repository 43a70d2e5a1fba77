// Line tables drawn without repetition, and the clip names made from a line's first word.
#include "common/line_table.h"

#include <gtest/gtest.h>

#include <set>

namespace verdict {
namespace {

TEST(LineTableTest, EveryLineIsDrawnOnceBeforeAnyLineRepeats) {
    engine::Random random(3);
    const std::vector<std::string> table{"Go to prison", "To prison with you", "Damn criminal", "You don't"};
    // Holds the lines still to be drawn and carries them from one call to the next. It starts
    // empty, which makes the first draw fill it from the table; after four draws it is empty again
    // and the next round refills it.
    std::vector<std::string> undrawn;
    for (int round = 0; round < 3; ++round) {
        // A multiset keeps repeats, so a line drawn twice in a round would not compare equal to
        // the table.
        std::multiset<std::string> drawn;
        for (size_t i = 0; i < table.size(); ++i) drawn.insert(DrawWithoutRepetition(table, undrawn, random));
        EXPECT_EQ(drawn, std::multiset<std::string>(table.begin(), table.end())) << "round " << round;
        EXPECT_TRUE(undrawn.empty());
    }
    std::vector<std::string> none;
    EXPECT_EQ(DrawWithoutRepetition({}, none, random), "");
}

TEST(LineTableTest, AClipIsNamedAfterTheFirstWordWithoutTheDroppedMarks) {
    struct Case {
        const char *line, *dropped, *clip;
    };
    // The same apostrophe is dropped or kept depending on the marks passed: "You're" with ",'"
    // becomes "youre", but "That's" with "," alone stays "that's".
    for (const Case& c :
         {Case{"You're free", ",'", "youre"}, Case{"Damn criminal, serve your time", ",'", "damn"},
          Case{"Don't commit crime again", ",'", "dont"}, Case{"i forgive you", ",'", "i"},
          Case{"Judge, I found this", ",", "judge"}, Case{"That's junk!", ",", "that's"},
          Case{"Yes", ",", "yes"}, Case{"", ",", ""}})
        EXPECT_EQ(FirstWordClipName(c.line, c.dropped), c.clip) << c.line;
}

}  // namespace
}  // namespace verdict
