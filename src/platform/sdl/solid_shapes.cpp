/*
 * Turns triangles into fixed rows of 32-bit words with a hash, and keeps a coarse map of covered
 * tiles. Both ShapeOf overloads pack their input in a set order and hash it with ShapeKey, so
 * bit-identical input gives the same words and key. TileMask works apart from them and needs Reset
 * before Mark and Any.
 */
#include "platform/sdl/solid_shapes.h"

#include <bit>

#include "platform/sdl/depth_raster.h"

namespace engine::sdl {

namespace {

// ShapeLookup picks slots by the low bits of the key, so the high bits are folded down into them.
uint64_t Mix(uint64_t h) {
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    h ^= h >> 31;
    return h;
}

// The raw bits are kept, so 0.0 and -0.0 count as different.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

}  // namespace

uint64_t ShapeKey(const uint32_t* words, int count) {
    // One multiply a word, mixed once at the end: every frame hashes thousands of triangles.
    uint64_t h = uint64_t(count);
    for (int i = 0; i < count; ++i) h = (h ^ words[i]) * 0x9E3779B97F4A7C15ull;
    return Mix(h);
}

SolidShape ShapeOf(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, uint32_t argb) {
    SolidShape s;
    uint32_t* w = s.words;
    for (const RasterPoint* p : {&a, &b, &c}) {
        *w++ = Bits(p->x);
        *w++ = Bits(p->y);
        *w++ = Bits(p->z);
    }
    *w = argb;
    // Three corners of 3 words and the colour: 9 + 1 = 10.
    s.key = ShapeKey(s.words, 10);
    return s;
}

SeeThroughShape ShapeOf(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, const Color& tint,
                        const CpuTexture& texture) {
    SeeThroughShape s;
    uint32_t* w = s.words;
    for (const RasterPoint* p : {&a, &b, &c}) {
        *w++ = Bits(p->x);
        *w++ = Bits(p->y);
        *w++ = Bits(p->z);
        *w++ = Bits(p->u);
        *w++ = Bits(p->v);
    }
    for (float f : {tint.r, tint.g, tint.b, tint.a}) *w++ = Bits(f);
    // 3 * 5 + 4 = 19 words so far; the address takes two, the sizes and stride three, the
    // generation one, which makes 25.
    const auto address = reinterpret_cast<uintptr_t>(texture.pixels);
    *w++ = uint32_t(address);
    *w++ = uint32_t(uint64_t(address) >> 32);
    *w++ = uint32_t(texture.width);
    *w++ = uint32_t(texture.height);
    *w++ = uint32_t(texture.stride);
    *w = texture.generation;
    s.key = ShapeKey(s.words, 25);
    return s;
}

void TileMask::Reset(int width, int height) {
    // Rounds up so that a partial tile counts: 1080 px gives 135 columns, 1081 gives 136.
    columns_ = (std::max(1, width) + kTile - 1) / kTile;
    rows_ = (std::max(1, height) + kTile - 1) / kTile;
    tiles_.assign(size_t(columns_) * size_t(rows_), 0);
}

void TileMask::Mark(int x0, int y0, int x1, int y1) {
    // Clamped to the grid: x from 5 to 17 covers columns 0 to 2, while x from -30 to -20 gives c1
    // = -2 and fills nothing.
    const int c0 = std::max(0, x0 / kTile), c1 = std::min(columns_ - 1, x1 / kTile);
    const int r0 = std::max(0, y0 / kTile), r1 = std::min(rows_ - 1, y1 / kTile);
    for (int r = r0; r <= r1; ++r)
        std::fill_n(tiles_.begin() + r * columns_ + c0, std::max(0, c1 - c0 + 1), uint8_t{1});
}

// Answers by tile, not by pixel: after x 0 to 2 is marked, asking for x 5 to 6 in the same tile
// row gives true.
bool TileMask::Any(int x0, int y0, int x1, int y1) const {
    const int c0 = std::max(0, x0 / kTile), c1 = std::min(columns_ - 1, x1 / kTile);
    const int r0 = std::max(0, y0 / kTile), r1 = std::min(rows_ - 1, y1 / kTile);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (tiles_[size_t(r * columns_ + c)]) return true;
    return false;
}

}  // namespace engine::sdl
