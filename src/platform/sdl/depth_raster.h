// DepthRaster: the 3D scene's own small rasteriser with a depth buffer. Painter's order cannot
// draw a sheet of paper lying on a desk, or the floor under the desk, right from every angle; a
// depth buffer can, whatever the scene builder does. Opaque triangles write depth, see-through
// and textured ones (drawn back to front) only test it. The frame is then handed to SDL as one
// texture under the interface. Internal to the SDL backend.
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

    int width() const { return width_; }
    int height() const { return height_; }
    const uint32_t* pixels() const { return color_.data(); }
    uint64_t triangles() const { return triangles_; }
    void ResetCount() { triangles_ = 0; }

private:
    template <class Shade>
    void Rasterise(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, Shade shade);

    int width_ = 0, height_ = 0;
    std::vector<uint32_t> color_;
    std::vector<float> depth_;  // 1 / z; 0 is infinitely far
    uint64_t triangles_ = 0;
};

}  // namespace engine::sdl
