// Particle effects: emission runs for its duration of game time unless looping, and the last
// particles stay visible for their lifetime.
#include "platform/render/particle_effect.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

using namespace engine;

namespace {

// Steps an engine at sixty frames a second and checks how a particle effect's emission, fading and
// clock follow game time, with half a second of emission and a quarter second of particle life set
// up before each test.
struct ParticleEffectTest : ::testing::Test {
    Engine engine;
    ParticleEffect& fx = GameObject::Create("fx")->AddComponent<ParticleEffect>();
    ParticleEffectTest() {
        fx.duration = 0.5f;
        fx.lifetime = 0.25f;
        engine.Step();  // started
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame, so 0.4 s is 24 steps.
    void Seconds(float s) { engine.Step(int(s * 60 + 0.5f)); }
};

TEST_F(ParticleEffectTest, StopsEmittingAfterItsDurationAndFadesOutOverTheLifetime) {
    EXPECT_FALSE(fx.isPlaying());
    fx.Play();
    Seconds(0.4f);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_NEAR(fx.elapsed(), 0.4f, 0.02f);
    Seconds(0.2f);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(fx.isAlive());
    // The stop is dated to the end of the duration, not to the frame that noticed it: 36 frames
    // make 0.6 s, yet 0.5 is reported. The particles then last until 0.75 s, so they are gone at
    // 0.8 s.
    EXPECT_FLOAT_EQ(fx.stopTime(), 0.5f);
    Seconds(0.2f);
    EXPECT_FALSE(fx.isAlive());
}

TEST_F(ParticleEffectTest, LoopingPlaysUntilStoppedAndClearEndsItAtOnce) {
    fx.loop = true;
    fx.Play();
    Seconds(2);
    EXPECT_TRUE(fx.isPlaying());
    fx.Stop(/*clear=*/true);
    EXPECT_FALSE(fx.isAlive());
}

TEST_F(ParticleEffectTest, GameTimeEffectHaltsWhileTheClockIsStoppedUnlessUnscaled) {
    fx.Play();
    engine.clock().SetTimeScale(0);
    Seconds(1);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_FLOAT_EQ(fx.elapsed(), 0);

    fx.unscaledTime = true;
    Seconds(1);
    EXPECT_FALSE(fx.isPlaying());
}

}  // namespace
