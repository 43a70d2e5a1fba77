/*
 * Measures advances, kerning and line heights from the font files through a GlyphCache that has no
 * renderer. Each measurement first goes through RunOf, which keeps one run per style and font
 * name, and is then scaled by size / kMeasureSize. SDL_ttf has to run for as long as the cache
 * holds fonts, which fixes the order of construction and of destruction.
 */
#include "platform/sdl/font_metrics.h"

#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/sdl_use.h"

namespace engine::sdl {

// A font and style at the measuring size, with the advances asked for so far.
struct FontMetrics::Run {
    GlyphCache::Run run;
    GlyphCache::FontMetrics line;
    std::unordered_map<char32_t, float> advances;
};

// A null renderer is enough for RunFor, Metrics, Measure and Kerning: none of them touches the
// atlas.
FontMetrics::FontMetrics(FontTable fonts)
    : ttf_(std::make_unique<SdlUse>(SdlPart::kTtf)),
      glyphs_(std::make_unique<GlyphCache>(nullptr, std::move(fonts))) {}

FontMetrics::~FontMetrics() {
    glyphs_.reset();  // closes its fonts while SDL_ttf still runs
}

bool FontMetrics::hasFonts() const {
    return glyphs_->hasFonts();
}

const FontMetrics::Run& FontMetrics::RunOf(std::string_view font, uint8_t style) {
    auto& byName = runs_[style & 3];
    if (auto it = byName.find(font); it != byName.end()) return *it->second;
    auto run = std::make_unique<Run>();
    run->run = glyphs_->RunFor(font, kMeasureSize, style);
    run->line = glyphs_->Metrics(run->run);
    return *byName.emplace(std::string(font), std::move(run)).first->second;
}

float FontMetrics::Advance(std::string_view font, float size, uint8_t style, char32_t cp) {
    const Run& known = RunOf(font, style);
    auto& run = const_cast<Run&>(known);
    auto it = run.advances.find(cp);
    if (it == run.advances.end())
        it = run.advances.emplace(cp, glyphs_->Measure(run.run, cp).advance * run.run.scale).first;
    // At size 30 the factor is 30 / 120 = 0.25, so a stored advance of 64 comes back as 16.
    return it->second * (size / kMeasureSize);
}

float FontMetrics::Kerning(std::string_view font, float size, uint8_t style, char32_t previous, char32_t cp) {
    const Run& run = RunOf(font, style);
    return glyphs_->Kerning(run.run, previous, cp) * run.run.scale * (size / kMeasureSize);
}

LineMetrics FontMetrics::Line(std::string_view font, float size, uint8_t style) {
    const Run& run = RunOf(font, style);
    const float k = size / kMeasureSize;
    return {run.line.ascent * k, run.line.descent * k, run.line.lineSkip * k};
}

}  // namespace engine::sdl
