// TextMetrics: how wide a character is and how tall a line is, in a font at a size. The text
// layout asks only this, so the window, the headless game, the data checks and the driver all
// break lines and fit texts by the same rules. Sizes are "units per em" in whatever space the
// text lives in (canvas units for the interface, world units in 3D): widths scale linearly
// with the size, so a layout never depends on the window's resolution.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum FontStyle : uint8_t { kFontRegular = 0, kFontBold = 1, kFontItalic = 2 };

struct LineMetrics {
    float ascent = 0, descent = 0, lineSkip = 0;  // at the size asked for
};

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Advance of a character; a font that lacks it measures the fallback that draws it.
    virtual float Advance(std::string_view font, float size, uint8_t style, char32_t codepoint) = 0;
    virtual float Kerning(std::string_view font, float size, uint8_t style, char32_t previous,
                          char32_t codepoint) = 0;
    virtual LineMetrics Line(std::string_view font, float size, uint8_t style) = 0;
    // Changes whenever the same question could get another answer (other fonts loaded).
    virtual uint64_t generation() const { return 0; }
};

// Proportions of a plain sans-serif face, for when no font file can be read: Latin letters about
// 0.6 em, CJK a full em. Texts are then laid out roughly but by the same rules.
class ApproxTextMetrics : public TextMetrics {
public:
    float Advance(std::string_view font, float size, uint8_t style, char32_t codepoint) override;
    float Kerning(std::string_view, float, uint8_t, char32_t, char32_t) override { return 0; }
    LineMetrics Line(std::string_view font, float size, uint8_t style) override;
};

// The metrics every layout uses: the ones set (the real fonts), else the approximation.
TextMetrics& CurrentTextMetrics();
// Not owned; null goes back to the approximation. The caller keeps it alive while set.
void SetTextMetrics(TextMetrics* metrics);
bool HasFontMetrics();

}  // namespace engine
