// Ray and overlap tests of boxes and spheres, including turned boxes.
#include "platform/physics/geometry.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Calls the ray, overlap and layer-mask functions directly on shapes small enough to work out by
// hand, with no engine or scene behind them. Larger sets of cases sit in tables that a loop runs
// under a named trace, so a failure tells which row broke. Near hits and near misses stand side by
// side to pin each boundary. Vectors are compared per component within 1e-4.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(RayGeometry, RayAgainstBoxReportsDistanceAndFaceNormal) {
    struct Case {
        const char* name;
        Ray ray;
        OrientedBox box;
        float maxDistance;
        std::optional<float> distance;
        // A zero normal leaves the normal unchecked for that row; the loop tests its squared
        // length first.
        Vec3 normal;
    };
    // The last member is half the edge: the cube centred at z = 10 is hit at 9.
    const OrientedBox unit{{0, 0, 10}, {}, {1, 1, 1}};
    const OrientedBox turned{{0, 0, 10}, Quat::Euler({0, 45, 0}), {1, 1, 1}};
    // The turned cube has its front edge at z = 10 − √2 ≈ 8.586 and its faces recede one unit in z
    // per unit in x, so x = 0.2 gives 8.786 and x = 1.3 gives 9.886.
    const Case cases[] = {
        {"front face", {{0, 0, 0}, {0, 0, 1}}, unit, 100, 9.f, {0, 0, -1}},
        {"from above", {{0.5f, 20, 10}, {0, -1, 0}}, unit, 100, 19.f, {0, 1, 0}},
        {"too short", {{0, 0, 0}, {0, 0, 1}}, unit, 8.9f, std::nullopt, {}},
        {"passes beside", {{1.5f, 0, 0}, {0, 0, 1}}, unit, 100, std::nullopt, {}},
        {"points away", {{0, 0, 0}, {0, 0, -1}}, unit, 100, std::nullopt, {}},
        {"starts inside", {{0, 0, 10}, {0, 0, 1}}, unit, 100, std::nullopt, {}},
        // A cube turned 45° about Y shows an edge to the ray and reaches out to x = √2.
        {"turned cube, slanted face",
         {{0.2f, 0, 0}, {0, 0, 1}},
         turned,
         100,
         10.2f - std::sqrt(2.f),
         Quat::Euler({0, 45, 0}) * Vec3{1, 0, 0}},
        {"turned cube, past its unturned width",
         {{1.3f, 0, 0}, {0, 0, 1}},
         turned,
         100,
         11.3f - std::sqrt(2.f),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = IntersectRay(c.ray, c.box, c.maxDistance);
        // Ends the test on a mismatch, so past this point a hit guarantees that c.distance holds a
        // value.
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, *c.distance, 1e-3f);
        if (c.normal.SqrLength() > 0) ExpectNear(hit->normal, c.normal);
    }
}

TEST(RayGeometry, RayAgainstSphere) {
    Sphere s{{0, 2, 10}, 2};
    auto hit = IntersectRay({{0, 2, 0}, {0, 0, 1}}, s, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8, 1e-4f);
    ExpectNear(hit->normal, {0, 0, -1});
    EXPECT_FALSE(IntersectRay({{0, 4.1f, 0}, {0, 0, 1}}, s, 100));
    EXPECT_FALSE(IntersectRay({{0, 2, 10}, {0, 0, 1}}, s, 100)) << "starts inside";
    EXPECT_FALSE(IntersectRay({{0, 2, 0}, {0, 0, 1}}, s, 7.9f));
}

TEST(OverlapGeometry, TurnedBoxesOverlapOnlyWhereTheirShapesMeet) {
    OrientedBox a{{0, 0, 0}, {}, {1, 1, 1}};
    struct Case {
        const char* name;
        OrientedBox b;
        bool overlaps;
    };
    const float diag = std::sqrt(2.f);
    // The diamond beside the corner is centred near (1.857, 1.857), 1.212 from the corner (1, 1),
    // while its face lies 1 from its centre, which leaves a gap. That row is read again by index 3
    // after the loop, so it must keep its place.
    const Case cases[] = {
        {"apart", {{3, 0, 0}, {}, {1, 1, 1}}, false},
        {"touching faces", {{2, 0, 0}, {}, {1, 1, 1}}, true},
        {"nested", {{0.2f, 0, 0}, {}, {0.1f, 0.1f, 0.1f}}, true},
        // A diamond near the corner: world bounds meet, the shapes do not.
        {"diamond beside the corner",
         {{1 + diag / 2 + 0.15f, 1 + diag / 2 + 0.15f, 0}, Quat::Euler({0, 0, 45}), {1, 1, 1}},
         false},
        {"diamond poking a face", {{1 + diag - 0.1f, 0, 0}, Quat::Euler({0, 0, 45}), {1, 1, 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Overlaps(a, c.b), c.overlaps);
        EXPECT_EQ(Overlaps(c.b, a), c.overlaps);
    }
    // The diamond beside the corner is a case that only the exact test gets right.
    EXPECT_TRUE(a.WorldBounds().Intersects(cases[3].b.WorldBounds()));

    // Two cubes turned about different axes, apart along the diagonal: only an axis across an
    // edge of each tells them apart.
    OrientedBox yTurned{{}, Quat::Euler({0, 45, 0}), {1, 1, 1}};
    // Puts the centre at distance d along (1, 1, 1). Either cube reaches √(2/3) + 1/√3 ≈ 1.394
    // that way, 2.787 together, so 3.0 separates them and 2.5 does not.
    auto onDiagonal = [](float d) {
        float c = d / std::sqrt(3.f);
        return OrientedBox{{c, c, c}, Quat::Euler({45, 0, 0}), {1, 1, 1}};
    };
    EXPECT_FALSE(Overlaps(yTurned, onDiagonal(3.0f)));
    EXPECT_TRUE(Overlaps(yTurned, onDiagonal(2.5f)));
}

TEST(OverlapGeometry, SphereAgainstBoxUsesTheClosestPointOfTheBox) {
    OrientedBox box{{0, 0, 0}, Quat::Euler({0, 0, 45}), {1, 1, 1}};
    EXPECT_TRUE(Overlaps(box, Sphere{{std::sqrt(2.f) + 0.4f, 0, 0}, 0.5f}));  // near the corner
    // The centre is 1.838 from the origin and the face 1, so 0.838 remains, more than the radius.
    EXPECT_FALSE(Overlaps(box, Sphere{{1.3f, 1.3f, 0}, 0.5f}));               // off a face of the diamond
    EXPECT_TRUE(Overlaps(Sphere{{0, 0, 0}, 1}, Sphere{{1.9f, 0, 0}, 1}));
    EXPECT_FALSE(Overlaps(Sphere{{0, 0, 0}, 1}, Sphere{{2.1f, 0, 0}, 1}));
}

TEST(LayerMasks, MaskSelectsLayersAndOutOfRangeLayersOnlyMatchAll) {
    LayerMask mask = LayerBit(3) | LayerBit(8);
    EXPECT_TRUE(InLayerMask(3, mask));
    EXPECT_FALSE(InLayerMask(4, mask));
    // 40 modulo 32 is 8, a bit set in this mask, so a shift count that wraps round would match
    // here.
    EXPECT_FALSE(InLayerMask(40, mask));
    EXPECT_FALSE(InLayerMask(-1, mask));
    EXPECT_TRUE(InLayerMask(40, kAllLayers));
}

}  // namespace
