// Eases: exact endpoints, known midpoints, and the symmetries that catch a mistyped constant.
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;

namespace {

// Checks the easing curves through Evaluate(ease, t): ends and clamping, selected values, mirror
// relations, and which curves leave 0 to 1. Two tests reach every ease by casting 0 to kEaseCount
// - 1, so the enumerators must run without gaps from zero. Boundary results are compared exactly
// and those in between with a tolerance. The name from EaseName labels failures and, in the range
// test, also decides what is expected.
TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsOutsideTheRange) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = Ease(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(Evaluate(e, 0.f), 0.f);
        EXPECT_EQ(Evaluate(e, 1.f), 1.f);
        EXPECT_EQ(Evaluate(e, -3.f), 0.f);
        EXPECT_EQ(Evaluate(e, 7.f), 1.f);
        EXPECT_EQ(Evaluate(e, std::nanf("")), 0.f);
        // Near the ends it is near the ends: no jump at either boundary.
        EXPECT_NEAR(Evaluate(e, 1e-4f), 0.f, 2e-2);
        EXPECT_NEAR(Evaluate(e, 1.f - 1e-4f), 1.f, 2e-2);
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Worked by hand from the usual formulas: InOutQuad at 0.25 is 2 * 0.0625 = 0.125, InExpo at
    // 0.5 is 2^-5 = 1/32, and InBounce at 0.5 is 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InSine, 0.5f, 1.f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, (1.f - std::sqrt(0.5f)) / 2.f},
        {Ease::InExpo, 0.5f, 1.f / 32.f},
        {Ease::OutExpo, 0.5f, 31.f / 32.f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5);
    }
}

TEST(EaseTest, InIsOutMirroredAndInOutIsPointSymmetric) {
    // The order within a row matters: in, out, in-out. The checks below pick the curves by index.
    const Ease families[][3] = {
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (auto& f : families) {
        SCOPED_TRACE(std::string(EaseName(f[0])));
        EXPECT_NEAR(Evaluate(f[2], 0.5f), 0.5f, 1e-5);
        for (float t : {0.1f, 0.23f, 0.4f, 0.61f, 0.87f}) {
            // For InQuad at 0.1: 0.01 on the left, and 1 - OutQuad(0.9) = 1 - 0.99 on the right.
            EXPECT_NEAR(Evaluate(f[0], t), 1.f - Evaluate(f[1], 1.f - t), 1e-5) << t;
            EXPECT_NEAR(Evaluate(f[2], t), 1.f - Evaluate(f[2], 1.f - t), 1e-5) << t;
        }
    }
}

TEST(EaseTest, OnlyBackAndElasticLeaveTheUnitRange) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = Ease(i);
        std::string name(EaseName(e));
        // A new ease that overshoots needs "Back" or "Elastic" in its name, or this test will fail
        // for it.
        bool overshoots = name.find("Back") != std::string::npos || name.find("Elastic") != std::string::npos;
        bool left = false;
        for (int k = 1; k < 200; ++k) {
            float v = Evaluate(e, float(k) / 200.f);
            // The small margin keeps float rounding at 0 or 1 from counting as overshoot; once
            // set, the flag stays set.
            left = left || v < -1e-6f || v > 1.f + 1e-6f;
        }
        // Equality works both ways: a Back or Elastic curve that stays within the range fails as
        // well.
        EXPECT_EQ(left, overshoots) << name;
    }
}

}  // namespace
