/*
 * Builds special-case JSON in memory and checks how the reader turns it into a table keyed by
 * location and how it refuses bad input. Row writes one entry and Table joins one per location of
 * GroupHandler::RvLevelFunnel(), so a test can spoil a good list by one addition or one omission.
 * Two tests hand the text straight to ReadSpecialCases; the last writes it into a temporary
 * directory and goes through LoadSpecialCases.
 */
#include "content/special_cases.h"

#include <gtest/gtest.h>

#include <fstream>

#include "flow/group_handler.h"
#include "platform/store/errors.h"
#include "platform/store/temp_dir.h"

namespace verdict {
namespace {

// The arguments are pasted in unescaped, so a quote or backslash in them would break the JSON.
std::string Row(const std::string& location, const std::string& textName = "Name") {
    return R"({"location": ")" + location + R"(", "textName": ")" + textName +
           R"(", "job": "Job", "fullName": "Full )" + textName + R"("})";
}

// Every special location once, with `extra` rows appended and `skip` left out.
std::string Table(const std::vector<std::string>& extra = {}, const std::string& skip = "") {
    std::string rows;
    // The comma depends on rows being empty, not on the loop position, so skipping the first
    // location leaves no leading comma.
    for (const auto& location : GroupHandler::RvLevelFunnel())
        if (location != skip) rows += (rows.empty() ? "" : ",") + Row(location, "Name " + location);
    for (const auto& row : extra) rows += "," + row;
    return R"({"cases": [)" + rows + "]}";
}

TEST(SpecialCasesTest, EveryLocationGetsItsDisplayNameJobAndFullName) {
    auto table = ReadSpecialCases(Table(), "special_cases.json", GroupHandler::RvLevelFunnel());
    ASSERT_EQ(table.size(), 11u);
    EXPECT_EQ(table["ss7"].textName, "Name ss7");
    EXPECT_EQ(table["ss7"].job, "Job");
    EXPECT_EQ(table["ss7"].fullName, "Full Name ss7");
}

TEST(SpecialCasesTest, MissingUnknownAndRepeatedLocationsAreRejectedWithTheirPlace) {
    struct Case {
        const char* what;
        std::string json;
        const char* message;
    };
    // The funnel's eleven rows take indexes 0 to 10, so an appended row is reported as
    // $.cases[11].
    const Case cases[] = {
        {"no list", R"({"rows": []})", "special_cases.json: $.cases: the list of special cases is missing"},
        {"row without location", Table({R"({"textName": "Nobody"})"}),
         "special_cases.json: $.cases[11].location: the location is missing"},
        {"normal location", Table({Row("s3")}),
         "special_cases.json: $.cases[11].location: 's3' is not a special location"},
        {"repeated", Table({Row("ss4")}), "special_cases.json: $.cases[11].location: 'ss4' is listed twice"},
        {"one left out", Table({}, "ss9"), "special_cases.json: $.cases: no entry for ss9"},
        {"wrong type", R"({"cases": [{"location": 3}]})",
         "special_cases.json: $.cases[0].location: expected a string, found the number 3"},
    };
    for (const Case& c : cases) {
        try {
            ReadSpecialCases(c.json, "special_cases.json", GroupHandler::RvLevelFunnel());
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const engine::ContentError& e) {
            // rfind from position 0 makes this a prefix test; the message may go on after the
            // expected part.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.what << ": " << e.what();
        }
    }
}

TEST(SpecialCasesTest, AMissingOrBrokenFileIsAnErrorAndAGoodOneGivesEveryLocation) {
    engine::testing::TempDir dir;
    engine::TextResources resources(dir.path());
    const auto& locations = GroupHandler::RvLevelFunnel();
    EXPECT_THROW(LoadSpecialCases(resources, locations), engine::ContentError);  // no file
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(dir / "special_cases.json") << Table({Row("ss1")});
    EXPECT_THROW(LoadSpecialCases(resources, locations), engine::ContentError);
    std::ofstream(dir / "special_cases.json") << Table();
    EXPECT_EQ(LoadSpecialCases(resources, locations).size(), 11u);
}

}  // namespace
}  // namespace verdict
