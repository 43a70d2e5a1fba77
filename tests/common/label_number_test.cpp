/*
 * Runs a table of label texts through ReadLabelNumber: blanks, tabs and line ends around a whole
 * number are skipped, while empty text, inner blanks, fractions, letters, a plus sign or a value
 * too big for int give no number.
 */
#include "common/label_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace verdict {
namespace {

TEST(LabelNumberTest, ReadsAWholeNumberBetweenBlanksAndNothingElse) {
    const struct {
        std::string text;
        std::optional<int> number;
    } cases[] = {
        {"250", 250},
        {" \t250\r\n", 250},
        {"-5", -5},
        {"0", 0},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"2.5", std::nullopt},
        {"+3", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadLabelNumber(c.text), c.number) << '"' << c.text << '"';
}

}  // namespace
}  // namespace verdict
