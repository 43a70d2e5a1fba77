/*
 * Checks that text files under a data folder load by relative name with their bytes unchanged. The
 * fixture lays out a small data folder plus one real file beside it, which a name climbing out
 * with ".." would reach. Absent files give nullopt or false, while names that are empty, absolute
 * or contain a ".." step throw.
 */
#include "platform/store/text_resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/store/errors.h"
#include "platform/store/temp_dir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

class TextResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(outside / "data" / "scenarios");
        std::ofstream(outside / "data" / "scenarios" / "s1.json", std::ios::binary) << "{\"a\":\n1}\r\n";
        std::ofstream(outside / "data" / "empty.txt");
        std::ofstream(outside / "secret.txt") << "outside the data folder";
    }

    // Order matters: resources is built from outside, so outside must be declared first. Both are
    // built before SetUp runs, so the data folder does not exist yet when resources is given its
    // path.
    testing::TempDir outside;
    TextResources resources{outside / "data"};
};

TEST_F(TextResourcesTest, LoadsFilesByRelativeNameByteForByte) {
    EXPECT_EQ(resources.Load("scenarios/s1.json"), "{\"a\":\n1}\r\n");
    EXPECT_EQ(resources.Load("empty.txt"), "");
    EXPECT_TRUE(resources.Exists("scenarios/s1.json"));
}

TEST_F(TextResourcesTest, MissingFilesAndFoldersAreAbsent) {
    // "scenarios" exists but is a folder, so it counts as absent. "..hidden" only starts with two
    // dots and is no parent step, so it is absent too, not an error.
    for (const char* name : {"scenarios/s2.json", "scenarios", "nothing/here.json", "..hidden"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(resources.Load(name), std::nullopt);
        EXPECT_FALSE(resources.Exists(name));
    }
}

TEST_F(TextResourcesTest, NamesThatCouldLeaveTheDataFolderAreErrors) {
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"../secret.txt", "\"..\""},
        {"scenarios/../../secret.txt", "\"..\""},
        {"scenarios/..", "\"..\""},
        {"/etc/passwd", "absolute"},
        {"", "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool viaExists : {false, true}) {
            try {
                if (viaExists) {
                    resources.Exists(c.name);
                } else {
                    resources.Load(c.name);
                }
                ADD_FAILURE() << "accepted";
            } catch (const ContentError& e) {
                EXPECT_THAT(e.what(), HasSubstr(c.why));
                EXPECT_THAT(e.what(), HasSubstr(std::string("\"") + c.name + "\""));
            }
        }
    }
}

}  // namespace
}  // namespace engine
