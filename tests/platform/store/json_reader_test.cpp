/*
 * Checks how JSON text becomes a parsed document or typed records, and how failures are worded.
 * Records describe themselves through ReadFields, which ties keys to members; ParseJsonAs parses
 * the text and then fills the record, descending into nested records and lists. Errors come in two
 * forms: bad syntax is placed by file, line and column, while a value of the wrong type is placed
 * by file and a path from the root, written $. Both arrive as ContentError, which ErrorOf turns
 * into text to compare.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/store/errors.h"
#include "platform/store/json_document.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Catches ContentError alone; another kind of exception escapes and fails the test. The fixed text
// for no error makes a missing failure show up as a plain mismatch.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(ParseJsonTest, SyntaxErrorsReportFileLineAndColumn) {
    // Lines and columns count from 1. A bad number is reported at its first character: in "[1,
    // -1e400]" the minus sign is column 5. Truncated text is reported one past its end: the second
    // line of that case has 11 characters, hence column 12.
    const struct {
        const char* name;
        std::string text;
        std::string where;  // file:line:column
        std::string what;
    } cases[] = {
        {"bad literal", "{\n  \"a\": 1,\n  \"b\": x\n}", "s1.json:3:8: ", "invalid literal"},
        {"truncated", "{\n \"a\": [1, 2", "s1.json:2:12: ", "unexpected end of input"},
        {"empty file", "", "s1.json:1:1: ", "unexpected end of input"},
        {"trailing garbage", "{\"a\":1}}", "s1.json:1:8: ", "expected end of input"},
        {"newline in string", "{\n  \"a\": \"open\n}", "s1.json:2:13: ", "control character"},
        {"number past a double", "{\n  \"length\": 1e999\n}",
         "s1.json:2:13: ", "number overflow parsing '1e999'"},
        {"negative past a double", "[1, -1e400]", "s1.json:1:5: ", "number overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = ErrorOf([&] { ParseJson(c.text, "s1.json"); });
        EXPECT_THAT(error, StartsWith(c.where));
        EXPECT_THAT(error, HasSubstr(c.what));
        // The parser library's own exception tag must not leak into a message meant for people who
        // edit content. Not needs no using declaration, since its argument's type lets the
        // compiler find it in the testing namespace.
        EXPECT_THAT(error, Not(HasSubstr("json.exception")));
    }
}

TEST(ParseJsonTest, ValidTextParses) {
    EXPECT_EQ(ParseJson(" {\"a\": [1, \"x\"]} ", "f.json")["a"][1], "x");
}

// The defaults differ from what a zeroed member would hold wherever the tests rely on them, so a
// field left alone can be told from one that was reset.
struct CriminalC {
    std::string name = "nobody";
    int age = -1;
    float height = 1.5f;  // m
    bool guilty = false;
    std::vector<std::string> crimes = {"default crime"};

    // Each call pairs a key with a member. The member's type decides what the JSON may hold, and
    // its current value is what stays when the key is missing or null.
    void ReadFields(JsonFields& f) {
        f.Field("name", name);
        f.Field("age", age);
        f.Field("height", height);
        f.Field("guilty", guilty);
        f.Field("crimes", crimes);
    }
};

struct ScenarioC {
    std::string title;
    CriminalC CriminalData;
    std::vector<CriminalC> witnesses;
    std::vector<std::vector<int>> grid;
    // The elements of vector<bool> are proxies rather than real bool objects, so a reader cannot
    // fill them through a bool reference as it could with other lists.
    std::vector<bool> flags;

    void ReadFields(JsonFields& f) {
        f.Field("title", title);
        f.Field("CriminalData", CriminalData);
        f.Field("witnesses", witnesses);
        f.Field("grid", grid);
        f.Field("flags", flags);
    }
};

struct FileC {
    std::vector<ScenarioC> scenarios;
    void ReadFields(JsonFields& f) { f.Field("scenarios", scenarios); }
};

// Keys that no ReadFields asks for, here "version" and "unknown", are passed over without an
// error, whatever they hold.
TEST(JsonFieldsTest, MapsNestedRecordsAndKeepsDefaultsForMissingOrNull) {
    const FileC file = ParseJsonAs<FileC>(R"({
        "version": 3,
        "scenarios": [
            {
                "title": "Theft",
                "CriminalData": {"name": "Bob", "age": 41, "height": 2, "guilty": true,
                                 "crimes": ["theft", "fraud"], "unknown": {"deep": [1]}},
                "witnesses": [{"name": "Ann", "age": 50.0}, {"age": null, "crimes": []}, null],
                "grid": [[1, 2], [], [3]],
                "flags": [true, false, true]
            },
            {"title": "Empty", "CriminalData": null}
        ]})",
                                          "s1.json");
    ASSERT_EQ(file.scenarios.size(), 2u);
    const ScenarioC& first = file.scenarios[0];
    EXPECT_EQ(first.title, "Theft");
    EXPECT_EQ(first.CriminalData.name, "Bob");
    EXPECT_EQ(first.CriminalData.age, 41);
    EXPECT_EQ(first.CriminalData.height, 2.f);  // an integer is fine for a float
    EXPECT_TRUE(first.CriminalData.guilty);
    EXPECT_THAT(first.CriminalData.crimes, ::testing::ElementsAre("theft", "fraud"));

    // The null still counts as an element, so later entries keep their positions.
    ASSERT_EQ(first.witnesses.size(), 3u);
    EXPECT_EQ(first.witnesses[0].name, "Ann");
    EXPECT_EQ(first.witnesses[0].age, 50);  // 50.0 has no fraction
    EXPECT_EQ(first.witnesses[0].height, 1.5f);
    EXPECT_THAT(first.witnesses[0].crimes, ::testing::ElementsAre("default crime"));
    EXPECT_EQ(first.witnesses[1].name, "nobody");
    // A null age acts like a missing one and leaves -1; it does not become 0.
    EXPECT_EQ(first.witnesses[1].age, -1);
    EXPECT_TRUE(first.witnesses[1].crimes.empty());  // present and empty replaces the default
    EXPECT_EQ(first.witnesses[2].name, "nobody");    // a null element is a default record

    // The empty inner list keeps its place, so rows do not shift.
    EXPECT_EQ(first.grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
    EXPECT_EQ(first.flags, (std::vector<bool>{true, false, true}));

    const ScenarioC& second = file.scenarios[1];
    EXPECT_EQ(second.title, "Empty");
    // A null for a whole record leaves that record at its defaults, just as a null does for a
    // single field.
    EXPECT_EQ(second.CriminalData.name, "nobody");
    EXPECT_TRUE(second.witnesses.empty());
}

TEST(JsonFieldsTest, WrongTypesNameTheFileAndThePath) {
    // Each case breaks one value at a different depth, and the path must lead to exactly that
    // value: list positions count from 0, so [1][0] is the first item of the second row. The age
    // 3000000000 is a whole number but exceeds 2147483647, the largest 32-bit int, so it gets its
    // own wording instead of wrapping round.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"scenarios": [{"CriminalData": {"age": "41"}}]})",
         "s1.json: $.scenarios[0].CriminalData.age: expected an integer, found a string"},
        {R"({"scenarios": [{}, {"CriminalData": {"age": 2.5}}]})",
         "s1.json: $.scenarios[1].CriminalData.age: expected an integer, found the number 2.5"},
        {R"({"scenarios": [{"CriminalData": {"age": 3000000000}}]})",
         "s1.json: $.scenarios[0].CriminalData.age: expected a 32-bit integer, found the number 3000000000"},
        {R"({"scenarios": [{"CriminalData": {"height": "tall"}}]})",
         "s1.json: $.scenarios[0].CriminalData.height: expected a number, found a string"},
        {R"({"scenarios": [{"CriminalData": {"guilty": 1}}]})",
         "s1.json: $.scenarios[0].CriminalData.guilty: expected true or false, found the number 1"},
        {R"({"scenarios": [{"CriminalData": {"crimes": ["a", 7]}}]})",
         "s1.json: $.scenarios[0].CriminalData.crimes[1]: expected a string, found the number 7"},
        {R"({"scenarios": [{"witnesses": {"name": "Ann"}}]})",
         "s1.json: $.scenarios[0].witnesses: expected an array, found an object"},
        {R"({"scenarios": [{"grid": [[1], [true]]}]})",
         "s1.json: $.scenarios[0].grid[1][0]: expected an integer, found a boolean"},
        {R"({"scenarios": ["Theft"]})", "s1.json: $.scenarios[0]: expected an object, found a string"},
        {R"([1, 2])", "s1.json: $: expected an object, found an array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The whole message is compared, so a change to its wording has to be made here as well.
        EXPECT_EQ(ErrorOf([&] { ParseJsonAs<FileC>(c.json, "s1.json"); }), c.message);
    }
}

// Stores the answers of Has without reading a value, so the types behind the keys play no part.
struct PresenceC {
    bool hasA = false, hasB = false, hasC = false;
    void ReadFields(JsonFields& f) {
        hasA = f.Has("a");
        hasB = f.Has("b");
        hasC = f.Has("c");
    }
};

TEST(JsonFieldsTest, HasMeansPresentAndNotNull) {
    // An empty array counts as present; "b" is there but null, and "c" is not there at all, and
    // both give false.
    const PresenceC p = ParseJsonAs<PresenceC>(R"({"a": [], "b": null})", "p.json");
    EXPECT_TRUE(p.hasA);
    EXPECT_FALSE(p.hasB);
    EXPECT_FALSE(p.hasC);
}

struct OddKeysC {
    int value = 0;
    void ReadFields(JsonFields& f) { f.Field("my key", value); }
};

TEST(JsonFieldsTest, KeysThatAreNotNamesAreQuotedInThePath) {
    // The root may be a list as well as a record, which is why the path starts with $[0]. The
    // space in the key would make the dotted form hard to read, so the key appears in brackets and
    // quotes.
    EXPECT_EQ(ErrorOf([] { ParseJsonAs<std::vector<OddKeysC>>(R"([{"my key": []}])", "odd.json"); }),
              R"(odd.json: $[0]["my key"]: expected an integer, found an array)");
}

TEST(JsonFieldsTest, SyntaxErrorsComeThroughParseJsonAs) {
    // The text is 15 characters long, so the missing rest is reported at column 16. Bad syntax
    // keeps its line and column form here, because parsing fails before there is a value to give a
    // path to.
    EXPECT_THAT(ErrorOf([] { ParseJsonAs<FileC>("{\"scenarios\": [", "s1.json"); }),
                StartsWith("s1.json:1:16: "));
}

}  // namespace
}  // namespace engine
