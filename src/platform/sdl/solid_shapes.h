// Triangle shapes: a triangle as the raster received it (corners on screen, depths, colour, and
// for a see-through one its texture positions and texture), so that the raster can tell which
// triangles of a frame are exactly the ones of the frame before: those are the still part of the
// scene, drawn once and kept (DepthRaster). Internal to the SDL backend.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/math.h"

namespace engine::sdl {

struct RasterPoint;
struct CpuTexture;

// N 32-bit words compared bit for bit: a corner that moved by the least amount is another shape.
template <size_t N>
struct TriangleShape {
    uint64_t key = 0;  // a hash of the words, compared first
    uint32_t words[N] = {};

    bool operator==(const TriangleShape& o) const {
        return key == o.key && std::memcmp(words, o.words, sizeof words) == 0;
    }
};

uint64_t ShapeKey(const uint32_t* words, int count);

using SolidShape = TriangleShape<10>;       // corners (x, y, z) and colour
using SeeThroughShape = TriangleShape<25>;  // corners (x, y, z, u, v), tint, texture

SolidShape ShapeOf(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, uint32_t argb);
SeeThroughShape ShapeOf(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, const Color& tint,
                        const CpuTexture& texture);

// The shapes of one frame, for asking whether a shape was among them.
template <size_t N>
class ShapeLookup {
public:
    void Build(const std::vector<TriangleShape<N>>& shapes) {
        shapes_ = &shapes;
        size_t size = 16;
        while (size < shapes.size() * 2) size *= 2;
        slots_.assign(size, 0);
        mask_ = size - 1;
        for (uint32_t i = 0; i < shapes.size(); ++i) {
            uint64_t at = shapes[i].key & mask_;
            while (slots_[at]) at = (at + 1) & mask_;
            slots_[at] = i + 1;
        }
    }
    bool Contains(const TriangleShape<N>& shape) const {
        if (!shapes_ || slots_.empty()) return false;
        for (uint64_t at = shape.key & mask_; slots_[at]; at = (at + 1) & mask_)
            if ((*shapes_)[slots_[at] - 1] == shape) return true;
        return false;
    }

private:
    const std::vector<TriangleShape<N>>* shapes_ = nullptr;
    std::vector<uint32_t> slots_;  // index + 1 into shapes_, 0 for an empty slot
    uint64_t mask_ = 0;
};

// Which tiles of the frame something covers (by the boxes of triangles), for telling whether a
// kept see-through triangle has anything changed under or before it.
class TileMask {
public:
    static constexpr int kTile = 8;  // px
    void Reset(int width, int height);
    void Mark(int x0, int y0, int x1, int y1);  // pixels, inclusive
    bool Any(int x0, int y0, int x1, int y1) const;

private:
    int columns_ = 0, rows_ = 0;
    std::vector<uint8_t> tiles_;
};

}  // namespace engine::sdl
