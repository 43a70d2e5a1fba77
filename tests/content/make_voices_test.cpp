// scripts/make-voices: a clip for every clip name of the content and of the line tables, a voice
// per role, clips cached by what they say, and only changed lines spoken again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/store/temp_dir.h"

namespace verdict {
namespace {

namespace fs = std::filesystem;

// As long as the tool has not exited normally the code stays -1, which differs from the 0 that the
// test expects of every run.
struct ToolRun {
    int exitCode = -1;
    std::string output;
};

// Runs the script on one data folder and waits for it to end. Both output streams are collected,
// so an empty `output` means that the tool printed nothing at all.
ToolRun MakeVoices(const fs::path& data) {
    const std::string command = "python3 '" +
                                (fs::path(VERDICT_SOURCE_DIR) / "scripts" / "make-voices").string() +
                                "' --data '" + data.string() + "' 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), int(buffer.size()), pipe)) run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Reads the file unchanged in binary mode. A file that cannot be opened gives an empty string, so
// two missing clips would compare equal; the test checks the file sizes first.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Two paths with the same inode number in one file system are the same file, which shows sharing
// where equal bytes would not. A failed stat gives 0.
ino_t Inode(const fs::path& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Only the secretary's line varies. The other three clips share one text, two of them in the
// judge's voice and one in the attacker's, so words and voice can be told apart as reasons for a
// new clip.
std::string Case(const std::string& secretaryLine) {
    return R"({"scenarios": [{
        "secretary": {"dialog": [{"text": ")" +
           secretaryLine + R"(", "audioName": "t1_secretary_0", "locButton": -99}],
                      "greenButton": [{"text": "Order in the court!", "audioName": "t1_green_0"}]},
        "subpoenaButtons": {"greenButton": [{"text": "Order in the court!", "audioName": "t1_subpoena_0"}]},
        "attacker": {"text": "Order in the court!", "audioName": "t1_attacker"}}]})";
}

TEST(MakeVoicesTest, EveryClipIsMadeOnceForItsWordsAndVoiceAndKeptInStep) {
    if (std::system("command -v espeak-ng >/dev/null 2>&1 && python3 --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "espeak-ng or python3 is not installed";
    engine::testing::TempDir dir;
    Write(dir / "scenarios/t1.json", Case("Good morning, Judge."));
    Write(dir / "text/verdict_lines.json", R"({"voiceFolder": "verdicts", "clipDrops": ",'",
        "tables": {"forgive": {"speaker": "judge", "lines": ["You're free", "Off you go, then"]}}})");

    ToolRun first = MakeVoices(dir.path());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const fs::path voices = dir / "voices";
    // The last two names come from the first words of the verdict lines: "You're" loses its
    // apostrophe through clipDrops and becomes "youre", and "Off" becomes "off". A WAV file of
    // more than 1000 bytes holds samples and not just a header.
    for (const char* clip : {"t1/t1_secretary_0.wav", "t1/t1_green_0.wav", "t1/t1_subpoena_0.wav",
                             "t1/t1_attacker.wav", "verdicts/youre.wav", "verdicts/off.wav"})
        EXPECT_GT(fs::file_size(voices / clip), 1000u) << clip;
    // The judge says the same words twice (an answer and a subpoena phrase): one clip for both.
    EXPECT_EQ(Inode(voices / "t1/t1_green_0.wav"), Inode(voices / "t1/t1_subpoena_0.wav"));
    // The prosecutor says them in a voice of their own.
    EXPECT_NE(Bytes(voices / "t1/t1_green_0.wav"), Bytes(voices / "t1/t1_attacker.wav"));
    // Six clips need only five spoken lines: the secretary's greeting, the court order once for
    // the judge and once for the attacker, and the two verdict lines.
    EXPECT_NE(first.output.find("5 lines spoken"), std::string::npos) << first.output;

    ToolRun again = MakeVoices(dir.path());
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.output, "") << "nothing changed, nothing to say";

    // One line gets new words and one verdict line is taken away, so the next run has exactly one
    // clip to write and one to delete.
    Write(dir / "scenarios/t1.json", Case("Good evening, Judge."));
    Write(dir / "text/verdict_lines.json", R"({"voiceFolder": "verdicts", "clipDrops": ",'",
        "tables": {"forgive": {"speaker": "judge", "lines": ["You're free"]}}})");
    ToolRun changed = MakeVoices(dir.path());
    EXPECT_EQ(changed.exitCode, 0);
    EXPECT_NE(changed.output.find("1 lines spoken, 1 clips written"), std::string::npos) << changed.output;
    EXPECT_NE(changed.output.find("1 clips of removed lines deleted"), std::string::npos) << changed.output;
    EXPECT_FALSE(fs::exists(voices / "verdicts/off.wav"));
    // Four entries remain: the new greeting, the court order in two voices and "You're free". The
    // old greeting and "Off you go, then" must be gone.
    size_t cached = 0;
    for (const auto& entry : fs::directory_iterator(voices / ".cache"))
        cached += entry.path().extension() == ".wav";
    EXPECT_EQ(cached, 4u) << "the words no line says any more leave the cache";
}

}  // namespace
}  // namespace verdict
