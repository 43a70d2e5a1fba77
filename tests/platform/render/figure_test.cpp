// Figures: every clip family the game plays has a pose of its own, the Animator's cross-fade
// weights and layer masks blend them, and the posed body stands where its look says.
#include "platform/render/figure.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/engine.h"

using namespace engine;

namespace {

// Compares figure poses by one number, the sum of absolute differences over body, spine, head and
// limbs, so tests can demand that poses match or clearly differ. The first tests call ClipPose
// directly with a clip name, a normalised time and a length. The fixture then plays clips on an
// Animator beside a Figure and rebuilds the expected pose from the times and weights the Animator
// reports. The last tests turn poses into body parts and measure heights, and check the resting
// pose.
float Difference(const FigurePose& a, const FigurePose& b) {
    auto limb = [](const LimbPose& x, const LimbPose& y) {
        return std::fabs(x.swing - y.swing) + std::fabs(x.spread - y.spread) + std::fabs(x.bend - y.bend);
    };
    // Lift is a length and tiny beside angles in degrees, hence the factor 100: a shift of 0.05
    // counts as much as 5 degrees.
    return (a.lift - b.lift).Length() * 100 + (a.bodyTurn - b.bodyTurn).Length() +
           std::fabs(a.spineBend - b.spineBend) + std::fabs(a.headNod - b.headNod) +
           std::fabs(a.headTilt - b.headTilt) + limb(a.armL, b.armL) + limb(a.armR, b.armR) +
           limb(a.legL, b.legL) + limb(a.legR, b.legR);
}

// The result refers into parts and lives no longer than that vector. A part that doesn't exist
// throws, which fails the test instead of comparing nonsense.
const FigurePart& PartNamed(const std::vector<FigurePart>& parts, std::string_view name) {
    for (const FigurePart& p : parts)
        if (name == p.part) return p;
    throw std::runtime_error("no part " + std::string(name));
}

// Takes the highest centre plus half the height; an empty list yields −1e9, which no height check
// accepts.
float Top(const std::vector<FigurePart>& parts) {
    float top = -1e9f;
    for (const FigurePart& p : parts) top = std::max(top, p.center.y + p.size.y * 0.5f);
    return top;
}

TEST(FigurePoseTest, EveryClipTheGamePlaysHasAPoseOfItsOwnAndUnknownOnesStandIdle) {
    const FigurePose idle = ClipPose("idle", 0.3f, 2);
    // "happywalk" and "Happy Walk" both appear, as do "sit" and "Sitting Idle": names with
    // capitals and spaces must be recognised too.
    for (const char* name :
         {"walk", "happywalk", "talk", "talk1", "talk4", "argue", "telloff", "sit", "Sitting Idle", "cheer",
          "cry", "hang", "die1", "die2", "execute_electric", "Happy Walk"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsKnownClipPose(name));
        EXPECT_GT(Difference(ClipPose(name, 0.3f, 2), idle), 5.f);
    }
    EXPECT_FALSE(IsKnownClipPose("moonwalk"));
    EXPECT_EQ(Difference(ClipPose("moonwalk", 0.3f, 2), idle), 0.f);
    // Numbered variants belong to their family but differ from each other.
    EXPECT_GT(Difference(ClipPose("talk1", 0.3f, 2), ClipPose("talk2", 0.3f, 2)), 5.f);
    EXPECT_GT(Difference(ClipPose("die1", 1, 2), ClipPose("die2", 1, 2)), 5.f);
}

TEST(FigurePoseTest, ALoopingClipJoinsUpAndAFallHoldsItsLastPose) {
    for (const char* name : {"idle", "walk", "talk", "argue", "cheer", "Sitting Idle"}) {
        SCOPED_TRACE(name);
        // A length of 2.3 is not a whole number, so the movement must fit the clip's own length to
        // meet its start again.
        EXPECT_LT(Difference(ClipPose(name, 0, 2.3f), ClipPose(name, 1, 2.3f)), 0.01f);
        EXPECT_GT(Difference(ClipPose(name, 0, 2.3f), ClipPose(name, 0.37f, 2.3f)), 1.f) << "it moves";
    }
    EXPECT_NEAR(ClipPose("die1", 1, 3).bodyTurn.x, -90, 0.01f);
    // Half of a clip of length 3 is 1.5 seconds in, and the body already lies flat.
    EXPECT_NEAR(ClipPose("die1", 0.5f, 3).bodyTurn.x, -90, 0.01f) << "the fall takes under a second";
    EXPECT_NEAR(ClipPose("die1", 0, 3).bodyTurn.x, 0, 0.01f);
}

struct FigureTest : ::testing::Test {
    Engine engine;
    // Has to come after engine and before figure and animator, which are added to it during
    // construction.
    GameObject* person = GameObject::Create("person");
    Figure& figure = person->AddComponent<Figure>();
    Animator& animator = person->AddComponent<Animator>();
    void SetUp() override {
        // The length 2 matches the third argument of ClipPose in the tests below; changing one
        // alone would shift the expected poses. The string_view makes the test compare text, where
        // two char pointers would compare addresses.
        for (const char* n : {"idle", "walk", "cheer", "Sitting Idle", "die1"})
            animator.AddClip(AnimationClip::Create(n, 2, std::string_view(n) != "die1"));
    }
};

TEST_F(FigureTest, TheCrossFadeWeightsTheAnimatorReportsBlendThePoses) {
    animator.Play("walk", 0, 0.25f);
    engine.Step(2);
    FigurePose walking = figure.CurrentPose();
    animator.CrossFade("cheer", 1);
    engine.Step(31);  // about half way
    std::vector<AnimationBlend> blend = animator.Blend();
    // Must stop the test here, as both entries are indexed below.
    ASSERT_EQ(blend.size(), 2u);
    // Entry 0 is the outgoing clip and entry 1 the incoming one, whose weight serves as the blend
    // factor.
    FigurePose expected = FigurePose::Lerp(ClipPose("walk", blend[0].normalizedTime, 2),
                                           ClipPose("cheer", blend[1].normalizedTime, 2), blend[1].weight);
    FigurePose mixed = figure.CurrentPose();
    EXPECT_LT(Difference(mixed, expected), 0.01f);
    // These bounds prove that the pose was taken in mid-fade, since at weight 0 or 1 the
    // comparison would say nothing about blending.
    EXPECT_GT(blend[1].weight, 0.3f);
    EXPECT_LT(blend[1].weight, 0.7f);
    // 91 steps exceed the fade of one second, so the cheer stands alone.
    engine.Step(60);
    EXPECT_LT(Difference(figure.CurrentPose(), ClipPose("cheer", animator.NormalizedTime(), 2)), 0.01f);
    (void)walking;
}

TEST_F(FigureTest, AMaskedLayerMovesOnlyItsBodyParts) {
    animator.Play("walk", 0, 0.25f);
    // With this mask layer 1 drives the arms, while legs and lift stay with the walk on layer 0.
    animator.SetLayerMask(1, {"upper"});
    animator.Play("cheer", 1, 0.5f);
    engine.Step(2);
    FigurePose pose = figure.CurrentPose();
    FigurePose walk = ClipPose("walk", animator.NormalizedTime(0), 2);
    FigurePose cheer = ClipPose("cheer", animator.NormalizedTime(1), 2);
    EXPECT_FLOAT_EQ(pose.armL.swing, cheer.armL.swing);
    EXPECT_FLOAT_EQ(pose.legL.swing, walk.legL.swing);
    EXPECT_FLOAT_EQ(pose.lift.y, walk.lift.y);
    // Takes effect without a Step: at half weight the arm lies midway between the two layers.
    animator.SetLayerWeight(1, 0.5f);
    EXPECT_NEAR(figure.CurrentPose().armL.swing, (walk.armL.swing + cheer.armL.swing) / 2, 0.01f);
}

TEST_F(FigureTest, TheBodyStandsOnItsFeetAsTallAsItsLookAndSitsAndFallsLower) {
    figure.look.height = 1.8f;
    // Hair could add to the top of the figure and upset the height check.
    figure.look.hair = FigureLook::Hair::Bald;
    std::vector<FigurePart> standing = figure.Parts(ClipPose("idle", 0, 2));
    EXPECT_NEAR(Top(standing), 1.8f, 0.03f);
    const FigurePart& foot = PartNamed(standing, "footL");
    EXPECT_NEAR(foot.center.y - foot.size.y / 2, 0, 0.02f);
    const FigurePart& head = PartNamed(standing, "head");
    EXPECT_GT(head.center.y, PartNamed(standing, "torso").center.y);

    figure.look.child = true;
    figure.look.height = 1.2f;
    std::vector<FigurePart> child = figure.Parts(ClipPose("idle", 0, 2));
    EXPECT_NEAR(Top(child), 1.2f, 0.03f);
    // The head's share of the height must exceed the adult's by 30 percent; sizes alone would
    // mislead, as the child is shorter.
    EXPECT_GT(PartNamed(child, "head").size.y / 1.2f, head.size.y / 1.8f * 1.3f)
        << "a child's head is bigger for its size";

    // Back to the adult look, because the checks below compare with the adult head measured above.
    figure.look.child = false;
    figure.look.height = 1.8f;
    EXPECT_LT(PartNamed(figure.Parts(ClipPose("Sitting Idle", 0, 2)), "head").center.y, head.center.y - 0.3f);
    EXPECT_LT(PartNamed(figure.Parts(ClipPose("die1", 1, 2)), "head").center.y, 0.5f) << "lying on the floor";
    // The renderer's alpha multiplies every part; the box around a standing figure holds it.
    figure.color.a = 0.5f;
    EXPECT_FLOAT_EQ(PartNamed(figure.Parts(), "torso").color.a, 0.5f);
    EXPECT_NEAR(figure.localBounds().size.y, 1.8f, 1e-5f);
}

TEST_F(FigureTest, WithoutAnAnimatorOrWithNothingPlayingTheFigureRestsInIdle) {
    EXPECT_LT(Difference(figure.CurrentPose(), ClipPose("idle", 0, 0)), 1e-4f);
    // Disabled before anything plays, so the clip started next must not reach the figure.
    animator.SetEnabled(false);
    animator.Play("cheer");
    EXPECT_LT(Difference(figure.CurrentPose(), ClipPose("idle", 0, 0)), 1e-4f);
    // A null animator is accepted and gives idle at time 0. The zero length must not produce NaN,
    // which would fail this comparison.
    EXPECT_LT(Difference(Figure::PoseFrom(nullptr), ClipPose("idle", 0, 0)), 1e-4f);
}

}  // namespace
