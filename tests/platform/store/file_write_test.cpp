// Files replaced whole: the old one stays as it was until the new one is complete, and a write
// that fails says so.
#include "platform/store/file_write.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "platform/store/temp_dir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using testing::TempDir;
namespace fs = std::filesystem;

// The zero byte in the middle would expose a write or a comparison that stops at the end of a C
// string.
const std::vector<std::uint8_t> kBytes = {'P', 'N', 'G', 0, 1, 2, 3};

// Binary mode and raw stream iterators keep each byte, zeros included. A file that cannot be
// opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts direct entries, hidden ones included, without going into subfolders, so a leftover
// temporary file shows up whatever its name.
std::size_t EntriesIn(const fs::path& dir) {
    return std::size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}));
}

TEST(ReplaceFileTest, WritesANewFileAndReplacesAnOldOneLeavingNothingElse) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(ReplaceFile(dir / "shot.png", kBytes, error)) << error;
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // replacement. Its 16 bytes outnumber the 7 new ones, so a write that failed to truncate would
    // leave a visible tail.
    std::ofstream(dir / "old.png") << "an older picture";
    ASSERT_TRUE(ReplaceFile(dir / "old.png", kBytes, error)) << error;
    for (const char* name : {"shot.png", "old.png"}) {
        EXPECT_EQ(ReadBytes(dir / name), std::string(kBytes.begin(), kBytes.end())) << name;
        // Other users must be able to read the result. A file made with owner-only rights, as
        // mkstemp does, would fail here.
        EXPECT_EQ(fs::status(dir / name).permissions() & fs::perms::others_read, fs::perms::others_read);
    }
    EXPECT_EQ(EntriesIn(dir.path()), 2u) << "no temporary file is left";
}

// Writing through a link replaces the link; what it pointed to is not touched.
TEST(ReplaceFileTest, ALinkIsReplacedNotFollowed) {
    TempDir dir;
    std::ofstream(dir / "precious") << "keep me";
    fs::create_symlink(dir / "precious", dir / "shot.png");
    std::string error;
    ASSERT_TRUE(ReplaceFile(dir / "shot.png", kBytes, error)) << error;
    EXPECT_EQ(ReadBytes(dir / "precious"), "keep me");
    // is_symlink looks at the entry itself and does not follow it, so this proves that the link is
    // gone.
    EXPECT_FALSE(fs::is_symlink(dir / "shot.png"));
}

TEST(ReplaceFileTest, WhatCannotBeWrittenIsAnErrorAndChangesNothing) {
    TempDir dir;
    fs::create_directory(dir / "folder");
    const struct {
        fs::path file;
        const char* reason;
    } cases[] = {
        {"/dev/full", "not a plain file"},
        {"/proc/self/mem", ""},
        {dir / "folder", "not a plain file"},
        {dir / "missing" / "shot.png", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        std::string error;
        EXPECT_FALSE(ReplaceFile(c.file, kBytes, error));
        // The message has to name the path that was asked for, not a temporary one.
        EXPECT_THAT(error, HasSubstr(c.file.string()));
        EXPECT_THAT(error, HasSubstr(c.reason));
    }
    struct stat full {};
    ASSERT_EQ(stat("/dev/full", &full), 0);
    // Moving a finished file over the device's name would leave a plain file there, and this would
    // catch it.
    EXPECT_TRUE(S_ISCHR(full.st_mode)) << "the device is still a device";
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    // The one entry is the folder made above: neither a temporary file nor the missing parent
    // folder was created.
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

}  // namespace
}  // namespace engine
