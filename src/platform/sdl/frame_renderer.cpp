#include "platform/sdl/frame_renderer.h"

#include "platform/core/world.h"

namespace engine::sdl {

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const RenderSettings& settings)
    : renderer_(renderer),
      glyphs_(renderer, settings.fonts),
      sprites_(renderer, settings.spriteFolder),
      batch_(renderer, stats_) {}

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
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect canvas{int(box.x), int(box.y), box.width, box.height};
    SDL_RenderSetClipRect(renderer_, &canvas);
    SDL_Color clear = ToSdl(WorldPainter::ClearColor());
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(renderer_, &canvas);

    RenderContext ctx{renderer_, box, glyphs_, layouts_, sprites_, batch_};
    world_.Paint(ctx, world);
    ui_.Paint(ctx, world);
    batch_.Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace engine::sdl
