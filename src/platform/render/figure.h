// Figure: a low-poly person (head, torso, arms, legs) drawn by the window. Its look is plain
// data; its pose comes from the Animator on the same object (or above it): every clip the
// Animator reports is a procedural pose picked by the clip's name, blended by the reported
// weights. The figure stands on its object's origin and faces the object's +Z axis.
//
//   auto& fig = go->AddComponent<Figure>();
//   fig.look.shirt = {0.2f, 0.3f, 0.6f, 1};
//   fig.look.height = 1.2f;
//   fig.look.child = true;
//   go->AddComponent<Animator>().CrossFade("walk", 1);   // the figure walks
//
// Sections: look · pose · figure
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace engine {

class Animator;

// --- look ---

struct FigureLook {
    enum class Hair { Short, Long, Bun, Bald };
    Color skin{0.88f, 0.7f, 0.56f, 1};
    Color hairColor{0.24f, 0.16f, 0.1f, 1};
    Color shirt{0.85f, 0.85f, 0.82f, 1};
    Color jacket{0.18f, 0.2f, 0.28f, 1};  // sleeves and the sides of the torso; alpha 0: shirt only
    Color trousers{0.16f, 0.17f, 0.22f, 1};
    Color shoes{0.08f, 0.06f, 0.05f, 1};
    Hair hair = Hair::Short;
    float height = 1.75f;  // world units from the soles to the top of the head, at scale 1
    float build = 1;       // width of the body relative to an average one
    bool child = false;    // child proportions: a bigger head, a shorter body and limbs
    bool skirt = false;    // a skirt of the trousers colour over the upper legs
};

// --- pose ---

// Angles in degrees. An arm or leg hangs straight down at zero; swing turns it forward (+),
// spread turns it out to its side (+), bend folds the elbow or knee (+, the natural way).
struct LimbPose {
    float swing = 0, spread = 0, bend = 0;
};

struct FigurePose {
    Vec3 lift{};      // of the whole body, in heights (0.1 is a tenth of the figure's height)
    Vec3 bodyTurn{};  // whole-body rotation about the soles (x: fall backward -, forward +)
    float spineBend = 0, spineTwist = 0, spineSide = 0;  // forward +, turn left +, lean left +
    float headNod = 0, headTurn = 0, headTilt = 0;       // down +, left +, left +
    LimbPose armL, armR, legL, legR;
    float hipsLower = 0;  // heights the hips sink while the feet stay (sitting)

    // Weighted sum: a + (b - a) * t for every value.
    static FigurePose Lerp(const FigurePose& a, const FigurePose& b, float t);
};

// The pose of a clip by name at a point of it. Names are matched ignoring case, spaces, "_"
// and "-", first whole ("die2"), then without digits ("talk3" -> talk). Known families: idle,
// walk, happywalk, talk, argue, telloff, sit, sittingidle, cheer, cry, hang, die1, die2,
// executeelectric. Anything else is idle. Repeating motions fit a whole number of cycles into
// the clip's length, so a looping clip joins up seamlessly.
//   normalized   0..1 through the clip (held at 1 once a non-looping clip ended)
//   length       s, the clip's length
FigurePose ClipPose(std::string_view clipName, float normalized, float length);
// True when ClipPose has a pose of its own for the name (not the idle fallback).
bool IsKnownClipPose(std::string_view clipName);

// A body part: which pose values a layer mask name covers ("upper", "lower", "head", "arms",
// "legs", "leftArm", "rightArm", "body").
bool MaskCovers(std::string_view maskPart, std::string_view bodyPart);

// --- figure ---

// One posed solid of the body, in the figure object's local space.
struct FigurePart {
    MeshRenderer::Shape shape = MeshRenderer::Shape::Box;
    Vec3 center{};
    Quat rotation{};
    Vec3 size{1, 1, 1};
    Color color = Color::White();
    const char* part = "";  // "head", "torso", "armL" ... for tests and debugging
};

class Figure : public Renderer {
public:
    FigureLook look;

    // The pose the Animator reports now (idle at rest without an Animator).
    FigurePose CurrentPose() const;
    // Blends every layer of an Animator into one pose (layers over the base by their weight
    // and mask). Null animator: idle at rest.
    static FigurePose PoseFrom(const Animator* animator);
    // The body in this pose, in local units before the object's transform.
    std::vector<FigurePart> Parts(const FigurePose& pose) const;
    std::vector<FigurePart> Parts() const { return Parts(CurrentPose()); }

    // The standing body's box.
    Bounds localBounds() const override;
    std::string TypeName() const override { return "Figure"; }
};

}  // namespace engine
