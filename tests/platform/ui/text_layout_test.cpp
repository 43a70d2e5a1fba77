// Line breaking and fitting, measured with a font of fixed widths: Latin characters half an em,
// CJK characters a full em, lines one em apart.
#include "platform/ui/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/rect_transform.h"
#include "platform/engine.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/widgets.h"

using namespace engine;

namespace {

class FixedMetrics : public TextMetrics {
public:
    float Advance(std::string_view, float size, uint8_t, char32_t c) override {
        return (BreaksAnywhere(c) ? 1.f : 0.5f) * size;
    }
    float Kerning(std::string_view, float, uint8_t, char32_t, char32_t) override { return 0; }
    LineMetrics Line(std::string_view, float size, uint8_t) override {
        return {0.8f * size, 0.2f * size, size};
    }
};

// The lines as text, rebuilt from the placed glyphs (spaces are not placed).
std::vector<std::u32string> LinesOf(const TextLayout& layout) {
    std::vector<std::u32string> lines;
    float lastY = -1e9f;
    for (const PlacedGlyph& g : layout.glyphs) {
        if (g.y > lastY + 0.01f) {
            lines.emplace_back();
            lastY = g.y;
        }
        lines.back() += g.codepoint;
    }
    return lines;
}

TextBlock Box(std::string_view text, float width, float height = 0, float size = 10, float minSize = 0) {
    TextBlock b;
    b.text = text;
    b.size = size;
    b.minSize = minSize;
    b.width = width;
    b.height = height;
    return b;
}

TEST(TextLayoutTest, LinesBreakWhereTheLanguageAllowsAndWordsStayWhole) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        std::vector<std::u32string> lines;
        bool splitWord;
    };
    const Case cases[] = {
        {"at spaces", "Tap to continue", 40, {U"Tapto", U"continue"}, false},
        {"a word wider than the box is split", "Einstellungen", 50, {U"Einstellun", U"gen"}, true},
        {"after a hyphen", "Tür-Code", 30, {U"Tür-", U"Code"}, false},
        {"line breaks are kept", "a\nb", 100, {U"a", U"b"}, false},
        {"between CJK characters, no character alone on the last line",
         "判決を下します",
         30,
         {U"判決を", U"下し", U"ます"},
         false},
        {"a line break of the text's own keeps its last line",
         "判決を下しま\nす",
         30,
         {U"判決を", U"下しま", U"す"},
         false},
        {"closing punctuation never starts a line", "今日は。晴れ", 30, {U"今日", U"は。", U"晴れ"}, false},
        {"opening punctuation never ends a line", "あい「うえ", 30, {U"あい", U"「うえ"}, false},
        {"a Latin word inside CJK stays whole", "私はAnnaです", 30, {U"私は", U"Anna", U"です"}, false},
        {"Korean at its spaces", "보석 200개를 받으세요", 80, {U"보석200개를", U"받으세요"}, false},
        {"a Korean word wider than the box is split", "받으세요", 30, {U"받으세", U"요"}, true},
        {"French space before a mark", "Vraiment !", 50, {U"Vraiment!"}, false},
        {"a space before a mark is no break", "Vraiment !", 40, {U"Vraimen", U"t!"}, true},
    };
    FixedMetrics metrics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayout layout = LayoutText(metrics, Box(c.text, c.width));
        EXPECT_EQ(LinesOf(layout), c.lines);
        EXPECT_EQ(layout.splitWord, c.splitWord);
    }
}

TEST(TextLayoutTest, AWordTooWideShrinksTheFontInsteadOfBreakingDownToTheMinimum) {
    FixedMetrics metrics;
    // 13 letters of 5 units: 65 wide at size 10, so 50 fits it at about 7.7.
    TextLayout fitted = LayoutText(metrics, Box("Einstellungen", 50, 0, 10, 6));
    EXPECT_TRUE(fitted.fits());
    EXPECT_EQ(fitted.lineCount, 1);
    EXPECT_LT(fitted.size, 7.78f);
    EXPECT_GT(fitted.size, 7.7f);  // the largest size that fits, not the minimum
    EXPECT_LE(fitted.width, 50.5f);

    // A minimum that is still too big: split at the minimum, and the layout says it does not fit.
    TextLayout split = LayoutText(metrics, Box("Einstellungen", 50, 0, 10, 9));
    EXPECT_FALSE(split.fits());
    EXPECT_TRUE(split.splitWord);
    EXPECT_FLOAT_EQ(split.size, 9);

    // A text that fits keeps its size.
    EXPECT_FLOAT_EQ(LayoutText(metrics, Box("Tag", 50, 0, 10, 6)).size, 10);
}

TEST(TextLayoutTest, TooManyLinesForTheBoxShrinkUntilTheyFitOrOverflowAtTheMinimum) {
    FixedMetrics metrics;
    const std::string text = "one two three four five six";  // 13.5 em of text
    TextLayout unbounded = LayoutText(metrics, Box(text, 60));
    EXPECT_EQ(unbounded.lineCount, 3);
    EXPECT_TRUE(unbounded.fits());

    TextLayout tall = LayoutText(metrics, Box(text, 60, 25));
    EXPECT_TRUE(tall.tooTall);
    EXPECT_FALSE(tall.fits());

    TextLayout shrunk = LayoutText(metrics, Box(text, 60, 25, 10, 4));
    EXPECT_TRUE(shrunk.fits());
    EXPECT_LT(shrunk.size, 10);
    EXPECT_LE(shrunk.height, 25.5f);

    TextLayout atMinimum = LayoutText(metrics, Box(text, 60, 12, 10, 8));
    EXPECT_TRUE(atMinimum.tooTall);
    EXPECT_FLOAT_EQ(atMinimum.size, 8);
}

TEST(TextLayoutTest, ATextWidgetIsMeasuredInItsOwnBoxWhateverItsScale) {
    Engine engine({1, true});
    GameObject* canvas = engine::testing::MakeCanvas("Canvas");
    auto& text = engine::testing::MakeBox("Label", canvas, {0, 0, 200, 60})->AddComponent<Text>();
    text.fontSize = 48;
    text.text = "Einstellungen";
    // The approximation measures about 27 units a letter at 48: too wide for 200.
    EXPECT_FALSE(text.Fits());
    text.minFontSize = 20;
    EXPECT_TRUE(text.Fits());
    EXPECT_LT(text.Layout().size, 48);
    canvas->transform().localScale = {0.5f, 0.5f, 1};  // drawn smaller, laid out the same
    EXPECT_TRUE(text.Fits());
    EXPECT_EQ(text.Layout().lineCount, 1);
}

}  // namespace

TEST(TextLayoutTest, PhrasesAreJoinedWithASpaceOnlyWhereTheScriptUsesOne) {
    const struct {
        const char* written;
        const char* phrase;
        const char* joined;
    } cases[] = {
        {"", "The court orders.", "The court orders. "},
        {"The court orders. ", "Signed.", "The court orders. Signed. "},
        {"", "法廷は命じる。", "法廷は命じる。"},
        {"法廷は命じる。", "署名、", "法廷は命じる。署名、"},
        {"本庭传唤，", "<b>被告</b>", "本庭传唤，<b>被告</b>"},
        {"DNA ", "検査。", "DNA検査。"},  // a space already written goes before a phrase that runs on
        {"", "<i>本庭</i>", "<i>本庭</i>"},
        {"법원은 명령한다. ", "서명.", "법원은 명령한다. 서명. "},  // Korean keeps its spaces
        {"", "Ünterschrift „É“", "Ünterschrift „É“ "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppendPhrase(c.written, c.phrase), c.joined) << c.written << c.phrase;
}
