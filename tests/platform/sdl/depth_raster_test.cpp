// The 3D rasteriser: exactly the pixels whose centres a triangle covers (shared edges by the
// top-left rule), the nearer of two solids wins whatever the order, and see-through triangles
// blend over what is there without covering anything twice.
#include "platform/sdl/depth_raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace engine;
using namespace engine::sdl;

namespace {

constexpr int kW = 97, kH = 61;  // odd sizes: spans end anywhere in the vector width
constexpr uint32_t kClear = 0xFF000000u;

// Pixel centres inside the triangle, straight from the edge functions.
std::vector<bool> ReferenceCoverage(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c) {
    const RasterPoint* p[3] = {&a, &b, &c};
    auto edge = [](const RasterPoint& s, const RasterPoint& e, float x, float y) {
        return (e.x - s.x) * (y - s.y) - (e.y - s.y) * (x - s.x);
    };
    std::vector<bool> in(size_t(kW * kH), false);
    float area = edge(a, b, c.x, c.y);
    if (area == 0) return in;
    if (area < 0) std::swap(p[1], p[2]);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                const RasterPoint& s = *p[(i + 1) % 3];
                const RasterPoint& t = *p[(i + 2) % 3];
                const float ex = t.x - s.x, ey = t.y - s.y;
                const bool topLeft = ey < 0 || (ey == 0 && ex > 0);
                const float w = edge(s, t, float(x) + 0.5f, float(y) + 0.5f);
                inside = inside && (w > 0 || (w == 0 && topLeft));
            }
            in[size_t(y * kW + x)] = inside;
        }
    return in;
}

// Corners on a 1/16 pixel grid, so edge functions are exact and ties are real ties.
RasterPoint GridPoint(std::mt19937& rng, float z) {
    std::uniform_int_distribution<int> x(-40, (kW + 5) * 16), y(-40, (kH + 5) * 16);
    return {float(x(rng)) / 16, float(y(rng)) / 16, z};
}

TEST(DepthRasterTest, ASolidCoversExactlyThePixelCentresInsideIt) {
    std::mt19937 rng(11);
    DepthRaster raster;
    raster.Resize(kW, kH);
    for (int n = 0; n < 300; ++n) {
        const float z = 1 + float(n % 7);
        RasterPoint a = GridPoint(rng, z), b = GridPoint(rng, z), c = GridPoint(rng, z);
        if (n % 3 == 0) b.y = a.y;  // flat edges take the top-left rule
        if (n % 5 == 0) c.x = b.x;
        raster.Clear(kClear);
        raster.Opaque(a, b, c, 0xFFFFFFFFu);
        const std::vector<bool> expected = ReferenceCoverage(a, b, c);
        int wrong = 0;
        for (int i = 0; i < kW * kH; ++i)
            if ((raster.pixels()[i] == 0xFFFFFFFFu) != expected[size_t(i)]) ++wrong;
        ASSERT_EQ(wrong, 0) << "triangle " << n << ": (" << a.x << "," << a.y << ") (" << b.x << "," << b.y
                            << ") (" << c.x << "," << c.y << ")";
    }
}

TEST(DepthRasterTest, TrianglesSharingEdgesCoverEveryPixelOnce) {
    // A grid of quads with shaken inner corners, each cut into two triangles, blended at half
    // strength: a pixel drawn twice comes out brighter, one missed stays black.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> shake(-3.f, 3.f);
    constexpr int kCols = 6, kRows = 4;
    RasterPoint corners[kRows + 1][kCols + 1];
    for (int r = 0; r <= kRows; ++r)
        for (int c = 0; c <= kCols; ++c) {
            const bool inner = r > 0 && r < kRows && c > 0 && c < kCols;
            corners[r][c] = {float(c) * kW / kCols + (inner ? shake(rng) : 0.f),
                             float(r) * kH / kRows + (inner ? shake(rng) : 0.f), 2 + float(r + c) * 0.1f};
        }
    DepthRaster raster;
    raster.Resize(kW, kH);
    raster.Clear(kClear);
    const Color half{1, 1, 1, 0.5f};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            raster.Blended(corners[r][c], corners[r][c + 1], corners[r + 1][c + 1], half, nullptr);
            raster.Blended(corners[r][c], corners[r + 1][c + 1], corners[r + 1][c], half, nullptr);
        }
    int missed = 0, twice = 0;
    for (int i = 0; i < kW * kH; ++i) {
        const uint32_t blue = raster.pixels()[i] & 0xFF;
        if (blue == 0) ++missed;
        if (blue > 160) ++twice;
    }
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(twice, 0);
}

TEST(DepthRasterTest, TheNearerSolidWinsInEitherOrderAndSeeThroughOnesHideBehindIt) {
    const RasterPoint nearA{10, 5, 2}, nearB{80, 10, 2}, nearC{30, 55, 2};
    const RasterPoint farA{0, 0, 5}, farB{96, 0, 5}, farC{48, 60, 5};
    for (bool nearFirst : {true, false}) {
        DepthRaster raster;
        raster.Resize(kW, kH);
        raster.Clear(kClear);
        if (nearFirst) raster.Opaque(nearA, nearB, nearC, 0xFFFF0000u);
        raster.Opaque(farA, farB, farC, 0xFF0000FFu);
        if (!nearFirst) raster.Opaque(nearA, nearB, nearC, 0xFFFF0000u);
        // A see-through sheet between them shows only where the far one is in front of it.
        raster.Blended({0, 0, 3}, {96, 0, 3}, {48, 60, 3}, {0, 1, 0, 1}, nullptr);
        const int centre = 20 * kW + 40;  // inside the near triangle
        EXPECT_EQ(raster.pixels()[centre], 0xFFFF0000u) << (nearFirst ? "near first" : "far first");
        const int farOnly = 3 * kW + 90;  // inside the far triangle only
        EXPECT_EQ(raster.pixels()[farOnly], 0xFF00FF00u) << (nearFirst ? "near first" : "far first");
    }
}

// Texels mapped one to a pixel: runs of clear ones, alone and in whole groups of four, leave the
// frame exactly as it was; the opaque ones among them cover it.
TEST(DepthRasterTest, ClearTexelsLeaveTheFrameAsItWas) {
    constexpr int kTexels = 24;
    std::vector<uint32_t> texels(kTexels, 0x00FFFFFFu);  // clear, white underneath
    for (int x : {9, 13, 14, 20}) texels[size_t(x)] = 0xFF10A020u;
    const CpuTexture texture{texels.data(), kTexels, 1, kTexels};
    DepthRaster raster;
    raster.Resize(kW, kH);
    raster.Clear(0xFF336699u);
    // A strip 24 px wide and 4 high at depth 2, its texture across it.
    const RasterPoint a{0, 0, 2, 0, 0}, b{kTexels, 0, 2, 1, 0}, c{kTexels, 4, 2, 1, 1}, d{0, 4, 2, 0, 1};
    raster.Begin(0xFF336699u, 0, kH);
    raster.QueueBlended(a, b, c, Color::White(), &texture);
    raster.QueueBlended(a, c, d, Color::White(), &texture);
    raster.Finish();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < kTexels; ++x)
            EXPECT_EQ(raster.pixels()[y * kW + x], texels[size_t(x)] >> 24 ? 0xFF10A020u : 0xFF336699u)
                << "pixel " << x << "," << y;
}

}  // namespace
