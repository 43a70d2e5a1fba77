// FrameRenderer: one frame of the game into an SDL renderer: bars around the letterboxed
// canvas, the camera's clear colour, the 3D scene, then the interface. It owns the caches that
// belong to the renderer (glyph atlas, layouts, sprite textures). Internal to the SDL backend.
#pragma once

#include <SDL.h>

#include "platform/sdl/depth_raster.h"
#include "platform/sdl/geometry_batch.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/render_settings.h"
#include "platform/sdl/sprite_textures.h"
#include "platform/sdl/ui_painter.h"
#include "platform/sdl/world_painter.h"
#include "platform/ui/text_layout.h"

namespace engine {
class World;
}

namespace engine::sdl {

class FrameRenderer {
public:
    // The 3D scene is rasterised at most at this many pixels per canvas unit (1: the reference
    // 1080 x 1920); a bigger screen shows it scaled up, with the interface still drawn sharp.
    static constexpr float kMaxWorldScale = 1;

    FrameRenderer(SDL_Renderer* renderer, const RenderSettings& settings);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Draws into the renderer's whole output (not presented).
    void Draw(const World& world);
    Letterbox letterbox() const;

    const RenderStats& stats() const { return stats_; }
    const GlyphStats& glyphStats() const { return glyphs_.stats(); }
    uint64_t layoutMisses() const { return layouts_.misses(); }
    GlyphCache& glyphs() { return glyphs_; }

private:
    SDL_Renderer* renderer_;
    RenderStats stats_;
    GlyphCache glyphs_;
    TextLayoutCache layouts_;
    SpriteTextures sprites_;
    GeometryBatch batch_;
    WorldPainter world_;
    UiPainter ui_;
    DepthRaster raster_;
    SDL_Texture* worldTexture_ = nullptr;  // the raster handed to SDL, remade when its size changes
    int worldTextureWidth_ = 0, worldTextureHeight_ = 0;
};

}  // namespace engine::sdl
