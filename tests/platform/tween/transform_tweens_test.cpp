// Transform tweens: moves in world and local space, one-axis moves side by side, rotations
// (shortest way, and turns by an angle), jumps and paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine.h"
#include "platform/tween/tweens.h"

using namespace engine;

namespace {

// Runs tweens on a box whose parent is moved and turned, so that world and local results differ
// and a mix-up of the two shows. Tests start a tween, step the engine by its duration at 60 frames
// a second, and compare the final pose. Jumps and paths go through Trace, which records the world
// position after each frame; entry i therefore belongs to frame i + 1 of the trace. Rotations are
// compared by the angle between them, as different Euler angles can describe the same orientation.
void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct TransformTweenTest : ::testing::Test {
    Engine engine;
    GameObject* parent = GameObject::Create("parent");
    GameObject* box = GameObject::Create("box", &parent->transform());
    Transform& t() { return box->transform(); }
    void SetUp() override {
        // With this offset and quarter turn, the same three numbers name different points in world
        // and local space.
        parent->transform().localPosition = {10, 0, 0};
        parent->transform().localRotation = Quat::Euler({0, 90, 0});
    }
    // Positions at the end of each of `frames` frames.
    std::vector<Vec3> Trace(int frames) {
        std::vector<Vec3> out;
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            out.push_back(t().position());
        }
        return out;
    }
};

TEST_F(TransformTweenTest, WorldMovesEndAtTheWorldPointAndLocalMovesAtTheLocalOne) {
    DoMove(t(), {1, 2, 3}, 0.5f);
    engine.Step(30);
    ExpectNear(t().position(), {1, 2, 3});

    DoLocalMove(t(), {1, 2, 3}, 0.5f).SetEase(Ease::InOutSine);
    engine.Step(30);
    ExpectNear(t().localPosition, {1, 2, 3});
}

TEST_F(TransformTweenTest, OneAxisMovesLeaveTheOtherAxesToOtherTweens) {
    // Three tweens share one position for the same frames. One that wrote back a whole vector
    // remembered from its start would undo the other two.
    DoMoveX(t(), 4.f, 1.f);
    DoMoveY(t(), -2.f, 0.5f).SetEase(Ease::OutBounce);
    DoLocalMoveX(t(), 7.f, 1.f);  // the parent's turn makes local x the world's z
    engine.Step(60);
    EXPECT_NEAR(t().position().x, 4.f, 1e-4);
    EXPECT_NEAR(t().position().y, -2.f, 1e-4);
    EXPECT_NEAR(t().localPosition.x, 7.f, 1e-4);
}

TEST_F(TransformTweenTest, RotationTakesTheShortWayToItsEnd) {
    t().SetRotation(Quat::Identity());
    DoRotate(t(), Vec3{0, 270, 0}, 1.f).SetEase(Ease::Linear);
    engine.Step(30);
    // 270 degrees is the same orientation as -90, so the short way is at -45 at half time; the
    // long way would be at 135.
    EXPECT_NEAR(AngleBetween(t().rotation(), Quat::Euler({0, -45, 0})), 0.f, 0.05f);
    engine.Step(30);
    EXPECT_NEAR(AngleBetween(t().rotation(), Quat::Euler({0, 270, 0})), 0.f, 0.05f);

    Quat target = Quat::Euler({20, 30, 40});
    DoLocalRotate(t(), target, 0.5f);
    engine.Step(30);
    EXPECT_NEAR(AngleBetween(t().localRotation, target), 0.f, 0.05f);
}

TEST_F(TransformTweenTest, RotateByTurnsAboutItsOwnAxisByAnyAngle) {
    Quat start = Quat::Euler({0, 30, 0});
    t().localRotation = start;
    // A full turn ends in the orientation it began with, so blending between start and end would
    // not move at all. The angle itself has to be tweened.
    DoRotateBy(t(), {0, 0, 1}, 360.f, 1.f).SetEase(Ease::Linear);
    engine.Step(30);
    // Half of a full turn is half a turn away, not the short way round to where it started.
    EXPECT_NEAR(AngleBetween(t().localRotation, start * Quat::AngleAxis(180, {0, 0, 1})), 0.f, 0.05f);
    engine.Step(30);
    EXPECT_NEAR(AngleBetween(t().localRotation, start), 0.f, 0.05f);

    // Builds on the full turn above having come back to the start orientation.
    DoRotateBy(t(), {0, 0, 1}, -110.f, 1.f);
    engine.Step(60);
    EXPECT_NEAR(AngleBetween(t().localRotation, start * Quat::AngleAxis(-110, {0, 0, 1})), 0.f, 0.05f);
}

TEST_F(TransformTweenTest, ScaleAndRelativeMovesAddToTheStart) {
    t().localPosition = {1, 1, 1};
    DoScale(t(), 2.f, 0.5f);
    // The end point is an offset here: {1, 1, 1} + {0, 3, 0} = {1, 4, 1}.
    DoLocalMove(t(), {0, 3, 0}, 0.5f).SetRelative();
    engine.Step(30);
    ExpectNear(t().localScale, {2, 2, 2});
    ExpectNear(t().localPosition, {1, 4, 1});
}

TEST_F(TransformTweenTest, JumpArcsToTheJumpHeightAndLandsOnTheEndPoint) {
    struct Case {
        int jumps;
        // Frames count from 1, hence the f - 1 below. Two jumps in 60 frames take 30 each, with
        // peaks at 15 and 45 and a landing between them at 30; the last landing is checked through
        // path.back().
        std::vector<size_t> peaks, landings;  // frames
    };
    for (Case c : {Case{1, {30}, {}}, Case{2, {15, 45}, {30}}}) {
        SCOPED_TRACE(c.jumps);
        // Puts the box back for the second case, which would otherwise start where the first one
        // landed.
        t().SetPosition({0, 1, 0});
        DoJump(t(), {4, 1, 0}, 2.f, c.jumps, 1.f).SetEase(Ease::Linear);
        std::vector<Vec3> path = Trace(60);
        // The jump height of 2 is measured from the start height of 1, so the peak is at 3.
        for (size_t f : c.peaks) EXPECT_NEAR(path[f - 1].y, 3.f, 1e-4) << f;
        for (size_t f : c.landings) EXPECT_NEAR(path[f - 1].y, 1.f, 1e-4) << f;
        float highest = 0;
        for (Vec3 p : path) {
            EXPECT_GE(p.y, 1.f - 1e-4f);
            highest = std::max(highest, p.y);
        }
        EXPECT_NEAR(highest, 3.f, 1e-4);
        ExpectNear(path.back(), {4, 1, 0});
        EXPECT_NEAR(path[29].x, 2.f, 1e-4);  // even travel under a linear ease
    }
}

TEST_F(TransformTweenTest, LinearPathGoesThroughTheWaypointsAtConstantSpeed) {
    t().SetPosition({0, 0, 0});
    // Legs of 10 and 5: 15 units over 90 frames, 1/6 unit per frame.
    DoPath(t(), {{10, 0, 0}, {10, 0, 5}}, 1.5f, PathType::Linear).SetEase(Ease::Linear);
    std::vector<Vec3> path = Trace(90);
    // 60 frames of 1/6 unit end exactly on the corner. No step cuts across it, so the
    // straight-line distances below hold for the corner too.
    ExpectNear(path[59], {10, 0, 0});
    ExpectNear(path[89], {10, 0, 5});
    Vec3 previous{0, 0, 0};
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(Distance(previous, path[i]), 1.f / 6.f, 1e-3) << "frame " << i + 1;
        previous = path[i];
    }
}

TEST_F(TransformTweenTest, CatmullRomPathPassesEveryWaypointOnACurveAtEvenSpeed) {
    t().SetPosition({0, 0, 0});
    // The last leg is 11 units long and the others about 6, so equal time per leg would fail the
    // even-speed check.
    const std::vector<Vec3> waypoints = {{2, 0, 6}, {8, 1, 6}, {9, 0, 0}, {20, 0, 0}};
    DoPath(t(), waypoints, 4.f, PathType::CatmullRom, 10).SetEase(Ease::Linear);
    std::vector<Vec3> path = Trace(240);
    std::vector<float> steps;
    // Starts at 1 because each step needs the position before it; 240 positions give 239 steps.
    for (size_t i = 1; i < path.size(); ++i) steps.push_back(Distance(path[i - 1], path[i]));
    float meanStep = 0;
    for (float s : steps) meanStep += s;
    meanStep /= float(steps.size());
    for (float s : steps) EXPECT_NEAR(s, meanStep, meanStep * 0.05f);
    for (Vec3 w : waypoints) {
        float closest = 1e9f;
        for (Vec3 p : path) closest = std::min(closest, Distance(p, w));
        // Frames need not fall exactly on a waypoint, but at even speed the nearest one is at most
        // about half a step away; 0.6 leaves a little room.
        EXPECT_LT(closest, meanStep * 0.6f) << w.x << "," << w.y << "," << w.z;
    }
    ExpectNear(path.back(), waypoints.back());
    // A curve, not the straight legs: the middle of the first leg bulges away from its chord.
    Vec3 chordMiddle{1, 0, 3};
    float nearestToChord = 1e9f;
    for (Vec3 p : path) nearestToChord = std::min(nearestToChord, Distance(p, chordMiddle));
    EXPECT_GT(nearestToChord, 0.05f);
}

TEST_F(TransformTweenTest, LookAheadFacesAlongThePath) {
    t().SetPosition({0, 0, 0});
    DoPath(t(), {{10, 0, 0}, {10, 0, 10}}, 2.f, PathType::Linear, 10, 0.01f).SetEase(Ease::Linear);
    // 20 units in 120 frames: frame 30 is the middle of the first leg and frame 90 the middle of
    // the second, both well away from the corner where the heading changes.
    engine.Step(30);
    ExpectNear(t().forward(), {1, 0, 0}, 1e-3f);
    engine.Step(60);
    ExpectNear(t().forward(), {0, 0, 1}, 1e-3f);
    engine.Step(30);  // at the end the last heading stays
    ExpectNear(t().position(), {10, 0, 10});
    ExpectNear(t().forward(), {0, 0, 1}, 1e-3f);
}

TEST_F(TransformTweenTest, PathWithoutWaypointsStaysAndStillCompletes) {
    t().SetPosition({1, 2, 3});
    bool done = false;
    // With no waypoints there is no length to travel, yet the tween must still run its time and
    // call OnComplete, or code waiting for that call would hang.
    DoPath(t(), {}, 0.5f, PathType::CatmullRom, 0).OnComplete([&] { done = true; });
    engine.Step(30);
    EXPECT_TRUE(done);
    ExpectNear(t().position(), {1, 2, 3});
}

}  // namespace
