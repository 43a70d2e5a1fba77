// The font table: names to files (faces of collections too), the default for unknown names, the
// fallback order, and a file that will not open costs one warning, not a crash.
#include "platform/sdl/font_table.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/store/temp_dir.h"
#include "platform/ui/ui_builders.h"
#include "render_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

TEST(FontTableTest, NamesResolveToTheirFilesAndEverythingElseToTheDefault) {
    TempDir dir;
    std::filesystem::create_directories(dir / "fonts");
    { std::ofstream(dir / "fonts" / "Mine.ttc") << "x"; }
    sdl::FontTable t;
    t.AddSearchFolder(dir / "fonts");
    t.Add("Mine", "Mine.ttc#2", "/abs/MineBold.ttf");
    t.Add("Other", "/abs/Other.ttf");
    t.SetDefault("Other");
    t.AddFallback("Mine");
    t.AddFallback("Other");
    t.AddFallback("Nobody");

    ASSERT_NE(t.Find("Mine"), nullptr);
    EXPECT_EQ(t.Find("Mine")->regular.file, dir / "fonts" / "Mine.ttc");
    EXPECT_EQ(t.Find("Mine")->regular.index, 2);
    EXPECT_EQ(t.Find("Mine")->bold->file, "/abs/MineBold.ttf");
    EXPECT_FALSE(t.Find("Other")->bold.has_value());
    EXPECT_EQ(t.Resolve(""), t.Find("Other"));
    EXPECT_EQ(t.Resolve("Comic"), t.Find("Other"));
    EXPECT_EQ(t.FallbackOrder(), (std::vector<std::string>{"Other", "Mine"}));
    // A "#" that is not a face number stays part of the name.
    EXPECT_EQ(sdl::FontFace::Parse("odd#name.ttf").file, "odd#name.ttf");
    EXPECT_EQ(sdl::FontFace::Parse("odd#name.ttf").index, 0);
}

TEST_F(RenderTest, AFontFileThatWillNotOpenIsReportedOnceAndItsTextIsSkipped) {
    sdl::RenderSettings broken;
    broken.fonts = {};
    broken.fonts.Add("Gone", "/no/such/font.ttf");
    broken.fonts.SetDefault("Gone");
    sdl::OffscreenCanvas c(108, 192, broken);
    GameObject* ui = MakeCanvas("ui");
    for (int size : {20, 40, 80}) {
        Text& t = MakeBox("t", ui, {0, 0, 1080, 1920})->AddComponent<Text>();
        t.text = "Hello";
        t.fontSize = float(size);
    }
    uint64_t since = Log::NextIndex();
    c.Render(engine.world());
    c.Render(engine.world());
    int warnings = 0;
    for (const LogLine& l : Log::Lines(since))
        warnings += l.text.find("/no/such/font.ttf") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(c.stats().glyphsRasterised, 0u);
}

}  // namespace
