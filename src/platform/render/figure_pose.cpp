// Procedural poses of the figure's clips: each family is a small function of the point in the
// clip. Repeating motions have a natural period and fit a whole number of cycles in the clip.
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/render/figure.h"

namespace engine {

namespace {

constexpr float kTau = 2 * kPi;

struct ClipPoint {
    float normalized;  // 0..1
    float seconds;     // into the clip
    float length;      // s
    // Zero length means zero seconds from ClipPose, so the motion then rests at phase 0.
    int variant;       // the digits of the name ("talk3" -> 3), 0 without
    // Cycles of a motion with this period (s) done so far, fitted to the clip's length.
    float Cycles(float period) const {
        // A 5 s clip with a 2.4 s period gives round(2.08) = 2 cycles, so each takes 2.5 s and the
        // phase ends on a whole number. The minimum of one keeps a very short clip from rounding
        // to zero cycles and standing still.
        float fitted = length > 0 ? std::max(1.f, std::round(length / period)) : 1.f;
        return length > 0 ? normalized * fitted : seconds / period;
    }
};

// Cycles count whole turns but the offset is in radians: Wave(p, 1) runs about 0.16 of a cycle
// ahead of Wave(p).
float Wave(float cycles, float offset = 0) {
    return std::sin(kTau * cycles + offset);
}

// The slope is zero at both ends, so a motion driven by this starts and settles softly; input
// outside 0..1 holds the end value.
float SmoothStep(float x) {
    x = std::clamp(x, 0.f, 1.f);
    return x * x * (3 - 2 * x);
}

FigurePose Idle(const ClipPoint& c) {
    float p = c.Cycles(4);
    FigurePose pose;
    pose.spineBend = 1.5f * Wave(p);
    pose.headNod = 2 * Wave(p, 1);
    pose.headTurn = 3 * Wave(p * 0.5f);
    pose.armL = {3, 6 + Wave(p), 8};
    pose.armR = {3, 6 + Wave(p), 8};
    return pose;
}

// One cycle is two steps. Each arm swings against the leg on its own side: at p = 0.25, w is 1,
// the left leg is 28 degrees forward and the left arm is armSwing degrees back.
FigurePose Walk(const ClipPoint& c, float stride, float armSwing, float bounce) {
    float p = c.Cycles(stride);
    float w = Wave(p);
    FigurePose pose;
    // The max lets the extra knee bend act for half of each cycle only, up to 12 + 28 = 40
    // degrees, and the two legs take turns.
    pose.legL = {28 * w, 2, 12 + 28 * std::max(0.f, -Wave(p, 0.6f))};
    pose.legR = {-28 * w, 2, 12 + 28 * std::max(0.f, Wave(p, 0.6f))};
    pose.armL = {-armSwing * w, 6, 15};
    pose.armR = {armSwing * w, 6, 15};
    // The doubled frequency gives one rise per step: 0 at p = 0, bounce at 0.25, 0 again at 0.5.
    // The lift never drops below zero.
    pose.lift.y = bounce * 0.5f * (1 - std::cos(2 * kTau * p));
    pose.spineBend = 4;
    pose.spineTwist = 4 * w;
    return pose;
}

FigurePose HappyWalk(const ClipPoint& c) {
    FigurePose pose = Walk(c, 0.8f, 40, 0.03f);
    // This must be the period given to Walk, or the head tilt drifts out of step with the legs.
    float p = c.Cycles(0.8f);
    pose.armL.spread = pose.armR.spread = 14;
    pose.armL.bend = pose.armR.bend = 35;
    pose.headTilt = 6 * Wave(p);
    pose.headNod = -6;
    pose.spineBend = 0;
    return pose;
}

// Starts from Idle so that the spine and an arm that is not gesturing keep their resting motion;
// the head's nod and turn are replaced below.
FigurePose Talk(const ClipPoint& c) {
    FigurePose pose = Idle(c);
    float p = c.Cycles(2.4f);
    LimbPose gesture{35 + 15 * Wave(2 * p), 12, 60 + 20 * Wave(2 * p, 1)};
    // The clip's number picks the gesturing arm: talk and talk3 use the right, talk1 and talk4 the
    // left, talk2 both.
    switch (c.variant % 3) {
        case 0:
            pose.armR = gesture;
            break;
        case 1:
            pose.armL = gesture;
            break;
        default:
            pose.armL = pose.armR = {25 + 10 * Wave(2 * p), 30 + 8 * Wave(p), 40};
            break;
    }
    pose.headNod = 4 * Wave(3 * p);
    // The number also shifts the phase, so talk1 and talk4 share a gesture but turn the head at
    // different moments.
    pose.headTurn = 6 * Wave(p, float(c.variant));
    return pose;
}

FigurePose Argue(const ClipPoint& c) {
    float p = c.Cycles(1.2f);
    FigurePose pose;
    pose.spineBend = 10;
    pose.spineTwist = 8 * Wave(p);
    // The arms move in opposition: when the left swings up to 75 degrees, the right is down at 25.
    pose.armL = {50 + 25 * Wave(2 * p), 15, 70};
    pose.armR = {50 - 25 * Wave(2 * p), 15, 70};
    pose.headNod = 8 * Wave(3 * p);
    return pose;
}

FigurePose TellOff(const ClipPoint& c) {
    float p = c.Cycles(1.f);
    FigurePose pose;
    pose.armR = {85 + 8 * Wave(2 * p), 5, 5};
    pose.armL = {-10, 35, 100};  // hand on the hip
    pose.headNod = -4 + 6 * Wave(2 * p);
    pose.spineBend = 5;
    return pose;
}

FigurePose Sit(const ClipPoint& c, bool breathe) {
    FigurePose pose;
    float p = c.Cycles(4);
    pose.lift.y = -0.245f;
    // Swing 90 levels the thighs and bend 90 lets the shins hang straight down again.
    pose.legL = pose.legR = {90, 4, 90};
    pose.armL = pose.armR = {35, 4, 50};
    if (breathe) {
        pose.spineBend = 2 * Wave(p);
        pose.headTurn = 8 * Wave(p * 0.5f);
        pose.headNod = 3 * Wave(p, 2);
    }
    return pose;
}

FigurePose Cheer(const ClipPoint& c) {
    float p = c.Cycles(0.7f);
    FigurePose pose;
    pose.armL = {160, 25 + 10 * Wave(p), 20};
    pose.armR = {160, 25 - 10 * Wave(p), 20};
    // Only the positive half of the wave lifts the body. During the other half jump is 0, so the
    // knees stay bent at 20 degrees, and they straighten as the jump peaks.
    float jump = std::max(0.f, Wave(p));
    pose.lift.y = 0.04f * jump;
    pose.legL.bend = pose.legR.bend = 20 * (1 - jump);
    pose.legL.swing = pose.legR.swing = 10 * (1 - jump);
    pose.headNod = -10;
    return pose;
}

FigurePose Cry(const ClipPoint& c) {
    float p = c.Cycles(1.4f);
    FigurePose pose;
    pose.headNod = 25 + 3 * Wave(3 * p);
    pose.spineBend = 15 + 2 * Wave(3 * p);
    // Negative spread brings the arms inward across the body.
    pose.armL = pose.armR = {60, -12, 130};  // hands to the face
    return pose;
}

FigurePose Hang(const ClipPoint& c) {
    FigurePose pose;
    pose.lift.y = 0.05f;
    pose.headTilt = 35;
    pose.headNod = 15;
    pose.armL = pose.armR = {0, 3, 4};
    pose.legL = pose.legR = {5, 1, 5};
    pose.bodyTurn.z = 3 * Wave(c.seconds / 3);
    return pose;
}

// Runs on seconds instead of Cycles because a fall happens once: q reaches 1 at 0.9 s and stays
// there, which keeps the body down for the rest of the clip.
FigurePose Fall(const ClipPoint& c, bool backward) {
    float q = SmoothStep(c.seconds / 0.9f);
    FigurePose pose;
    // The turn pivots about the soles and would leave the body's axis at ground level, so the lift
    // raises it as it tips over.
    pose.lift.y = 0.07f * q;
    if (backward) {
        pose.bodyTurn.x = -90 * q;
        pose.armL = pose.armR = {0, 40 * q, 10};
        pose.legL.spread = pose.legR.spread = 8 * q;
        pose.headNod = -10 * q;
    } else {
        pose.bodyTurn.z = 90 * q;
        pose.legL = pose.legR = {20 * q, 0, 30 * q};
        pose.armL = {30 * q, 20 * q, 30 * q};
        pose.armR = {60 * q, 10 * q, 20 * q};
        pose.headTilt = 20 * q;
    }
    return pose;
}

FigurePose ExecuteElectric(const ClipPoint& c) {
    float s = c.seconds;
    // The weights add up to 1, which keeps the result within -1..1. Each joint value passes its
    // own pair of frequencies so that they do not shake in unison.
    auto jitter = [s](float a, float b) { return std::sin(s * a) * 0.6f + std::sin(s * b) * 0.4f; };
    FigurePose pose;
    pose.armL = {20 + 15 * jitter(37, 53), 60 + 15 * jitter(41, 29), 20};
    pose.armR = {20 + 15 * jitter(43, 31), 60 + 15 * jitter(47, 23), 20};
    pose.legL.spread = 8 + 4 * jitter(39, 17);
    pose.legR.spread = 8 + 4 * jitter(33, 19);
    pose.headNod = 10 * jitter(51, 27);
    pose.headTilt = 8 * jitter(29, 61);
    pose.spineBend = 5 * jitter(45, 21);
    pose.lift.y = 0.01f * (1 + jitter(57, 37));
    return pose;
}

using PoseFunction = FigurePose (*)(const ClipPoint&);

struct Family {
    std::string_view name;
    PoseFunction pose;
};

// Names must be spelled as Normalize returns them: lower case, without separators. Find reaches
// die1 by its index, 11, so an entry added or moved ahead of it must be matched there.
constexpr std::array<Family, 14> kFamilies = {{
    {"idle", Idle},
    {"walk", [](const ClipPoint& c) { return Walk(c, 1.f, 22, 0.012f); }},
    {"happywalk", HappyWalk},
    {"talk", Talk},
    {"argue", Argue},
    {"telloff", TellOff},
    {"sit", [](const ClipPoint& c) { return Sit(c, false); }},
    {"sittingidle", [](const ClipPoint& c) { return Sit(c, true); }},
    {"cheer", Cheer},
    {"cry", Cry},
    {"hang", Hang},
    {"die1", [](const ClipPoint& c) { return Fall(c, true); }},
    {"die2", [](const ClipPoint& c) { return Fall(c, false); }},
    {"executeelectric", ExecuteElectric},
}};

std::string Normalize(std::string_view name) {
    std::string out;
    for (char ch : name) {
        if (ch == ' ' || ch == '_' || ch == '-') continue;
        // The cast matters because std::tolower is undefined for negative char values, which
        // non-ASCII bytes can be.
        out += char(std::tolower(static_cast<unsigned char>(ch)));
    }
    return out;
}

// A null pose marks an unknown name; ClipPose then falls back to Idle.
struct Match {
    PoseFunction pose = nullptr;
    int variant = 0;
};

// "Talk_03" becomes whole "talk03", family "talk" and variant 3. The whole name is tried first, so
// die1 and die2 reach their own entries before the digits are ignored.
Match Find(std::string_view clipName) {
    std::string whole = Normalize(clipName);
    std::string family;
    int variant = 0;
    for (char ch : whole) {
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            // The cap is applied at every digit, so a long run of digits cannot overflow the int.
            variant = std::min(variant * 10 + (ch - '0'), 1000);
        } else {
            family += ch;
        }
    }
    for (const Family& f : kFamilies)
        if (f.name == whole) return {f.pose, variant};
    // Plain "die" lands here too, since the table has no entry without a digit.
    if (family == "die") return {kFamilies[11].pose, variant};  // die3 and up fall like die1
    for (const Family& f : kFamilies)
        if (f.name == family) return {f.pose, variant};
    return {};
}

}  // namespace

FigurePose FigurePose::Lerp(const FigurePose& a, const FigurePose& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    auto limb = [&](const LimbPose& x, const LimbPose& y) {
        return LimbPose{mix(x.swing, y.swing), mix(x.spread, y.spread), mix(x.bend, y.bend)};
    };
    FigurePose out;
    // The engine:: qualifier is needed: inside this member, a plain Lerp finds FigurePose::Lerp
    // and hides the vector version.
    out.lift = engine::Lerp(a.lift, b.lift, t);
    out.bodyTurn = engine::Lerp(a.bodyTurn, b.bodyTurn, t);
    out.spineBend = mix(a.spineBend, b.spineBend);
    out.spineTwist = mix(a.spineTwist, b.spineTwist);
    out.spineSide = mix(a.spineSide, b.spineSide);
    out.headNod = mix(a.headNod, b.headNod);
    out.headTurn = mix(a.headTurn, b.headTurn);
    out.headTilt = mix(a.headTilt, b.headTilt);
    out.armL = limb(a.armL, b.armL);
    out.armR = limb(a.armR, b.armR);
    out.legL = limb(a.legL, b.legL);
    out.legR = limb(a.legR, b.legR);
    return out;
}

FigurePose ClipPose(std::string_view clipName, float normalized, float length) {
    Match m = Find(clipName);
    // The finite check comes first because std::clamp passes NaN through, and it would spread into
    // every angle.
    float n = std::isfinite(normalized) ? std::clamp(normalized, 0.f, 1.f) : 0.f;
    float len = std::isfinite(length) ? std::max(0.f, length) : 0.f;
    ClipPoint point{n, n * len, len, m.variant};
    return (m.pose ? m.pose : Idle)(point);
}

bool IsKnownClipPose(std::string_view clipName) {
    return Find(clipName).pose != nullptr;
}

// Only the mask is normalized. bodyPart is compared exactly, so it must be spelled as in the lists
// below, such as "armL".
bool MaskCovers(std::string_view maskPart, std::string_view bodyPart) {
    std::string mask = Normalize(maskPart);
    auto is = [&](std::initializer_list<std::string_view> parts) {
        for (std::string_view p : parts)
            if (p == bodyPart) return true;
        return false;
    };
    if (mask == "upper" || mask == "upperbody") return is({"spine", "head", "armL", "armR"});
    if (mask == "lower" || mask == "lowerbody" || mask == "legs") return is({"legL", "legR", "root"});
    if (mask == "head") return is({"head"});
    if (mask == "arms") return is({"armL", "armR"});
    if (mask == "leftarm" || mask == "arml") return is({"armL"});
    if (mask == "rightarm" || mask == "armr") return is({"armR"});
    return true;  // "body" and names we do not know move everything
}

}  // namespace engine
