// Text layout: a text with its rich-text tags becomes lines of positioned characters inside a
// box, aligned, with <b>, <i>, <color=...>, <alpha=...> and <size=...> applied, and, where the
// box asks for it, a smaller font until the text fits.
//
// Line breaking: at spaces and after hyphens; between Chinese and Japanese characters (none of
// them needs a space), never with closing punctuation (。、」！…) at a line's start or opening
// punctuation at its end; Korean at its spaces, as readers expect; a word (a Korean one too) is
// split inside only when it alone is wider than the box. Fitting: a text
// that overflows its box (taller than it, or a word split) is laid out again at smaller sizes,
// never below the box's minimum; the largest size that fits wins.
//
// Everything is in the text's own units (canvas units for the interface), measured by
// TextMetrics, so the same text breaks the same way in the window, headless and in the checks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/text_metrics.h"

namespace engine {

struct TextBlock {
    std::string_view text;
    bool richText = true;
    std::string_view font;  // font name; empty: the default font
    float size = 16;        // units per em
    float minSize = 0;      // shrink to fit down to this; 0 (or >= size): never shrink
    float unit = 1;         // units per unit of a <size=n> tag
    bool bold = false;
    int horizontal = 1;  // 0 left, 1 centre, 2 right
    int vertical = 1;    // 0 top, 1 middle, 2 bottom
    bool wrap = true;
    float lineSpacing = 1;
    float width = 0, height = 0;  // of the box; width 0 never wraps, height 0 is unbounded
};

struct TextRun {
    std::string font;
    float size = 16;
    uint8_t style = kFontRegular;
};

struct PlacedGlyph {
    int run = 0;  // index into TextLayout::runs
    char32_t codepoint = 0;
    float x = 0, y = 0;    // from the box's top-left corner: pen position and the run's line top
    Color color;           // of a colour tag (white without one); alpha multiplies the text's
    bool tinted = false;   // a colour tag sets the colour; otherwise the text's own colour shows
    int visibleIndex = 0;  // counts visible characters as the typewriter does
};

struct TextLayout {
    std::vector<TextRun> runs;
    std::vector<PlacedGlyph> glyphs;  // spaces and line breaks are left out
    float width = 0, height = 0;      // of the laid-out lines
    int visibleCount = 0;
    int lineCount = 0;
    float size = 0;          // the size used (smaller than asked when it was shrunk to fit)
    bool splitWord = false;  // a word had to be broken inside
    bool tooWide = false;    // a line is wider than the box (a text that does not wrap)
    bool tooTall = false;    // the lines are taller than the box
    bool fits() const { return !splitWord && !tooWide && !tooTall; }
};

TextLayout LayoutText(TextMetrics& metrics, const TextBlock& block);
// Whether LayoutText would find a size that fits, without searching for the largest one.
bool TextFits(TextMetrics& metrics, const TextBlock& block);

// Layouts by everything that shapes them, so a text that does not change is laid out once.
class TextLayoutCache {
public:
    const TextLayout& Get(TextMetrics& metrics, const TextBlock& block);
    uint64_t misses() const { return misses_; }

private:
    std::unordered_map<std::string, TextLayout> layouts_;
    TextMetrics* metrics_ = nullptr;
    uint64_t generation_ = 0;
    uint64_t misses_ = 0;
};

class Text;
class WorldText;
// The block a Text widget shows: its text, font and sizes in its own rectangle (local units).
TextBlock BlockOf(const Text& text);
// The block of a 3D text, in world units of its own transform.
TextBlock BlockOf(const WorldText& text);

// The shared cache with the current metrics (interface painter, driver, checks).
const TextLayout& CachedLayout(const TextBlock& block);

// "#rrggbb", "#rrggbbaa", "#rgb" or a colour name; false for anything else.
bool ParseTagColor(std::string_view value, Color& out);

// Characters that need no space to break before or after them (ideographs, kana, hangul).
bool BreaksAnywhere(char32_t c);
// Chinese and Japanese characters and their punctuation: their sentences run on without spaces
// (Korean, though in hangul, puts spaces between words).
bool WrittenWithoutSpaces(char32_t c);
// `written` with `phrase` after it and the space that follows a phrase, except where the script
// runs on: none after a phrase that ends in Chinese or Japanese ("。"), and a space already written
// is dropped before one that starts so. Rich-text tags at the edges are looked through.
std::string AppendPhrase(std::string_view written, std::string_view phrase);

}  // namespace engine
