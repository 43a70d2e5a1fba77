// Small fixture scenes for the renderer's pixel tests: a camera at the origin looking down +Z,
// an offscreen canvas, and helpers that count pixels.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/sdl/offscreen_canvas.h"

namespace engine::testing {

inline bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

// Pixels of a rectangle (px, top-left origin, clipped to the image) that pass a test, 0..1.
inline float Share(const sdl::PixelImage& image, Rect px, const std::function<bool(Color)>& test) {
    int x0 = std::max(0, int(std::ceil(px.x))), y0 = std::max(0, int(std::ceil(px.y)));
    int x1 = std::min(image.width, int(std::floor(px.x + px.w))),
        y1 = std::min(image.height, int(std::floor(px.y + px.h)));
    int hits = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++total) hits += test(image.At(x, y));
    return total ? float(hits) / float(total) : 0.f;
}

inline Rect Shrink(Rect r, float by) {
    return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}

struct RenderTest : ::testing::Test {
    static constexpr Color kSky{0.1f, 0.2f, 0.3f, 1};
    Engine engine;
    sdl::OffscreenCanvas canvas{270, 480};  // a quarter of the reference canvas in each direction
    Camera* camera = nullptr;

    void SetUp() override {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = &cam->AddComponent<Camera>();
        camera->clearColor = kSky;
        camera->fieldOfView = 60;
    }

    sdl::PixelImage Draw() {
        canvas.Render(engine.world());
        return canvas.Pixels();
    }
    // A canvas-space rectangle as output pixels.
    Rect ToPixels(Rect canvasRect) const { return canvas.letterbox().ToPixels(canvasRect); }
    Color PixelAtCanvas(const sdl::PixelImage& image, Vec2 canvasPoint) const {
        Vec2 p = canvas.letterbox().ToPixels(canvasPoint);
        return image.At(std::clamp(int(p.x), 0, image.width - 1), std::clamp(int(p.y), 0, image.height - 1));
    }
};

}  // namespace engine::testing
