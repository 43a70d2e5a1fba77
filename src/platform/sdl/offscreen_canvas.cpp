/*
 * Draws a world into an SDL surface in memory and turns the result into pixels or a PNG file. The
 * constructor ties surface, software renderer and FrameRenderer together, Render fills the
 * surface, and Pixels copies it out for SavePng. Pixels reads whatever the surface holds, so
 * Render has to come first; Capture does both in that order.
 */
#include "platform/sdl/offscreen_canvas.h"

#include <SDL.h>

#include "platform/core/world.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/png_encode.h"
#include "platform/sdl/sdl_error.h"
#include "platform/sdl/sdl_use.h"
#include "platform/store/file_write.h"

namespace engine::sdl {

struct OffscreenCanvas::Impl {
    // Members are destroyed after the destructor body, so SDL_ttf and SDL_image stay up until the
    // frame renderer and the surface are gone.
    SdlUse ttf{SdlPart::kTtf};
    SdlUse image{SdlPart::kImage};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FrameRenderer> frame;

    // The order matters: destroying a renderer also frees its textures, so the FrameRenderer goes
    // before it, and the software renderer draws into the surface, which therefore goes last. The
    // null checks serve a constructor that threw halfway.
    ~Impl() {
        frame.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenCanvas::OffscreenCanvas(int width, int height, RenderSettings settings)
    : impl_(std::make_unique<Impl>()) {
    if (width < 1 || height < 1 || width > 8192 || height > 8192)
        throw SdlError("offscreen canvas: size " + std::to_string(width) + " x " + std::to_string(height) +
                       " is not between 1 and 8192 pixels");
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl_->surface) throw SdlError(SdlErrorText("offscreen surface"));
    impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    if (!impl_->renderer) throw SdlError(SdlErrorText("software renderer"));
    impl_->frame = std::make_unique<FrameRenderer>(impl_->renderer, settings);
}

OffscreenCanvas::~OffscreenCanvas() = default;

void OffscreenCanvas::Render(const World& world) {
    impl_->frame->Draw(world);
    // SDL may queue draw calls; without the flush Pixels could read a surface that lacks some of
    // them.
    SDL_RenderFlush(impl_->renderer);
}

PixelImage OffscreenCanvas::Pixels() const {
    SDL_Surface* s = impl_->surface;
    PixelImage out;
    out.width = s->w;
    out.height = s->h;
    out.pixels.resize(size_t(s->w) * size_t(s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are found by the pitch, in bytes, since a surface row may be longer than width * 4.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        // Alpha is forced to opaque: 0x00102030 comes out as 0xFF102030.
        for (int x = 0; x < s->w; ++x)
            out.pixels[size_t(y) * size_t(s->w) + size_t(x)] = row[x] | 0xFF000000u;
    }
    SDL_UnlockSurface(s);
    return out;
}

bool OffscreenCanvas::SavePng(const std::filesystem::path& file, std::string& error) const {
    return SavePixelsPng(Pixels(), file, error);
}

bool OffscreenCanvas::Capture(const std::filesystem::path& file, std::string& error) {
    if (!World::current) {
        error = "no world to draw";
        return false;
    }
    Render(*World::current);
    return SavePng(file, error);
}

int OffscreenCanvas::width() const {
    return impl_->surface->w;
}
int OffscreenCanvas::height() const {
    return impl_->surface->h;
}
Letterbox OffscreenCanvas::letterbox() const {
    return impl_->frame->letterbox();
}

CanvasStats OffscreenCanvas::stats() const {
    const RenderStats& r = impl_->frame->stats();
    // Filled by position, so the order here must follow the fields of CanvasStats.
    return {r.frames,
            r.triangles,
            r.drawCalls,
            impl_->frame->glyphStats().rasterised,
            impl_->frame->layoutMisses(),
            r.stillFrames,
            r.stillSolids,
            r.drawnSolids};
}

std::string OffscreenCanvas::FaceFileFor(const std::string& font, char32_t cp, float pixelSize) {
    GlyphCache& g = impl_->frame->glyphs();
    return g.FaceFileFor(g.RunFor(font, pixelSize, GlyphCache::kRegular), cp);
}

bool SavePixelsPng(const PixelImage& image, const std::filesystem::path& file, std::string& error) {
    // Encoding comes first, so a picture that cannot be encoded leaves the disk untouched.
    auto png = EncodePng(image, error);
    if (!png) return false;
    std::error_code ec;
    // A bare name such as shot.png has no parent and skips this; a folder that already exists is
    // no error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot write " + file.string() + ": cannot create the folder " +
                file.parent_path().string() + ": " + ec.message();
        return false;
    }
    return ReplaceFile(file, *png, error);
}

}  // namespace engine::sdl
