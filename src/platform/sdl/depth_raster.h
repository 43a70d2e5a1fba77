// DepthRaster: the 3D scene's own small rasteriser with a depth buffer. Painter's order cannot
// draw a sheet of paper lying on a desk, or the floor under the desk, right from every angle; a
// depth buffer can, whatever the scene builder does. Opaque triangles write depth, see-through
// and textured ones (drawn back to front) only test it. The frame is then handed to SDL as one
// texture under the interface. Internal to the SDL backend.
//
// A frame is queued and drawn in one go (Begin, Queue..., Finish): the rows are drawn a band at
// a time, every triangle of the band in the order it was queued, so the band's colour and depth
// stay in the cache while everything over them is drawn. The picture is the same as drawing each
// triangle at once, which Opaque and Blended do.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine::sdl {

// A picture in memory for the rasteriser to sample (ARGB, rows from the top).
struct CpuTexture {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int stride = 0;  // pixels per row
    bool valid() const { return pixels && width > 0 && height > 0; }
};

struct RasterPoint {
    float x = 0, y = 0;  // px
    float z = 1;         // camera-space depth (> 0)
    float u = 0, v = 0;  // texture position 0..1 (textured triangles only)
};

class DepthRaster {
public:
    void Resize(int width, int height);
    void Clear(uint32_t argb);

    // An opaque triangle of one colour: depth tested and written.
    void Opaque(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, uint32_t argb);
    // A see-through or textured triangle: depth tested, not written; blended over what is there.
    // The colour multiplies the texture (or is the colour when there is none).
    void Blended(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, Color color,
                 const CpuTexture* texture);

    // --- a queued frame ---
    // Starts one: the rows `top` to `bottom - 1` are drawn (cleared to `argb` first); the rows
    // outside keep what they had. With a `target` (those rows, `width` pixels apart, until Finish)
    // the colours go there instead of into pixels(), saving the copy into a streaming texture.
    void Begin(uint32_t argb, int top, int bottom, uint32_t* target = nullptr);
    void QueueOpaque(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, uint32_t argb);
    // The texture's pixels must stay where they are until Finish.
    void QueueBlended(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, Color color,
                      const CpuTexture* texture);
    void Finish();

    int width() const { return width_; }
    int height() const { return height_; }
    const uint32_t* pixels() const { return color_.data(); }
    uint64_t triangles() const { return triangles_; }
    void ResetCount() { triangles_ = 0; }

    // A triangle ready to draw, and how far down it has been drawn (internal to the raster).
    struct Setup {
        struct Edge {
            float dx, dy;  // per pixel step in x and in y
            float row;     // value at the centre of pixel (x0, y)
            float invDx;   // 1 / dx (0 when dx is)
            bool topLeft;
        } e[3];
        RasterPoint p[3];  // counter-clockwise on screen
        float iz[3];       // 1 / z of each corner
        float inv;         // 1 / twice the area
        int x0, x1, y0, y1;
        int y;  // next row to draw
    };

private:
    struct Queued {
        Setup setup;
        bool blended;
        uint32_t argb;  // opaque
        Color color;    // blended
        CpuTexture texture;
    };

    // False when the triangle covers no pixel centre.
    bool Prepare(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, Setup& s);
    void Draw(Queued& q, int end);
    uint32_t* FrameColor();  // the queued frame's row `top_` on
    float* FrameDepth();

    int width_ = 0, height_ = 0;
    std::vector<uint32_t> color_;
    std::vector<float> depth_;  // 1 / z; 0 is infinitely far
    uint64_t triangles_ = 0;
    std::vector<Queued> queue_;
    std::vector<uint32_t> order_, active_, merged_;  // Finish's lists, kept for their room
    std::vector<std::vector<uint32_t>> starting_;
    int top_ = 0, bottom_ = 0;      // rows of the queued frame
    uint32_t* target_ = nullptr;    // its colours, when not pixels()
    uint32_t clear_ = 0xFF000000u;  // of the queued frame
};

}  // namespace engine::sdl
