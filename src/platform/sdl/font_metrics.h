// FontMetrics: the text model's metrics from the real font files (SDL_ttf), without a renderer,
// so a headless game, the data checks and the driver measure texts exactly as the window does.
// Every size is measured at one fixed pixel size and scaled, so widths grow linearly with the
// size and do not depend on hinting at the size a screen happens to draw.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/sdl/font_table.h"
#include "platform/ui/text_metrics.h"

namespace engine::sdl {

class GlyphCache;
class SdlUse;

class FontMetrics : public TextMetrics {
public:
    static constexpr float kMeasureSize = 120;  // px

    explicit FontMetrics(FontTable fonts);  // throws SdlError when SDL_ttf cannot start
    ~FontMetrics() override;

    float Advance(std::string_view font, float size, uint8_t style, char32_t codepoint) override;
    float Kerning(std::string_view font, float size, uint8_t style, char32_t previous,
                  char32_t codepoint) override;
    LineMetrics Line(std::string_view font, float size, uint8_t style) override;
    bool hasFonts() const;

private:
    struct Run;
    const Run& RunOf(std::string_view font, uint8_t style);

    std::unique_ptr<SdlUse> ttf_;
    std::unique_ptr<GlyphCache> glyphs_;
    std::map<std::string, std::unique_ptr<Run>, std::less<>> runs_[4];  // by style, then font name
};

}  // namespace engine::sdl
