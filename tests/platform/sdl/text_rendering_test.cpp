// Texts on screen: real glyphs in every language's font (no empty boxes for CJK), wrapping and
// alignment inside the rectangle, rich-text tags, and a glyph cache that a typewriter does not
// defeat.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/game_object.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/widgets.h"
#include "render_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::filesystem::path kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

bool IsInk(Color c) {
    return c.r > 0.5f && c.g > 0.5f && c.b > 0.5f;
}  // white text on the dark sky

// Rows (or columns) of a pixel rectangle that hold any ink.
std::vector<int> InkRows(const sdl::PixelImage& f, Rect r) {
    std::vector<int> rows;
    for (int y = std::max(0, int(r.y)); y < std::min(f.height, int(r.y + r.h)); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(f.width, int(r.x + r.w)); ++x)
            if (IsInk(f.At(x, y))) {
                rows.push_back(y);
                break;
            }
    return rows;
}

// Bands of consecutive inked rows: one per line of text.
int Bands(const std::vector<int>& rows) {
    int bands = 0;
    for (size_t i = 0; i < rows.size(); ++i) bands += i == 0 || rows[i] != rows[i - 1] + 1;
    return bands;
}

// The ink of a rectangle as a bitmap, for comparing glyph shapes.
std::vector<bool> InkMask(const sdl::PixelImage& f, Rect r) {
    std::vector<bool> mask;
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
        for (int x = int(r.x); x < int(r.x + r.w); ++x) mask.push_back(IsInk(f.At(x, y)));
    return mask;
}

struct TextRenderingTest : RenderTest {
    GameObject* ui = nullptr;
    void SetUp() override {
        RenderTest::SetUp();
        ui = MakeCanvas("ui");
    }
    Text& MakeText(Rect r, std::string s, float size = 64) {
        Text& t = MakeBox("text", ui, r)->AddComponent<Text>();
        t.text = std::move(s);
        t.fontSize = size;
        return t;
    }
};

TEST_F(TextRenderingTest, ACjkLineIsDrawnWithRealGlyphsNotTheEmptyBoxOfAFontWithoutThem) {
    if (!std::filesystem::exists(kDejaVu) || !std::filesystem::exists(kNotoCjk))
        GTEST_SKIP() << "fonts-dejavu-core and fonts-noto-cjk are needed";
    sdl::RenderSettings latinOnly;
    latinOnly.fonts = {};
    latinOnly.fonts.Add("DejaVuSans", kDejaVu.string());
    latinOnly.fonts.SetDefault("DejaVuSans");
    sdl::RenderSettings withCjk = latinOnly;
    withCjk.fonts.Add("NotoSansCJK", kNotoCjk.string());

    // Two different ideographs side by side, each in its own half of the box.
    const Rect box{140, 800, 800, 300};
    Text& text = MakeText(box, "漢字", 240);
    auto glyphs = [&](const sdl::RenderSettings& settings, const std::string& font) {
        text.font = font;
        sdl::OffscreenCanvas c(540, 960, settings);
        c.Render(engine.world());
        sdl::PixelImage f = c.Pixels();
        Rect px = c.letterbox().ToPixels(box);
        return std::pair{InkMask(f, {px.x, px.y, px.w / 2, px.h}),
                         InkMask(f, {px.x + px.w / 2, px.y, px.w / 2, px.h})};
    };
    auto [boxA, boxB] = glyphs(latinOnly, "DejaVuSans");
    ASSERT_GT(std::count(boxA.begin(), boxA.end(), true), 50) << "the missing-glyph box is drawn";
    // A font without CJK draws the same .notdef box for both characters (shifted, so compare ink).
    EXPECT_NEAR(double(std::count(boxA.begin(), boxA.end(), true)),
                double(std::count(boxB.begin(), boxB.end(), true)),
                double(std::count(boxA.begin(), boxA.end(), true)) * 0.05);

    auto [han, zi] = glyphs(withCjk, "NotoSansCJK");
    size_t hanInk = size_t(std::count(han.begin(), han.end(), true)),
           ziInk = size_t(std::count(zi.begin(), zi.end(), true));
    EXPECT_GT(hanInk, 200u);
    EXPECT_GT(ziInk, 200u);
    EXPECT_NE(han, boxA);
    // 漢 has many more strokes than 字: real glyphs, not two copies of one box.
    EXPECT_GT(double(hanInk), double(ziInk) * 1.2);

    // Asking for the Latin font still finds the CJK glyphs through the fallback.
    withCjk.fonts.AddFallback("NotoSansCJK");
    // (The line's metrics come from the Latin font, so the glyph may sit a little higher or lower.)
    auto [fallbackHan, fallbackZi] = glyphs(withCjk, "DejaVuSans");
    EXPECT_NEAR(double(std::count(fallbackHan.begin(), fallbackHan.end(), true)), double(hanInk),
                double(hanInk) * 0.03);
    EXPECT_NEAR(double(std::count(fallbackZi.begin(), fallbackZi.end(), true)), double(ziInk),
                double(ziInk) * 0.03);
    sdl::OffscreenCanvas probe(10, 10, withCjk);
    EXPECT_EQ(probe.FaceFileFor("DejaVuSans", U'漢'), kNotoCjk.string());
    EXPECT_EQ(probe.FaceFileFor("DejaVuSans", U'A'), kDejaVu.string());
}

TEST_F(TextRenderingTest, ATypewriterFrameRasterisesNothingNewAndNeverLaysTheTextOutAgain) {
    Text& text = MakeText({100, 600, 880, 700},
                          "The court is now in session. All rise for the honourable judge, who will hear the "
                          "case of the missing cake and decide what is to be done with the accused.",
                          56);
    text.maxVisibleCharacters = 10;
    Draw();
    sdl::CanvasStats first = canvas.stats();
    EXPECT_GT(first.glyphsRasterised, 5u);
    EXPECT_LE(first.glyphsRasterised, 10u) << "only the visible characters are rasterised";

    // One more character per frame: at most that character is new, and the layout is reused.
    for (int visible = 11; visible < 40; ++visible) {
        uint64_t before = canvas.stats().glyphsRasterised;
        text.maxVisibleCharacters = visible;
        Draw();
        EXPECT_LE(canvas.stats().glyphsRasterised - before, 1u) << visible;
    }
    text.maxVisibleCharacters = -1;
    Draw();
    uint64_t all = canvas.stats().glyphsRasterised;
    // Once every glyph was drawn, typing and fading cost nothing at all.
    for (int visible : {5, 50, 120}) {
        text.maxVisibleCharacters = visible;
        text.color.a = float(visible) / 120.f;
        Draw();
    }
    EXPECT_EQ(canvas.stats().glyphsRasterised, all);
    EXPECT_EQ(canvas.stats().layoutMisses, first.layoutMisses);
}

TEST_F(TextRenderingTest, ALongLineWrapsInsideItsRectangleAndAlignmentMovesIt) {
    const Rect box{240, 600, 600, 800};
    Text& text = MakeText(box, "one two three four five six seven eight nine ten", 64);
    text.alignment = Text::Align::UpperLeft;
    sdl::PixelImage frame = Draw();
    Rect px = ToPixels(box);
    EXPECT_GE(Bands(InkRows(frame, px)), 3);
    // Nothing leaks out to the sides.
    EXPECT_EQ(Share(frame, {px.x - 12, px.y, 10, px.h}, IsInk), 0.f);
    EXPECT_EQ(Share(frame, {px.x + px.w + 2, px.y, 10, px.h}, IsInk), 0.f);

    text.wrap = false;
    text.text = "short";
    auto inkLeft = [&](Text::Align a) {
        text.alignment = a;
        sdl::PixelImage f = Draw();
        for (int x = 0; x < f.width; ++x)
            for (int y = int(px.y); y < int(px.y + px.h); ++y)
                if (IsInk(f.At(x, y))) return x;
        return -1;
    };
    int left = inkLeft(Text::Align::MiddleLeft), centre = inkLeft(Text::Align::MiddleCenter);
    int right = inkLeft(Text::Align::MiddleRight);
    EXPECT_LT(left, centre);
    EXPECT_LT(centre, right);
    EXPECT_NEAR(left, px.x, 4);
}

TEST_F(TextRenderingTest, RichTextTagsColourAndSizeTheirCharactersOnly) {
    const Rect box{100, 800, 880, 300};
    Text& text = MakeText(box, "<color=#ff0000>RED</color> WHITE", 80);
    sdl::PixelImage frame = Draw();
    Rect px = ToPixels(box);
    EXPECT_GT(Share(frame, px, [](Color c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; }), 0.005f);
    EXPECT_GT(Share(frame, px, IsInk), 0.005f);

    // The same text with the tags off shows them as characters instead.
    text.richText = false;
    EXPECT_EQ(Share(Draw(), px, [](Color c) { return c.r > 0.8f && c.g < 0.2f; }), 0.f);

    auto height = [&](const std::string& s) {
        text.richText = true;
        text.text = s;
        std::vector<int> rows = InkRows(Draw(), px);
        return rows.empty() ? 0 : rows.back() - rows.front();
    };
    EXPECT_GT(height("<size=160>H</size>"), height("H") * 3 / 2);
    EXPECT_EQ(height("<b>H</b>"), height("H"));
}

}  // namespace
