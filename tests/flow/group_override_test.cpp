// A QA run's --group overrides land on top of the build's constants, and are logged.
#include <gtest/gtest.h>

#include "app/app.h"
#include "flow/group_handler.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/store/temp_dir.h"

namespace verdict {
namespace {

bool Logged(const std::string& text) {
    for (const auto& line : engine::Log::Lines())
        if (line.text == text) return true;
    return false;
}

// The switches and the overrides are static: put back even when an assertion stops a test.
struct GroupOverridesTest : ::testing::Test {
    void TearDown() override {
        GroupHandler::ResetToDefaults();
        GroupOverrides::values.clear();
    }
};

TEST_F(GroupOverridesTest, ReplaceTheBuildsValueForTheRunAndDeriveTheirLists) {
    engine::testing::TempDir save;
    AppOptions options;
    options.headless = true;
    options.dataDir = std::filesystem::path(VERDICT_SOURCE_DIR) / "data";
    options.saveDir = save.path();
    options.seed = 1;
    options.groups = {{"TapToSkip", false}, {"LevelFunnel2", true}, {"NoSuchSwitch", true}};
    App app(options);
    ASSERT_FALSE(app.Start());
    for (int i = 0; i < 300 && app.engine().scenes().activeSceneName() != "s6"; ++i) app.Step();
    EXPECT_FALSE(GroupHandler::TapToSkip);
    EXPECT_TRUE(GroupHandler::ChangedLevelFunnel);
    EXPECT_EQ(GroupHandler::VerdictLevelLocations->at(1), "s3");  // funnel 2's list
    EXPECT_TRUE(GroupHandler::BribeRv);                           // untouched constants hold
    EXPECT_TRUE(Logged("Group parameter TapToSkip overridden to 0 for this run"));
    EXPECT_TRUE(Logged("Group parameter NoSuchSwitch is unknown; override ignored"));
    EXPECT_EQ(app.engine().scenes().activeSceneName(), "s6");  // the first case of funnel 2
}

}  // namespace
}  // namespace verdict
