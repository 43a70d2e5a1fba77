// The real executable, driven through a pipe the way QA scripts drive it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/temp_dir.h"
#include "support/verdict_process.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::TempDir;
using json = nlohmann::json;
using verdict::testing::Finished;
using verdict::testing::ReadFile;
using verdict::testing::RunVerdict;

// A line that is not JSON, an empty one included, makes parse throw, which the first test below
// uses to prove that stdout carries nothing but answers. Empty output gives no answers.
std::vector<json> AnswerLines(const std::string& out) {
    std::vector<json> answers;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
    return answers;
}

TEST(VerdictBinaryTest, DriverAnswersEveryLineShrugsOffGarbageAndQuitsWithExitZero) {
    TempDir dir;
    Finished run = RunVerdict({"--headless", "--driver", "--save", (dir / "save").string(), "--seed", "3"},
                              "{\"cmd\":\"scene\"}\n"
                              "this is not json\n"
                              "{\"cmd\":\"step\",\"frames\":2}\n"
                              "{\"cmd\":\"scene\"}\n"
                              "{\"cmd\":\"quit\"}\n"
                              "{\"cmd\":\"step\"}\n",
                              dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<json> answers;
    ASSERT_NO_THROW(answers = AnswerLines(run.out)) << "every stdout line is JSON:\n" << run.out;
    // Six lines go in and five answers come out: the step after quit is never answered.
    ASSERT_EQ(answers.size(), 5u) << run.out;
    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_EQ(answers[0]["loading"], true) << "nothing runs before the first command";
    EXPECT_EQ(answers[1]["ok"], false);
    EXPECT_TRUE(answers[1]["error"].is_string());
    // Neither the scene query nor the garbage line advanced the game, so the two frames of this
    // step are the only ones counted.
    EXPECT_EQ(answers[2]["frame"], 2);
    EXPECT_EQ(answers[3]["ok"], true);
    EXPECT_NE(answers[3]["scene"], "") << "the first frame built the boot scene";
    // Compares the whole object, so the answer to quit may hold no further key.
    EXPECT_EQ(answers[4], (json{{"ok", true}}));
    EXPECT_TRUE(fs::exists(dir / "save" / "prefs.sqlite3"));
}

TEST(VerdictBinaryTest, EndOfInputEndsADriverRunCleanly) {
    TempDir dir;
    // There is no quit command here; the input simply ends after one step, and that must count as
    // a normal end.
    Finished run = RunVerdict({"--headless", "--driver", "--save", (dir / "save").string()},
                              "{\"cmd\":\"step\"}\n", dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(AnswerLines(run.out).size(), 1u);
}

TEST(VerdictBinaryTest, CorruptSaveExitsNonZeroWithTheMessageAndLeavesTheFileUntouched) {
    TempDir dir;
    fs::create_directories(dir / "save");
    const std::string garbage = "definitely not an SQLite database\n" + std::string(2000, '#');
    std::ofstream(dir / "save" / "prefs.sqlite3", std::ios::binary) << garbage;
    // The time stamp would also reveal a rewrite that left the same bytes, which the content check
    // alone would miss.
    auto stamp = fs::last_write_time(dir / "save" / "prefs.sqlite3");

    Finished run = RunVerdict({"--headless", "--driver", "--save", (dir / "save").string()},
                              "{\"cmd\":\"scene\"}\n", dir.path());
    // Differs from the 1 returned for a malformed argument, so a calling script can tell an
    // unusable save from a usage error.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("prefs.sqlite3"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "no answer: the game never started";
    EXPECT_EQ(ReadFile(dir / "save" / "prefs.sqlite3"), garbage);
    EXPECT_EQ(fs::last_write_time(dir / "save" / "prefs.sqlite3"), stamp);
    // The damaged file must remain the only entry, so no journal or analytics file may appear
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "save"), fs::directory_iterator{}), 1);
}

TEST(VerdictBinaryTest, MalformedGroupIsAUsageErrorNamingTheValue) {
    TempDir dir;
    Finished run =
        RunVerdict({"--headless", "--frames", "1", "--save", (dir / "save").string(), "--group", "Tap=maybe"},
                   "", dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Tap=maybe"), std::string::npos) << run.err;
    // The bad value is refused before anything is opened, so not even the save folder is made.
    EXPECT_FALSE(fs::exists(dir / "save"));
}

TEST(VerdictBinaryTest, OffscreenScreenshotIsAPngOfTheReferenceCanvas) {
    TempDir dir;
    // The test does not create the shots folder, so the screenshot command has to make it.
    fs::path shot = dir / "shots" / "boot.png";
    Finished run = RunVerdict({"--headless", "--driver", "--offscreen", "--save", (dir / "save").string()},
                              "{\"cmd\":\"step\",\"frames\":5}\n"
                              "{\"cmd\":\"screenshot\",\"file\":\"" +
                                  shot.string() + "\"}\n",
                              dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<json> answers = AnswerLines(run.out);
    ASSERT_EQ(answers.size(), 2u) << run.out;
    EXPECT_EQ(answers[1]["ok"], true) << answers[1];
    std::string png = ReadFile(shot);
    // Width and height end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then 4 for each number. The assertion keeps the reads below inside the string.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // PNG stores numbers with the high byte first: 00 00 04 38 gives 4 * 256 + 56 = 1080. The
    // inner cast to uint8_t matters where char is signed, since the last byte of 1920 is 0x80 and
    // would otherwise be widened as a negative number and set all the higher bits.
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
               (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 1080u) << "width in the IHDR chunk";
    EXPECT_EQ(be32(20), 1920u) << "height";
}

TEST(VerdictBinaryTest, HeadlessRunOfSomeFramesExitsZero) {
    TempDir dir;
    Finished run =
        RunVerdict({"--headless", "--frames", "30", "--save", (dir / "save").string()}, "", dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Without the driver nothing is written to stdout, so any stray output fails here.
    EXPECT_EQ(run.out, "");
}

}  // namespace
