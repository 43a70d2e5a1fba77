#include "platform/sdl/font_metrics.h"

#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/sdl_use.h"

namespace engine::sdl {

FontMetrics::FontMetrics(FontTable fonts)
    : ttf_(std::make_unique<SdlUse>(SdlPart::kTtf)),
      glyphs_(std::make_unique<GlyphCache>(nullptr, std::move(fonts))) {}

FontMetrics::~FontMetrics() {
    glyphs_.reset();  // closes its fonts while SDL_ttf still runs
}

bool FontMetrics::hasFonts() const {
    return glyphs_->hasFonts();
}

float FontMetrics::Advance(std::string_view font, float size, uint8_t style, char32_t cp) {
    const GlyphCache::Run run = glyphs_->RunFor(font, kMeasureSize, style);
    return glyphs_->Measure(run, cp).advance * (size / kMeasureSize);
}

float FontMetrics::Kerning(std::string_view font, float size, uint8_t style, char32_t previous, char32_t cp) {
    const GlyphCache::Run run = glyphs_->RunFor(font, kMeasureSize, style);
    return glyphs_->Kerning(run, previous, cp) * (size / kMeasureSize);
}

LineMetrics FontMetrics::Line(std::string_view font, float size, uint8_t style) {
    const GlyphCache::Run run = glyphs_->RunFor(font, kMeasureSize, style);
    const GlyphCache::FontMetrics m = glyphs_->Metrics(run);
    const float k = size / kMeasureSize;
    return {m.ascent * k, m.descent * k, m.lineSkip * k};
}

}  // namespace engine::sdl
