// Letterbox: where the 1080 x 1920 reference canvas sits in an output of any size. The canvas
// keeps its shape, scaled to fit and centred; the rest is bars. Canvas space has its origin at
// the bottom left with +Y up, pixels have theirs at the top left with +Y down.
#pragma once

#include "platform/core/math.h"
#include "platform/core/rect_transform.h"

namespace engine::sdl {

struct Letterbox {
    float x = 0, y = 0;         // output pixels: top-left corner of the canvas
    float scale = 1;            // output pixels per canvas unit
    int width = 0, height = 0;  // output pixels covered by the canvas
    Vec2 canvas{1080, 1920};

    static Letterbox Fit(int outputWidth, int outputHeight, Vec2 canvasSize = RectTransform::canvasSize) {
        Letterbox b;
        b.canvas = canvasSize;
        float sx = float(outputWidth) / canvasSize.x, sy = float(outputHeight) / canvasSize.y;
        b.scale = std::max(1e-6f, std::min(sx, sy));
        b.width = int(std::lround(canvasSize.x * b.scale));
        b.height = int(std::lround(canvasSize.y * b.scale));
        b.x = std::floor((float(outputWidth) - float(b.width)) * 0.5f);
        b.y = std::floor((float(outputHeight) - float(b.height)) * 0.5f);
        return b;
    }

    Vec2 ToPixels(Vec2 c) const { return {x + c.x * scale, y + (canvas.y - c.y) * scale}; }
    Vec2 ToCanvas(Vec2 px) const { return {(px.x - x) / scale, canvas.y - (px.y - y) / scale}; }
    // A canvas rectangle (minimum corner bottom-left) as a pixel rectangle (minimum corner top-left).
    Rect ToPixels(Rect c) const {
        Vec2 topLeft = ToPixels(Vec2{c.x, c.y + c.h});
        return {topLeft.x, topLeft.y, c.w * scale, c.h * scale};
    }
    bool InsideCanvas(Vec2 px) const {
        return px.x >= x && px.y >= y && px.x < x + float(width) && px.y < y + float(height);
    }
};

}  // namespace engine::sdl
