// The animation mixer: fixed-duration cross-fades in game time, layers with masks, clip
// times, and unknown names that change nothing.
#include "platform/anim/animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/store/errors.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::FloatNear;

namespace {

// Matches one blend entry by clip name and weight. The tolerance absorbs the rounding of frame
// times added up as floats, yet is far smaller than one frame of a one-second fade, about 0.0167.
MATCHER_P2(Weighs, clip, weight, "") {
    return arg.clip == clip && std::abs(arg.weight - weight) < 1e-4f;
}

// The engine is declared before the animator because members are initialised in that order and the
// game object needs a running engine. One step is a sixtieth of a second, so 30 steps are half a
// second. The clips differ in length, so a normalised time read from the wrong clip shows up.
struct AnimatorTest : ::testing::Test {
    Engine engine;
    Animator& animator = GameObject::Create("lawyer")->AddComponent<Animator>();
    void SetUp() override {
        AnimationClips library;
        library.Add(AnimationClip::Create("walk", 1.f, true));
        library.Add(AnimationClip::Create("idle", 2.f, true));
        library.Add(AnimationClip::Create("talk", 1.5f, true));
        library.Add(AnimationClip::Create("sit", 0.5f, false));
        animator.AddClips(library);
    }
};

// Weights follow elapsed time over fade time: 30 frames of 60 give 0.5, 45 give 0.75, and at 60
// the old clip leaves the blend. The new clip counts as current from the moment the fade starts,
// while its weight is still 0. It also plays during the fade, which is why idle stands at 1 s of 2
// when the fade ends.
TEST_F(AnimatorTest, CrossFadeMovesWeightsLinearlyOverOneSecondOfGameTime) {
    animator.Play("walk");
    engine.Step(10);
    animator.CrossFade("idle", 1.f);
    EXPECT_THAT(animator.Blend(), ElementsAre(Weighs("walk", 1.f), Weighs("idle", 0.f)));
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentClipName(), "idle");

    engine.Step(30);
    EXPECT_THAT(animator.Blend(), ElementsAre(Weighs("walk", 0.5f), Weighs("idle", 0.5f)));
    engine.Step(15);
    EXPECT_THAT(animator.Blend(), ElementsAre(Weighs("walk", 0.25f), Weighs("idle", 0.75f)));

    engine.Step(15);
    EXPECT_THAT(animator.Blend(), ElementsAre(Weighs("idle", 1.f)));
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_FALSE(animator.IsPlaying("walk"));
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-4) << "idle (2 s) has played 1 s";
}

// The cue object is created first and starts the fade in its Update, ahead of the animator's turn
// in the same frame. That frame must not count towards the fade: after it the weights are still 1
// and 0, and 30 more frames give exactly 0.5. Counting it would give 31/60, about 0.517.
TEST_F(AnimatorTest, AFadeStartedByEarlierGameCodeInTheFrameStillTakesTheWholeSecond) {
    struct Cue : Component {
        Animator* target = nullptr;
        void Update() override {
            // The exchange clears the target as it is used, so the fade starts once and not again
            // in each frame.
            if (target) std::exchange(target, nullptr)->CrossFade("idle", 1.f);
        }
    };
    auto& cue = GameObject::Create("cue")->AddComponent<Cue>();
    auto& late = GameObject::Create("updatedAfterTheCue")->AddComponent<Animator>();
    late.AddClip(animator.FindClip("walk"));
    late.AddClip(animator.FindClip("idle"));
    late.Play("walk");
    cue.target = &late;
    engine.Step(1);
    EXPECT_THAT(late.Blend(), ElementsAre(Weighs("walk", 1.f), Weighs("idle", 0.f)));
    engine.Step(30);
    EXPECT_THAT(late.Blend(), ElementsAre(Weighs("walk", 0.5f), Weighs("idle", 0.5f)));
}

// Fades run on scaled game time, so the 100 frames at scale zero add nothing to the half already
// done.
TEST_F(AnimatorTest, AFadeHaltsAtTimeScaleZero) {
    animator.Play("walk");
    animator.CrossFade("idle", 1.f);
    engine.Step(30);
    Time::SetTimeScale(0);
    engine.Step(100);
    EXPECT_THAT(animator.Blend(), ElementsAre(Weighs("walk", 0.5f), Weighs("idle", 0.5f)));
}

// The clips already in the blend share what the new one leaves. At the interruption walk and idle
// hold 0.5 each; when talk reaches 0.5, the other half is split in the same ratio, 0.25 each.
// Three clips can therefore be in the blend at once.
TEST_F(AnimatorTest, InterruptingAFadeKeepsTheWeightsSummingToOne) {
    animator.Play("walk");
    animator.CrossFade("idle", 1.f);
    engine.Step(30);
    animator.CrossFade("talk", 1.f);
    engine.Step(30);
    float sum = 0;
    for (const auto& b : animator.Blend()) sum += b.weight;
    EXPECT_NEAR(sum, 1.f, 1e-4);
    EXPECT_THAT(animator.Blend(),
                ElementsAre(Weighs("walk", 0.25f), Weighs("idle", 0.25f), Weighs("talk", 0.5f)));
}

// Game code may ask for the same clip again and again without restarting it: idle has played 0.5 s
// of its 2 s and stays at 0.25.
TEST_F(AnimatorTest, CrossFadingToWhatTheLayerAlreadyPlaysChangesNothing) {
    animator.Play("idle");
    engine.Step(30);
    animator.CrossFade("idle", 1.f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 1e-4) << "no restart";

    animator.CrossFade("talk", 1.f);
    engine.Step(10);
    animator.CrossFade("talk", 1.f);  // again, mid-fade: the fade runs on
    // Still idle and talk only; the repeated request added no third entry.
    EXPECT_EQ(animator.Blend().size(), 2u);
}

// After 90 frames walk has played 1.5 times its 1 s length and wraps to 0.5. Sit lasts 0.5 s and
// does not loop, so after a whole second it stays at 1. It remains the current clip but no longer
// counts as playing, so test IsPlaying, not the name, to find out whether a clip has ended.
TEST_F(AnimatorTest, LoopingClipsWrapAndOthersHoldTheirLastPose) {
    animator.Play("walk");
    engine.Step(90);
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-4);
    EXPECT_TRUE(animator.IsPlaying("walk"));

    animator.Play("sit");
    engine.Step(60);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.f);
    EXPECT_EQ(animator.CurrentClipName(), "sit");
    EXPECT_FALSE(animator.IsPlaying("sit")) << "ended";

    // The exception to the rule that fading to the current clip does nothing: that holds only
    // while the clip is still playing.
    animator.CrossFade("sit", 1.f);  // a finished clip starts over
    EXPECT_TRUE(animator.IsPlaying("sit"));
}

// The third argument is a fraction of the clip's length, so 1.75 on a looping clip starts at 0.75.
// Speed applies to clip time alone: at speed 2, half a second takes the fade to 0.5 as usual,
// while idle advances a full second.
TEST_F(AnimatorTest, PlayStartsAtTheNormalizedTimeAndSpeedScalesClipsButNotFades) {
    animator.Play("idle", 0, 0.25f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
    animator.Play("walk", 0, 1.75f);  // looping: wraps
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.75f);

    animator.speed = 2;
    animator.Play("walk");
    animator.CrossFade("idle", 1.f);
    engine.Step(30);
    EXPECT_THAT(animator.Blend(), ElementsAre(Weighs("walk", 0.5f), Weighs("idle", 0.5f)));
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-4) << "idle played 1 s of its 2 in half a second";
}

// Layers are created by first use and fade independently. Layer 0 is special: it has no mask, and
// its weight cannot be lowered.
TEST_F(AnimatorTest, LayersCarryTheirOwnClipWeightAndMask) {
    animator.Play("idle");
    animator.SetLayerMask(1, {"upper"});
    animator.SetLayerWeight(1, 0.8f);
    animator.CrossFade("talk", 1.f, 1);
    engine.Step(30);

    EXPECT_EQ(animator.layerCount(), 2);
    EXPECT_THAT(animator.layerMask(1), ElementsAre("upper"));
    EXPECT_TRUE(animator.layerMask(0).empty()) << "the base layer moves the whole body";
    EXPECT_FLOAT_EQ(animator.layerWeight(1), 0.8f);
    EXPECT_EQ(animator.CurrentClipName(0), "idle");
    // Nothing was playing on this layer, so talk fades in alone and the weights add up to less
    // than one. The layer weight of 0.8 is not multiplied into the blend; whoever applies the pose
    // has to do that.
    EXPECT_THAT(animator.Blend(1), ElementsAre(Weighs("talk", 0.5f)));
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.IsInTransition(1));

    animator.SetLayerWeight(0, 0.f);
    EXPECT_FLOAT_EQ(animator.layerWeight(0), 1.f) << "the base layer stays at full weight";
    animator.Play("walk", -1);  // a negative layer is the base layer
    EXPECT_EQ(animator.CurrentClipName(0), "walk");
}

// Bad requests leave the blend and the layer count as they were, with one warning line for each of
// the three calls. kMaxLayers is itself out of range, as layers count from 0.
TEST_F(AnimatorTest, UnknownClipsAndLayersAreLoggedAndChangeNothing) {
    animator.Play("idle");
    engine.Step(10);
    const auto before = animator.Blend();
    const auto since = Log::NextIndex();

    animator.Play("dance");
    animator.CrossFade("dance", 1.f);
    animator.Play("walk", Animator::kMaxLayers);
    EXPECT_EQ(animator.Blend(), before);
    EXPECT_EQ(animator.layerCount(), 1);
    EXPECT_FALSE(animator.IsPlaying("dance"));
    auto lines = Log::Lines(since);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0].text, ::testing::HasSubstr("unknown clip 'dance'"));
    EXPECT_EQ(lines[0].level, LogLevel::kWarning);

    // Reading a layer that was never used is allowed and gives null, an empty blend and zero.
    EXPECT_EQ(animator.CurrentClip(7), nullptr);
    EXPECT_TRUE(animator.Blend(7).empty());
    EXPECT_EQ(animator.NormalizedTime(7), 0.f);
}

TEST_F(AnimatorTest, StopAllEmptiesEveryLayer) {
    animator.Play("idle");
    animator.Play("talk", 1);
    animator.StopAll();
    EXPECT_EQ(animator.CurrentClip(0), nullptr);
    EXPECT_EQ(animator.CurrentClip(1), nullptr);
    EXPECT_FALSE(animator.IsPlaying("idle"));
    // With nothing left to fade from, walk rises alone and stands at 0.5 after half of the second.
    animator.CrossFade("walk", 1.f);  // from rest
    engine.Step(30);
    EXPECT_THAT(animator.Blend(), ElementsAre(Weighs("walk", 0.5f)));
}

// Stopping clears the clip but keeps the mask, so the layer can be played again without setting it
// up anew.
TEST_F(AnimatorTest, StoppingOneLayerLeavesTheOthersAndItsMask) {
    animator.Play("idle");
    animator.SetLayerMask(1, {"legs"});
    animator.Play("walk", 1);
    animator.Stop(1);
    EXPECT_EQ(animator.CurrentClip(1), nullptr);
    EXPECT_FALSE(animator.IsPlaying("walk"));
    EXPECT_EQ(animator.CurrentClipName(0), "idle");
    EXPECT_THAT(animator.layerMask(1), ElementsAre("legs"));
    animator.Stop(9);  // a layer never used: nothing to stop
    // Stop must not create layers the way Play does; otherwise stopping layer 9 would raise the
    // count.
    EXPECT_EQ(animator.layerCount(), 2);
}

// A rejected duplicate leaves the first clip in place, still 1 s long. NaN has its own case
// because a check for length < 0 is false for NaN and would let it through.
TEST(AnimationClipsTest, NamesAreUniqueAndLengthsSane) {
    AnimationClips library;
    library.Add(AnimationClip::Create("walk", 1.f, true));
    EXPECT_THROW(library.Add(AnimationClip::Create("walk", 2.f, true)), ContentError);
    EXPECT_EQ(library.Find("walk")->length, 1.f);
    EXPECT_THROW(AnimationClip::Create("", 1.f, false), ContentError);
    EXPECT_THROW(AnimationClip::Create("bad", -1.f, false), ContentError);
    EXPECT_THROW(AnimationClip::Create("bad", std::nanf(""), false), ContentError);
}

}  // namespace
