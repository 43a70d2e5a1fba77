// The 3D rasteriser: exactly the pixels whose centres a triangle covers (shared edges by the
// top-left rule), the nearer of two solids wins whatever the order, and see-through triangles
// blend over what is there without covering anything twice.
#include "platform/sdl/depth_raster.h"

#include <gtest/gtest.h>

#include <cmath>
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
// frame exactly as it was; the opaque ones among them cover it, alone and in whole groups of four.
TEST(DepthRasterTest, ClearTexelsLeaveTheFrameAsItWas) {
    constexpr int kTexels = 24;
    std::vector<uint32_t> texels(kTexels, 0x00FFFFFFu);  // clear, white underneath
    for (int x : {9, 13, 14, 16, 17, 18, 19, 20}) texels[size_t(x)] = 0xFF10A020u;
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

namespace {

// A frame of triangles for the still layer test: fixed ones, moving ones, see-through ones before
// and after, a texture whose pixels change.
struct StillScene {
    struct Solid {
        RasterPoint a, b, c;
        uint32_t argb;
        bool gone = false;
    };
    struct SeeThrough {
        RasterPoint a, b, c;
        Color color;
        bool textured;
    };
    std::vector<Solid> solids;
    std::vector<SeeThrough> seeThrough;
    std::vector<uint32_t> texels = std::vector<uint32_t>(8 * 8);
    CpuTexture texture{texels.data(), 8, 8, 8};

    // The moving things keep to the lower part of the frame, the still see-through ones to the
    // upper part, except one moving see-through triangle that now and then passes before them.
    StillScene(std::mt19937& rng, int w, int h) {
        std::uniform_real_distribution<float> x(-20.f, float(w) + 20), y(-20.f, float(h) + 20),
            upper(0.f, float(h) / 2 - 40), lower(float(h) / 2 + 60, float(h)), z(1.f, 9.f), unit(0.f, 1.f);
        auto point = [&](auto& ys) { return RasterPoint{x(rng), ys(rng), z(rng), unit(rng), unit(rng)}; };
        // Small triangles (the moving solids, the see-through ones) about a point.
        std::uniform_real_distribution<float> near(-30.f, 30.f);
        auto around = [&](RasterPoint p) {
            return RasterPoint{p.x + near(rng), p.y + near(rng), p.z + near(rng) / 90, unit(rng), unit(rng)};
        };
        for (int i = 0; i < 70; ++i) {
            const bool moves = i % 8 == 0;
            const RasterPoint p = moves ? point(lower) : point(y);
            solids.push_back({p, moves ? around(p) : point(y), moves ? around(p) : point(y),
                              0xFF000000u | uint32_t(rng() & 0xFFFFFF)});
        }
        for (int i = 0; i < 40; ++i) {
            RasterPoint p = i % 10 == 0 ? point(lower) : point(upper);
            if (i == 20) p.y = float(h) / 4;
            seeThrough.push_back({p,
                                  around(p),
                                  around(p),
                                  {unit(rng), unit(rng), unit(rng), 0.3f + unit(rng) / 2},
                                  i % 2 == 0});
        }
        for (size_t i = 0; i < texels.size(); ++i)
            texels[i] = i % 5 == 0 ? 0u : 0xC0000000u | uint32_t(rng() & 0xFFFFFF);
    }

    // Solids i % 8 == 0 and see-through ones i % 10 == 0 move every frame; the others stand.
    static RasterPoint Moved(RasterPoint p, int frame, int i) {
        p.x += 25 * std::sin(float(frame) * 0.7f + float(i));
        p.y += 25 * std::cos(float(frame) * 0.5f + float(i));
        return p;
    }

    void Queue(DepthRaster& r, int frame, bool everythingMoves) const {
        for (size_t i = 0; i < solids.size(); ++i) {
            const Solid& s = solids[i];
            if (s.gone) continue;
            const bool moves = everythingMoves || i % 8 == 0;
            const int k = int(i);
            r.QueueOpaque(moves ? Moved(s.a, frame, k) : s.a, moves ? Moved(s.b, frame, k) : s.b,
                          moves ? Moved(s.c, frame, k) : s.c, s.argb);
        }
        for (size_t i = 0; i < seeThrough.size(); ++i) {
            const SeeThrough& s = seeThrough[i];
            const bool moves = everythingMoves || i % 10 == 0;
            const int k = int(i);
            r.QueueBlended(moves ? Moved(s.a, frame, k) : s.a, moves ? Moved(s.b, frame, k) : s.b,
                           moves ? Moved(s.c, frame, k) : s.c, s.color, s.textured ? &texture : nullptr);
        }
    }
};

}  // namespace

// Frames drawn over the kept still layer are the frames drawn whole, pixel for pixel, through
// moving solids over and under kept see-through triangles, a solid that changes colour or goes,
// the whole scene moving, other rows covered, another clear colour, a texture that changes under
// its own pointer, and a frame drawn into a target.
TEST(DepthRasterTest, TheStillLayerDrawsTheFramesTheWholeRasterDraws) {
    constexpr int w = 203, h = 707;  // several bands
    std::mt19937 rng(21);
    StillScene scene(rng, w, h);
    DepthRaster kept, whole;
    whole.SetStillLayer(false);
    for (DepthRaster* r : {&kept, &whole}) r->Resize(w, h);
    std::vector<uint32_t> target(size_t(w) * size_t(h));
    int fromStill = 0, rebuilt = 0, withSeeThrough = 0, dropped = 0;
    bool hadSeeThrough = false;
    for (int frame = 0; frame < 140; ++frame) {
        if (frame == 30) scene.solids[13].argb = 0xFF123456u;
        if (frame == 45) scene.solids[21].gone = true;
        if (frame == 80) {
            for (uint32_t& t : scene.texels) t ^= 0x00FFFFFFu;  // as when a glyph atlas starts over
            ++scene.texture.generation;
        }
        const bool everythingMoves = frame >= 55 && frame < 60;  // the camera turning
        const int top = frame >= 65 && frame < 70 ? 40 : 0, bottom = frame >= 65 && frame < 70 ? h - 90 : h;
        const uint32_t clear = frame >= 100 ? 0xFF203040u : 0xFF000000u;
        const bool intoTarget = frame % 7 == 3;
        kept.Begin(clear, top, bottom, intoTarget ? target.data() : nullptr);
        whole.Begin(clear, top, bottom);
        scene.Queue(kept, frame, everythingMoves);
        scene.Queue(whole, frame, everythingMoves);
        kept.Finish();
        whole.Finish();
        fromStill += kept.lastFrame().fromStill;
        rebuilt += kept.lastFrame().rebuilt;
        withSeeThrough += kept.lastFrame().stillSeeThrough > 0;
        // A kept see-through triangle with something moved before it: the solids stay kept.
        dropped += hadSeeThrough && kept.lastFrame().fromStill && !kept.lastFrame().rebuilt &&
                   kept.lastFrame().stillSeeThrough == 0;
        hadSeeThrough = kept.lastFrame().stillSeeThrough > 0;
        const uint32_t* got = intoTarget ? target.data() : kept.pixels() + size_t(top) * size_t(w);
        const uint32_t* want = whole.pixels() + size_t(top) * size_t(w);
        int wrong = 0;
        for (size_t i = 0; i < size_t(bottom - top) * size_t(w); ++i) wrong += got[i] != want[i];
        ASSERT_EQ(wrong, 0) << "frame " << frame
                            << (kept.lastFrame().fromStill ? " (over the still layer)" : "");
    }
    // The layer was really used, made again after each change, and kept see-through triangles
    // until one had something moving before it.
    EXPECT_GT(fromStill, 100);
    EXPECT_GE(rebuilt, 5);
    EXPECT_GT(withSeeThrough, 30);
    EXPECT_GE(dropped, 1);
    EXPECT_FALSE(whole.lastFrame().fromStill);
}
