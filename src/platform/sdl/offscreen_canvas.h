// OffscreenCanvas: the game drawn by SDL's software renderer into memory, with no display at
// all. Tests read its pixels, benchmarks time it, and the headless driver's `screenshot`
// command saves it as a PNG. Only this backend sees SDL; this header does not.
//
//   sdl::OffscreenCanvas canvas(540, 960);
//   canvas.Render(engine.world());
//   sdl::PixelImage frame = canvas.Pixels();
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/driver/screenshot_provider.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/pixel_image.h"
#include "platform/sdl/render_settings.h"

namespace engine {
class World;
}

namespace engine::sdl {

struct CanvasStats {
    uint64_t frames = 0;
    uint64_t triangles = 0;  // last frame
    uint64_t drawCalls = 0;  // last frame
    uint64_t glyphsRasterised = 0;
    uint64_t layoutMisses = 0;  // texts laid out afresh
    uint64_t stillFrames = 0;   // scenes drawn over the kept still solids
    uint32_t stillSolids = 0;   // last frame: solids kept from before
    uint32_t drawnSolids = 0;   // last frame: solids drawn afresh
};

class OffscreenCanvas : public driver::ScreenshotProvider {
public:
    // Throws SdlError (a std::runtime_error) when SDL cannot make the surface or renderer.
    OffscreenCanvas(int width, int height, RenderSettings settings = {});
    ~OffscreenCanvas() override;
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // Draws the world's models as they stand now.
    void Render(const World& world);
    // The last drawn frame.
    PixelImage Pixels() const;
    // Saves the last drawn frame; false with the reason in `error`.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;
    // The driver's `screenshot`: headless runs do not draw every frame, so this draws the running
    // world first, then saves it.
    bool Capture(const std::filesystem::path& file, std::string& error) override;

    int width() const;
    int height() const;
    Letterbox letterbox() const;
    CanvasStats stats() const;
    // The file of the face that draws a character in a font (for tests of the fallbacks).
    std::string FaceFileFor(const std::string& font, char32_t codepoint, float pixelSize = 32);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Writes pixels as a PNG (creating the folder) through a temporary file renamed into place; false with
// the reason in `error` when any step fails.
bool SavePixelsPng(const PixelImage& image, const std::filesystem::path& file, std::string& error);

}  // namespace engine::sdl
