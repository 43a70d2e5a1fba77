// The signature's paint: strokes follow the paper, spacing and the size limit drop points, and
// Clear gives a fresh sheet.
#include "platform/render/paint_layer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/engine.h"

using namespace engine;

namespace {

// Draws on a paint layer by adding world points and reads back the strokes it stored. Points are
// kept in the paper's local space, so moving the object carries the ink along. A stroke holds its
// own brush colour, and AddPoint returns whether the point was kept.
struct PaintLayerTest : ::testing::Test {
    Engine engine;
    GameObject* paper = GameObject::Create("paper");
    PaintLayer& ink = paper->AddComponent<PaintLayer>();
};

TEST_F(PaintLayerTest, StrokesKeepTheirBrushAndMoveWithThePaper) {
    paper->transform().localPosition = {1, 0, 0};
    ink.brushColor = {1, 0, 0, 1};
    ink.brushWidth = 0.02f;
    ink.AddPoint({1, 0, 0});  // a point before any BeginStroke starts a stroke
    ink.AddPoint({1.5f, 0, 0});
    ink.brushColor = {0, 0, 1, 1};
    // The second stroke takes the new brush; the stored one must keep its red.
    ink.BeginStroke();
    ink.AddPoint({2, 1, 0});
    ASSERT_EQ(ink.strokes().size(), 2u);
    EXPECT_EQ(ink.strokes()[0].points.size(), 2u);
    EXPECT_EQ(ink.strokes()[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(ink.strokes()[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(ink.strokes()[0].points[1], (Vec3{0.5f, 0, 0}));  // kept in the paper's space
    paper->transform().localPosition = {3, 0, 0};
    EXPECT_EQ(paper->transform().TransformPoint(ink.strokes()[0].points[1]), (Vec3{3.5f, 0, 0}));
    EXPECT_EQ(ink.pointCount(), 3u);

    ink.Clear();
    EXPECT_TRUE(ink.empty());
    EXPECT_TRUE(ink.strokes().empty());
}

TEST_F(PaintLayerTest, PointsTooCloseNotANumberOrOverTheLimitAreDropped) {
    ink.minPointSpacing = 0.1f;
    ink.maxPoints = 3;
    EXPECT_TRUE(ink.AddPoint({0, 0, 0}));
    // Only 0.05 from the last kept point, under the spacing of 0.1.
    EXPECT_FALSE(ink.AddPoint({0.05f, 0, 0}));
    EXPECT_TRUE(ink.AddPoint({0.2f, 0, 0}));
    EXPECT_FALSE(ink.AddPoint({NAN, 0, 0}));
    EXPECT_TRUE(ink.AddPoint({0.4f, 0, 0}));
    // Far enough away, but three points are already stored; the two dropped ones didn't count
    // towards the limit.
    EXPECT_FALSE(ink.AddPoint({0.8f, 0, 0}));
    EXPECT_EQ(ink.pointCount(), 3u);
    ink.Clear();
    // Clear frees the whole allowance, so the point refused above is now kept.
    EXPECT_TRUE(ink.AddPoint({0.8f, 0, 0}));
}

}  // namespace
