// What the painters of one frame share. Internal to the SDL backend.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/sdl/geometry_batch.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sprite_textures.h"
#include "platform/ui/text_layout.h"

namespace engine::sdl {

struct RenderContext {
    SDL_Renderer* renderer;
    Letterbox box;
    GlyphCache& glyphs;
    TextLayoutCache& layouts;
    SpriteTextures& sprites;
    GeometryBatch& batch;
};

// One glyph of a laid-out text, ready to draw: where (px from the text box's top-left corner),
// from which atlas page and part of it, in which colour.
struct GlyphQuad {
    SDL_Texture* texture;
    int page;     // atlas page (GlyphCache::PagePixels for the rasteriser)
    Rect rect;    // px, top-left origin
    Rect source;  // texture coordinates 0..1
    SDL_Color color;
};

// Calls draw(quad) for every glyph shown (visibleIndex below maxVisible; -1 shows all). The
// layout is in the text's own units; `scale` is output pixels per unit, and each glyph is
// rasterised at the size it has on screen. The text's own colour applies unless a colour tag set
// the glyph's; alpha always multiplies.
template <class Draw>
void ForEachGlyph(RenderContext& ctx, const TextLayout& layout, Color base, int maxVisible, float scale,
                  Draw draw) {
    constexpr float kPage = float(GlyphCache::kPageSize);
    std::vector<GlyphCache::Run> runs;
    runs.reserve(layout.runs.size());
    for (const TextRun& run : layout.runs)
        runs.push_back(ctx.glyphs.RunFor(run.font, run.size * scale, run.style));
    for (const PlacedGlyph& pg : layout.glyphs) {
        if (maxVisible >= 0 && pg.visibleIndex >= maxVisible) continue;
        const GlyphCache::Run& run = runs[size_t(pg.run)];
        const GlyphCache::Glyph& g = ctx.glyphs.Rasterise(run, pg.codepoint);
        if (g.empty || g.page < 0) continue;
        Color c = pg.tinted ? pg.color : base;
        c.a = base.a * pg.color.a;
        if (c.a <= 0.002f) continue;
        Rect r{pg.x * scale + g.offsetX * run.scale, pg.y * scale + g.offsetY * run.scale,
               float(g.source.w) * run.scale, float(g.source.h) * run.scale};
        Rect src{float(g.source.x) / kPage, float(g.source.y) / kPage, float(g.source.w) / kPage,
                 float(g.source.h) / kPage};
        draw(GlyphQuad{ctx.glyphs.Page(g.page), g.page, r, src, ToSdl(c)});
    }
}

}  // namespace engine::sdl
