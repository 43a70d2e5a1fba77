// Text layout: a text with its rich-text tags becomes lines of positioned glyphs inside a box,
// wrapped at spaces (and between CJK characters), aligned, with <b>, <i>, <color=...>,
// <alpha=...> and <size=...> applied. The text's own colour is left to drawing, so a fading
// text keeps its layout. Layout uses glyph metrics only; nothing is rasterised
// here. The typewriter's cut (maxVisibleCharacters) is applied when drawing, so the lines
// never re-wrap while a text is being typed. Internal to the SDL backend.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/sdl/glyph_cache.h"

namespace engine::sdl {

struct TextBlock {
    std::string_view text;
    bool richText = true;
    std::string_view font;  // font name; empty: the default font
    float pixelSize = 16;   // px of one em
    float unit = 1;         // px per unit of a <size=n> tag
    bool bold = false;
    int horizontal = 1;  // 0 left, 1 centre, 2 right
    int vertical = 1;    // 0 top, 1 middle, 2 bottom
    bool wrap = true;
    float lineSpacing = 1;
    float width = 0, height = 0;  // px of the box; width 0 never wraps
};

struct PlacedGlyph {
    int run = 0;  // index into TextLayout::runs
    char32_t codepoint = 0;
    float x = 0, y = 0;    // px from the box's top-left corner: pen position and line top of the run
    Color color;           // of a colour tag (white without one); alpha multiplies the text's
    bool tinted = false;   // a colour tag sets the colour; otherwise the text's own colour shows
    int visibleIndex = 0;  // counts visible characters as the typewriter does
};

struct TextLayout {
    std::vector<GlyphCache::Run> runs;
    std::vector<PlacedGlyph> glyphs;  // spaces and line breaks are left out
    float width = 0, height = 0;      // px of the laid-out lines
    int visibleCount = 0;
};

TextLayout LayoutText(GlyphCache& glyphs, const TextBlock& block);

// Layouts by everything that shapes them, so a text that does not change is laid out once.
class TextLayoutCache {
public:
    const TextLayout& Get(GlyphCache& glyphs, const TextBlock& block);
    uint64_t misses() const { return misses_; }

private:
    std::unordered_map<std::string, TextLayout> layouts_;
    uint64_t misses_ = 0;
};

// "#rrggbb", "#rrggbbaa", "#rgb" or a colour name; false for anything else.
bool ParseTagColor(std::string_view value, Color& out);

}  // namespace engine::sdl
