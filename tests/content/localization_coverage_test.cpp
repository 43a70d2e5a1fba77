// The English localization file covers every text the shipped content shows, as checked by
// scripts/check-localization; and that check really catches drift.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/temp_dir.h"

namespace verdict {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(VERDICT_SOURCE_DIR);

// The exit code stays -1 if the tool could not be started or was ended by a signal. No test
// expects -1, so neither case can pass for a result of the check.
struct ToolRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// `extra` is put on the command line as it is, so it can hold options such as --write. The error
// stream is joined to the output, so that messages from either stream can be searched and shown on
// failure.
ToolRun CheckLocalization(const fs::path& data, const std::string& extra = "") {
    const std::string command = "python3 '" + (kSource / "scripts" / "check-localization").string() +
                                "' --verdict '" VERDICT_BINARY "' --data '" + data.string() + "' " + extra +
                                " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), int(buffer.size()), pipe)) run.output += buffer.data();
    // pclose returns a wait status and not the exit code itself, so the code is unpacked only
    // after a normal exit.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Makes the parent folders first, as a fresh temporary folder has none, and replaces a file that
// is already there. The tests use this to break a translation after the fixture has written it.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

bool HavePython() {
    return std::system("python3 --version >/dev/null 2>&1") == 0;
}

TEST(LocalizationCoverageTest, TheEnglishFileCoversEveryTextOfTheShippedContent) {
    if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
    const ToolRun run = CheckLocalization(kSource / "data");
    EXPECT_EQ(run.exitCode, 0)
        << run.output << "\nRun scripts/check-localization --write to add the missing English entries.";
}

// A tiny data folder: one case whose texts the English file covers except where a test breaks it.
struct CoverageFixture : ::testing::Test {
    engine::testing::TempDir dir;
    // Skipping here also skips the body of each test. The case is made so that each text tries one
    // rule: a {ShowAd} or {objection} marker, a name with a number suffix, a job that is not shown
    // and a text that is only a number. No English file is written, so each test decides what it
    // contains.
    void SetUp() override {
        if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
        Write(dir / "scenarios/s1.json", R"({"scenarios": [{
            "secretary": {"dialog": [{"text": "Hello, Judge!{ShowAd}"}], "greenButton": [{"text": "Hi"}]},
            "criminal": {"name": "Barry", "sex": "Male", "crime": "Theft", "narrative": "He took it.", "job": "Hidden"},
            "evidence": {"names": ["knife_2"]},
            "witness": {"dialog": [{"text": "{objection}Objection!"}, {"text": "42"}]}}]})");
        Write(dir / "text/index.json", R"(["hud"])");
        Write(dir / "text/hud.json", R"({"day": "Day {0}"})");
        // The other languages get valid but empty lists, so they add no findings of their own
        // until a test overwrites one.
        for (const char* language :
             {"zh_TW", "zh_CN", "fr", "de", "it", "ja", "kr", "pt_BR", "ru", "es_ES", "tr"})
            Write(dir / ("localization/localization_" + std::string(language) + ".json"), R"({"items": []})");
    }
    // `items` is raw JSON placed inside the list, with entries separated by commas; an empty
    // string gives an empty list.
    void WriteEnglish(const std::string& items) {
        Write(dir / "localization/localization_en.json", R"({"items": [)" + items + "]}");
    }
};

TEST_F(CoverageFixture, AMissingTextFailsAndNamesWhereItCameFrom) {
    WriteEnglish("");  // the tool knows the fixed labels itself: they must be listed too
    const ToolRun run = CheckLocalization(dir.path());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // These are the normalised keys and not the texts as written: lower case, with the marker
    // taken out of "{objection}Objection!" and "knife_2" reduced to "knife". The {0} of "Day {0}"
    // is a placeholder and stays.
    for (const char* key : {"'hello, judge!'", "'hi'", "'barry'", "'male'", "'theft'", "'he took it.'",
                            "'knife'", "'objection!'", "'day {0}'", "'name:'"})
        EXPECT_NE(run.output.find(key), std::string::npos) << key << " not reported:\n" << run.output;
    EXPECT_NE(run.output.find("scenarios/s1.json: $.scenarios[0].secretary.dialog[0].text"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("hidden"), std::string::npos) << "the job is never shown";
    EXPECT_EQ(run.output.find("'42'"), std::string::npos) << "numbers need no entry";
}

TEST_F(CoverageFixture, WriteAddsTheMissingEnglishEntriesAndTheCheckThenPasses) {
    WriteEnglish(R"({"key": "hi", "value": "Hi"})");
    ToolRun run = CheckLocalization(dir.path(), "--write");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The second run goes without --write, so it shows that the file on disk is complete by
    // itself.
    run = CheckLocalization(dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(dir / "localization/localization_en.json");
    const std::string english((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(english.find(R"({"key": "hello, judge!", "value": "Hello, Judge!"})"), std::string::npos)
        << english;
    // Only the key is trimmed. The value keeps the blank after the colon, as it is the text to
    // show.
    EXPECT_NE(english.find(R"({"key": "name:", "value": "Name: "})"), std::string::npos) << english;
    // The first and the last occurrence are at the same position only if the entry that was there
    // before did not get a second copy.
    EXPECT_EQ(english.find(R"("key": "hi")"), english.rfind(R"("key": "hi")")) << "kept once";
}

TEST_F(CoverageFixture, BrokenTranslationsAreReported) {
    // The fixture leaves out the English file, so --write creates it here with every entry. The
    // findings below then come from the translations alone.
    ASSERT_EQ(CheckLocalization(dir.path(), "--write").exitCode, 0);
    // One list with three separate faults: a value that lost its {0}, a key with a capital letter
    // and a key given twice.
    Write(dir / "localization/localization_fr.json", R"({"items": [
        {"key": "day {0}", "value": "Jour"},
        {"key": "Theft", "value": "Vol"},
        {"key": "male", "value": "Homme"}, {"key": "male", "value": "Mâle"}]})");
    // The list is never closed, so the file is not valid JSON. The tool must name it and still
    // report the findings of the French file.
    Write(dir / "localization/localization_de.json", R"({"items": [)");
    const ToolRun run = CheckLocalization(dir.path());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("'day {0}': the translation must keep the placeholders"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("'Theft' is not normalised"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("'male' is listed twice"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("localization_de.json"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace verdict
