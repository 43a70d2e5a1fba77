/*
 * Checks how the save folder and the data folder are chosen, and what the errors say when there is
 * none to use. Each test works in a fresh temporary directory, and the save folder tests pass the
 * environment in as a function, so the machine's own variables do not decide the result. A chosen
 * save folder is expected to exist on return, while a missing data folder is refused.
 */
#include "platform/store/paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/store/errors.h"
#include "platform/store/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The map is moved into the closure, so the lookup stays valid after this function returns. A
// variable set to "" comes back as an empty string, an absent one as nullopt.
EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(ResolveSaveDirTest, PicksTheFirstUsableSourceAndCreatesIt) {
    const testing::TempDir tmp;
    const std::string root = tmp.path().string();
    // Rows share one temporary directory, so the last one uses home2: under home, the is_directory
    // check would pass on the folder the row before it had made.
    const struct {
        const char* name;
        std::optional<fs::path> saveArg;
        std::map<std::string, std::string> env;
        fs::path expected;
    } cases[] = {
        {"--save wins",
         tmp / "cli" / "deep",
         {{"XDG_DATA_HOME", root + "/xdg"}, {"HOME", root + "/home"}},
         tmp / "cli" / "deep"},
        {"xdg next",
         std::nullopt,
         {{"XDG_DATA_HOME", root + "/xdg"}, {"HOME", root + "/home"}},
         tmp / "xdg" / "verdict"},
        {"empty xdg ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", ""}, {"HOME", root + "/home"}},
         tmp / "home" / ".local" / "share" / "verdict"},
        {"relative xdg ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", "rel/xdg"}, {"HOME", root + "/home2"}},
         tmp / "home2" / ".local" / "share" / "verdict"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = ResolveSaveDir(c.saveArg, FakeEnv(c.env));
        EXPECT_EQ(dir, c.expected);
        EXPECT_TRUE(fs::is_directory(dir));
    }
}

TEST(ResolveSaveDirTest, RelativeSaveArgBecomesAbsolute) {
    const testing::TempDir tmp;
    const fs::path old = fs::current_path();
    fs::current_path(tmp.path());
    const fs::path dir = ResolveSaveDir(fs::path("saves"), FakeEnv({}));
    // The working directory is process-wide, so it goes back before tmp removes the folder it
    // points at.
    fs::current_path(old);
    EXPECT_EQ(dir, tmp / "saves");
}

TEST(ResolveSaveDirTest, FailsClearlyWhenNoFolderCanBeHad) {
    const testing::TempDir tmp;
    // The inner catch checks the message and rethrows; without the rethrow EXPECT_THROW would see
    // no exception.
    EXPECT_THROW(
        {
            try {
                ResolveSaveDir(std::nullopt, FakeEnv({}));
            } catch (const StoreError& e) {
                EXPECT_THAT(e.what(), HasSubstr("--save"));
                throw;
            }
        },
        StoreError);

    // A regular file where a parent folder is needed makes creation fail.
    std::ofstream(tmp / "plainfile") << "x";
    try {
        ResolveSaveDir(tmp / "plainfile" / "sub", FakeEnv({}));
        ADD_FAILURE() << "a folder under a file was accepted";
    } catch (const StoreError& e) {
        EXPECT_THAT(e.what(), HasSubstr((tmp / "plainfile" / "sub").string()));
    }
}

TEST(ResolveDataDirTest, UsesTheGivenFolderOrTheInstalledOne) {
    const testing::TempDir tmp;
    EXPECT_EQ(ResolveDataDir(tmp.path()), tmp.path());

    // Paths compare element by element as text, so a/../b differs from b until normalised.
    const fs::path installed = fs::path(VERDICT_DATA_DIR).lexically_normal();
    if (fs::is_directory(installed)) {
        EXPECT_EQ(ResolveDataDir(std::nullopt), installed);
    } else {
        EXPECT_THROW(ResolveDataDir(std::nullopt), ContentError);
    }
}

TEST(ResolveDataDirTest, MissingFolderNamesThePath) {
    const testing::TempDir tmp;
    try {
        ResolveDataDir(tmp / "nope");
        ADD_FAILURE() << "missing data folder accepted";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr((tmp / "nope").string()));
        EXPECT_THAT(e.what(), HasSubstr("--data"));
    }
}

}  // namespace
}  // namespace engine
