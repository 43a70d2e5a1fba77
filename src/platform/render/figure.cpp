// Sections: pose from the animator · body proportions · posed parts
#include "platform/render/figure.h"

#include <algorithm>
#include <array>
#include <set>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

namespace engine {

// --- pose from the animator ---

namespace {

// The pose values a mask name can cover, by body part.
constexpr std::array<const char*, 7> kBodyParts = {"root", "spine", "head", "armL", "armR", "legL", "legR"};

// Blends only the values belonging to one part and leaves the rest of the pose alone. A name
// outside the list changes nothing.
void CopyPart(FigurePose& to, const FigurePose& from, std::string_view part, float t) {
    FigurePose mixed = FigurePose::Lerp(to, from, t);
    if (part == "root") {
        to.lift = mixed.lift;
        to.bodyTurn = mixed.bodyTurn;
    } else if (part == "spine") {
        to.spineBend = mixed.spineBend;
        to.spineTwist = mixed.spineTwist;
        to.spineSide = mixed.spineSide;
    } else if (part == "head") {
        to.headNod = mixed.headNod;
        to.headTurn = mixed.headTurn;
        to.headTilt = mixed.headTilt;
    } else if (part == "armL") {
        to.armL = mixed.armL;
    } else if (part == "armR") {
        to.armR = mixed.armR;
    } else if (part == "legL") {
        to.legL = mixed.legL;
    } else if (part == "legR") {
        to.legR = mixed.legR;
    }
}

// The weighted pose of one layer's blend list and the total weight it carries (0..1).
std::pair<FigurePose, float> LayerPose(const Animator& animator, int layer, const FigurePose& rest) {
    // The first clip with weight replaces this entirely, since its share is weight / total = 1;
    // the starting pose survives only when no clip counts.
    FigurePose acc = rest;
    float total = 0;
    for (const AnimationBlend& b : animator.Blend(layer)) {
        // Skipping these keeps total above zero for the division below.
        if (b.weight <= 0) continue;
        AnimationClipRef clip = animator.FindClip(b.clip);
        FigurePose pose = ClipPose(b.clip, b.normalizedTime, clip ? clip->length : 1.f);
        total += b.weight;
        // Running mean: each clip takes its share of the weight seen so far.
        acc = total > 0 ? FigurePose::Lerp(acc, pose, b.weight / total) : acc;
    }
    // The pose is already normalized by the total, so the weight is returned separately for the
    // caller to fade with. Capping it at 1 keeps that fade a valid fraction.
    return {acc, std::min(total, 1.f)};
}

}  // namespace

// Builds the pose from the bottom up: layer 0 over the resting pose, then each higher layer over
// the result so far, limited to the parts its mask covers. Later layers therefore win where they
// overlap.
FigurePose Figure::PoseFrom(const Animator* animator) {
    FigurePose rest = ClipPose("idle", 0, 0);
    if (!animator) return rest;
    auto [base, baseWeight] = LayerPose(*animator, 0, rest);
    // A fade out of nothing leaves the rest of the weight to the resting pose.
    FigurePose pose = FigurePose::Lerp(rest, base, baseWeight);
    for (int layer = 1; layer < animator->layerCount(); ++layer) {
        auto [over, weight] = LayerPose(*animator, layer, pose);
        // The layer's own fade and its set weight multiply: 0.5 faded in at layer weight 0.8 gives
        // 0.4. A layer without playing clips has weight 0 and is skipped.
        float t = weight * std::clamp(animator->layerWeight(layer), 0.f, 1.f);
        if (t <= 0) continue;
        const std::set<std::string>& mask = animator->layerMask(layer);
        for (const char* part : kBodyParts) {
            // An empty mask means the whole body; otherwise one matching name is enough.
            bool covered = mask.empty();
            for (const std::string& m : mask) covered = covered || MaskCovers(m, part);
            if (covered) CopyPart(pose, over, part, t);
        }
    }
    return pose;
}

FigurePose Figure::CurrentPose() const {
    const Animator* animator = gameObject().GetComponent<Animator>();
    if (!animator) animator = gameObject().GetComponentInParent<Animator>();
    // A disabled animator on the object itself gives the resting pose; the search does not move on
    // to a parent's animator.
    return PoseFrom(animator && animator->isActiveAndEnabled() ? animator : nullptr);
}

// --- body proportions ---

namespace {

// Lengths in heights (they sum to 1 from the soles to the top of the head).
struct Proportions {
    float foot, shin, thigh, torso, neck, head;
    // Widths, depths and hip spacing are multiplied by height and build together, while upperArm,
    // forearm, hand and footLength follow height alone, so a broader build does not lengthen
    // limbs.
    float torsoWidth, torsoDepth, armWidth, legWidth, hipSpacing, upperArm, forearm, hand, footLength;
};

// Foot, shin and thigh add up to 0.515, so an adult 1.8 tall has hips at 0.927.
constexpr Proportions kAdult{0.035f, 0.235f, 0.245f, 0.32f, 0.03f, 0.135f, 0.24f, 0.13f,
                             0.055f, 0.075f, 0.06f,  0.18f, 0.17f, 0.05f,  0.13f};
// The head takes 0.2 of the height instead of 0.135, made up for by shorter legs. Changing one of
// the first six values means adjusting another to keep the sum at 1.
constexpr Proportions kChild{0.04f, 0.2f,  0.21f, 0.32f, 0.03f, 0.2f,  0.25f, 0.14f,
                             0.06f, 0.08f, 0.06f, 0.15f, 0.14f, 0.06f, 0.14f};

// A joint frame: where it is and how it is turned, in the figure's local space.
struct Frame {
    Vec3 position{};
    Quat rotation{};
    Vec3 At(Vec3 local) const { return position + rotation * local; }
    // Makes a child joint: the offset is measured along this frame's axes and the turn is added to
    // its rotation, so bending a joint carries everything built from it.
    Frame Then(Vec3 offset, Quat turn) const { return {At(offset), (rotation * turn).Normalized()}; }
};

// Positive pitch tips an upright part forward and swings a hanging one backward, which is why limb
// swing and elbow bend are negated below while knee bend is not.
Quat Pitch(float degrees) {
    return Quat::AngleAxis(degrees, Vec3::Right());
}
Quat Yaw(float degrees) {
    return Quat::AngleAxis(degrees, Vec3::Up());
}
Quat Roll(float degrees) {
    return Quat::AngleAxis(degrees, Vec3::Forward());
}

}  // namespace

// Spans from the soles at y = 0 to the top of the head and ignores the pose. Height 2 with build 1
// gives 0.9 wide, 2 high and 0.4 deep.
Bounds Figure::localBounds() const {
    float h = look.height;
    return {{0, h * 0.5f, 0}, {h * 0.45f * look.build, h, h * 0.2f}};
}

// --- posed parts ---

std::vector<FigurePart> Figure::Parts(const FigurePose& pose) const {
    // Lays the body out as boxes, spheres and cylinders around joint frames. Legs and hips start
    // from the root; torso, neck, head and arms chain from the spine, so bending it moves them but
    // not the legs.
    const Proportions& p = look.child ? kChild : kAdult;
    const float h = look.height;
    // The lower limit keeps a tiny or negative build from collapsing the body or turning it inside
    // out.
    const float wide = h * std::max(0.2f, look.build);
    std::vector<FigurePart> parts;
    parts.reserve(20);
    // lift is in body heights, so one pose suits any size. The body turn pivots about the figure's
    // origin, not its middle.
    const Frame root{pose.lift * h, Quat::Euler(pose.bodyTurn).Normalized()};
    auto add = [&](MeshRenderer::Shape shape, Vec3 center, Quat rotation, Vec3 size, Color c,
                   const char* name) {
        // Callers place parts in the unturned figure; lift and body turn are applied here once, so
        // they must not be added to the joint frames as well.
        parts.push_back({shape, root.At(center), (root.rotation * rotation).Normalized(), size, c, name});
    };
    using Shape = MeshRenderer::Shape;
    // A jacket with zero alpha means none is worn, and the shirt colour covers torso and sleeves.
    const Color sleeves = look.jacket.a > 0 ? look.jacket : look.shirt;
    const Color body = look.jacket.a > 0 ? look.jacket : look.shirt;

    // Legs hang from the hip joints; the knee folds backward.
    const float hipY = (p.foot + p.shin + p.thigh) * h;
    auto leg = [&](const LimbPose& limb, float side, const char* thighName, const char* shinName,
                   const char* footName) {
        // side is -1 for left and 1 for right; multiplying spread by it makes positive values open
        // both legs outward.
        Frame hip{{side * p.hipSpacing * wide, hipY, 0},
                  (Pitch(-limb.swing) * Roll(side * limb.spread)).Normalized()};
        float thigh = p.thigh * h, shin = p.shin * h, lw = p.legWidth * wide;
        add(Shape::Box, hip.At({0, -thigh * 0.5f, 0}), hip.rotation, {lw, thigh, lw * 1.1f}, look.trousers,
            thighName);
        Frame knee = hip.Then({0, -thigh, 0}, Pitch(limb.bend));
        add(Shape::Box, knee.At({0, -shin * 0.5f, 0}), knee.rotation, {lw * 0.9f, shin, lw}, look.trousers,
            shinName);
        // The ankle takes back 30% of the knee's bend: at 60 degrees the foot tilts 18 degrees
        // back relative to the shin.
        Frame ankle = knee.Then({0, -shin, 0}, Pitch(-limb.bend * 0.3f));
        float fh = p.foot * h, fl = p.footLength * h;
        // Shifting the centre forward by 0.3 of the length leaves 0.2 of the foot behind the ankle
        // as a heel and 0.8 in front.
        add(Shape::Box, ankle.At({0, -fh * 0.5f, fl * 0.3f}), ankle.rotation, {lw, fh, fl}, look.shoes,
            footName);
    };
    leg(pose.legL, -1, "thighL", "shinL", "footL");
    leg(pose.legR, 1, "thighR", "shinR", "footR");

    const float tw = p.torsoWidth * wide, td = p.torsoDepth * wide, tl = p.torso * h;
    // Bridges the joint between thighs and torso. It stays with the root and does not follow the
    // spine.
    add(Shape::Box, {0, hipY + 0.02f * h, 0}, {}, {tw * 0.92f, 0.07f * h, td * 0.95f}, look.trousers, "hips");
    if (look.skirt) {
        float sl = p.thigh * h * 0.65f;
        // Reaches from slightly above the hip joints down over part of the thighs. It does not
        // move with the legs.
        add(Shape::Cylinder, {0, hipY - sl * 0.5f + 0.03f * h, 0}, {}, {tw * 1.1f, sl, td * 1.3f},
            look.trousers, "skirt");
    }
    const Frame spine{{0, hipY, 0},
                      (Yaw(-pose.spineTwist) * Pitch(pose.spineBend) * Roll(pose.spineSide)).Normalized()};
    add(Shape::Box, spine.At({0, tl * 0.5f, 0}), spine.rotation, {tw, tl, td}, body, "torso");
    if (look.jacket.a > 0)  // the shirt shows down the front of an open jacket
        add(Shape::Box, spine.At({0, tl * 0.55f, td * 0.5f}), spine.rotation,
            {tw * 0.3f, tl * 0.85f, td * 0.06f}, look.shirt, "shirtFront");

    const float nl = p.neck * h, hs = p.head * h;
    const Frame neck = spine.Then({0, tl, 0}, {});
    // Drawn 1.4 times its real length, so it sinks into torso and head at both ends and hides gaps
    // when the head tilts.
    add(Shape::Cylinder, neck.At({0, nl * 0.5f, 0}), neck.rotation, {hs * 0.4f, nl * 1.4f, hs * 0.4f},
        look.skin, "neck");
    const Frame head =
        neck.Then({0, nl, 0}, (Yaw(-pose.headTurn) * Pitch(pose.headNod) * Roll(pose.headTilt)).Normalized());
    const Vec3 headSize{hs * 0.78f, hs, hs * 0.86f};
    add(Shape::Sphere, head.At({0, hs * 0.5f, 0}), head.rotation, headSize, look.skin, "head");
    const Color eyes{0.1f, 0.08f, 0.07f, 1};
    for (float side : {-1.f, 1.f})
        add(Shape::Box, head.At({side * headSize.x * 0.2f, hs * 0.56f, headSize.z * 0.45f}), head.rotation,
            Vec3{1, 1, 0.5f} * (hs * 0.09f), eyes, side < 0 ? "eyeL" : "eyeR");
    switch (look.hair) {
        case FigureLook::Hair::Bald:
            break;
        case FigureLook::Hair::Long:
            add(Shape::Box, head.At({0, hs * 0.3f, -headSize.z * 0.32f}), head.rotation,
                {headSize.x * 1.02f, hs * 0.85f, headSize.z * 0.3f}, look.hairColor, "hairBack");
            // Long hair is the back panel plus the same cap as short hair.
            [[fallthrough]];
        case FigureLook::Hair::Short:
            add(Shape::Sphere, head.At({0, hs * 0.68f, -headSize.z * 0.08f}), head.rotation,
                {headSize.x * 1.08f, hs * 0.72f, headSize.z * 1.04f}, look.hairColor, "hair");
            break;
        case FigureLook::Hair::Bun:
            add(Shape::Sphere, head.At({0, hs * 0.68f, -headSize.z * 0.08f}), head.rotation,
                {headSize.x * 1.08f, hs * 0.72f, headSize.z * 1.04f}, look.hairColor, "hair");
            add(Shape::Sphere, head.At({0, hs * 0.95f, -headSize.z * 0.35f}), head.rotation,
                Vec3::One() * (hs * 0.38f), look.hairColor, "bun");
            break;
    }

    // Arms hang from the shoulders; the elbow folds forward.
    auto arm = [&](const LimbPose& limb, float side, const char* upperName, const char* foreName,
                   const char* handName) {
        float aw = p.armWidth * wide, ua = p.upperArm * h, fa = p.forearm * h;
        // Half an arm's width beyond the torso's edge puts the inner side of a hanging arm flush
        // against it.
        Frame shoulder = spine.Then({side * (tw * 0.5f + aw * 0.5f), tl - aw * 0.6f, 0},
                                    (Pitch(-limb.swing) * Roll(side * limb.spread)).Normalized());
        add(Shape::Box, shoulder.At({0, -ua * 0.5f, 0}), shoulder.rotation, {aw, ua, aw}, sleeves, upperName);
        Frame elbow = shoulder.Then({0, -ua, 0}, Pitch(-limb.bend));
        add(Shape::Box, elbow.At({0, -fa * 0.5f, 0}), elbow.rotation, {aw * 0.9f, fa, aw * 0.9f}, sleeves,
            foreName);
        // The centre sits 0.4 of the hand's size past the forearm, less than its radius of 0.5, so
        // the hand overlaps the wrist.
        add(Shape::Sphere, elbow.At({0, -fa - p.hand * h * 0.4f, 0}), elbow.rotation,
            Vec3::One() * (p.hand * h), look.skin, handName);
    };
    arm(pose.armL, -1, "upperArmL", "forearmL", "handL");
    arm(pose.armR, 1, "upperArmR", "forearmR", "handR");

    // Tints every part, eyes included, by the figure's own colour: white changes nothing, and a
    // lower alpha fades the whole figure together.
    for (FigurePart& part : parts) {
        part.color = {part.color.r * color.r, part.color.g * color.g, part.color.b * color.b,
                      part.color.a * color.a};
    }
    return parts;
}

}  // namespace engine
