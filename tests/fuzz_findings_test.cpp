// Inputs the fuzz harnesses (fuzz/) found, each given to the reader that met it: a reader fails
// only with the game's content error, which names the file and the place.
#include <gtest/gtest.h>

#include <string>

#include "content/records.h"
#include "platform/store/errors.h"
#include "platform/store/json_reader.h"

namespace verdict {
namespace {

TEST(FuzzFindingsTest, ANumberPastADoubleIsAContentErrorNamingTheFile) {
    // Found by fuzz_minor_verdicts: digits enough to overflow a double made the parser throw an
    // error of its own, which nothing caught.
    const std::string huge = "{\"verdictCriminals\": [" + std::string(400, '3') + "]}";
    try {
        engine::ParseJsonAs<VerdictLevelJson>(huge, "dates/minor_verdicts.json");
        FAIL() << "read without an error";
    } catch (const engine::ContentError& e) {
        // The number starts right after the bracket: line 1, column 23.
        EXPECT_EQ(std::string(e.what()).rfind("dates/minor_verdicts.json:1:23: ", 0), 0U) << e.what();
    }
}

}  // namespace
}  // namespace verdict
