/*
 * Composes a frame in layers: black bars, then the software-rasterised scene copied in as a
 * texture, then the interface triangles. Draw builds the item list first, because the opaque parts
 * of the interface decide which scene rows are worth rasterising. The same list is painted at the
 * end, so the skipped rows match what covers them.
 */
#include "platform/sdl/frame_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/draw_list.h"

namespace engine::sdl {

// batch_ keeps a reference to stats_, so stats_ has to stay declared before it.
FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const RenderSettings& settings)
    : renderer_(renderer),
      glyphs_(renderer, settings.fonts),
      sprites_(renderer, settings.spriteFolder),
      batch_(renderer, stats_) {
    raster_.SetStillLayer(settings.stillLayer);
}

FrameRenderer::~FrameRenderer() {
    // The renderer must still exist here, since SDL_DestroyRenderer frees its textures itself and
    // would leave this pointer dangling.
    if (worldTexture_) SDL_DestroyTexture(worldTexture_);
}

Letterbox FrameRenderer::letterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox::Fit(w, h);
}

void FrameRenderer::Draw(const World& world) {
    stats_.triangles = stats_.drawCalls = 0;
    ++stats_.frames;
    Letterbox box = letterbox();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Black bars only where the canvas does not reach (a full clear would cost a whole extra fill).
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_Rect canvas{int(box.x), int(box.y), box.width, box.height};
    // The side bars span only the canvas height, so no pixel is filled twice. A 1080 x 1920 canvas
    // centred in a 1200 x 1920 output leaves two bars 60 wide, and the empty top and bottom ones
    // are skipped.
    SDL_Rect bars[4] = {{0, 0, outW, canvas.y},
                        {0, canvas.y + canvas.h, outW, outH - canvas.y - canvas.h},
                        {0, canvas.y, canvas.x, canvas.h},
                        {canvas.x + canvas.w, canvas.y, outW - canvas.x - canvas.w, canvas.h}};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    SDL_RenderSetClipRect(renderer_, &canvas);

    RenderContext ctx{renderer_, box, glyphs_, layouts_, sprites_, batch_};
    const float worldScale = std::min(box.scale, kMaxWorldScale);
    // Below the cap the box's own size is taken, so rounding cannot make scene and canvas differ
    // by a pixel. A 1080 x 1920 canvas shown at scale 2 is rasterised at 1080 x 1920 and stretched
    // by the copy.
    const int w = worldScale == box.scale ? box.width : int(std::lround(box.canvas.x * worldScale));
    const int h = worldScale == box.scale ? box.height : int(std::lround(box.canvas.y * worldScale));
    raster_.Resize(w, h);
    raster_.ResetCount();
    // Rows of the scene under opaque interface are neither drawn nor handed over (one row more is,
    // for the filtering of a scaled picture).
    const std::vector<DrawItem> items = BuildDrawList(world);
    const InterfaceCover cover = CoverOf(items, box.canvas);
    // With h = 960, worldScale = 0.5, cover.top = 100 and cover.bottom = 200, the rows from 49 up
    // to but not including 861 are drawn.
    const int top = std::max(0, int(std::floor(cover.top * worldScale)) - 1);
    const int bottom = std::min(h, h - int(std::floor(cover.bottom * worldScale)) + 1);
    if (top < bottom && (!worldTexture_ || worldTextureWidth_ != w || worldTextureHeight_ != h)) {
        if (worldTexture_) SDL_DestroyTexture(worldTexture_);
        worldTexture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (worldTexture_) SDL_SetTextureScaleMode(worldTexture_, SDL_ScaleModeLinear);
        worldTextureWidth_ = w;
        worldTextureHeight_ = h;
    }
    const SDL_Rect rows{0, top, w, bottom - top};
    // The scene is drawn straight into the texture's rows where they lie packed, saving a copy.
    uint32_t* target = nullptr;
    if (top < bottom && worldTexture_) {
        void* locked = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(worldTexture_, &rows, &locked, &pitch) == 0) {
            // Paint receives no pitch, so it can write here only if each row follows the last
            // without a gap. Otherwise target stays null and the rows are uploaded from raster_
            // below.
            if (pitch == w * 4)
                target = static_cast<uint32_t*>(locked);
            else
                SDL_UnlockTexture(worldTexture_);
        }
    }
    const bool painted = top < bottom && world_.Paint(ctx, raster_, worldScale, top, bottom, target);
    // The texture must be unlocked before it is copied, and also when Paint returned false.
    if (target) SDL_UnlockTexture(worldTexture_);
    if (top >= bottom) {
        // Nothing of the scene shows; the interface covers it all.
    } else if (painted) {
        if (worldTexture_) {
            // raster_ holds the full picture, so the upload skips to row top, whereas the locked
            // memory already begins there.
            if (!target)
                SDL_UpdateTexture(worldTexture_, &rows, raster_.pixels() + size_t(top) * size_t(w), w * 4);
            SDL_SetTextureBlendMode(worldTexture_, SDL_BLENDMODE_NONE);
            const float perRow = float(canvas.h) / float(h);
            const SDL_FRect to{float(canvas.x), float(canvas.y) + float(top) * perRow, float(canvas.w),
                               float(bottom - top) * perRow};
            SDL_RenderCopyF(renderer_, worldTexture_, &rows, &to);
        }
        stats_.triangles += raster_.triangles();
        const DepthRaster::FrameReport& report = raster_.lastFrame();
        if (report.fromStill) ++stats_.stillFrames;
        stats_.stillSolids = report.stillSolids;
        stats_.drawnSolids = report.drawnSolids;
    } else {
        // Nothing has cleared the canvas so far, so without this fill the previous contents would
        // show.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &canvas);
    }
    ui_.Paint(ctx, items);
    // The last triangles are still queued, so they must be flushed while the canvas clip is set.
    batch_.Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace engine::sdl
