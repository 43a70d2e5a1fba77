/*
 * Answers where a ray first meets a box or sphere, and whether two shapes overlap, with functions
 * that share no state. The ray and sphere tests against a box move into the box's own frame, where
 * it is axis-aligned; box against box compares projections on world-space axes instead. Hit
 * distances are true lengths only because the ray direction has unit length, which turning it into
 * a box's frame preserves.
 */
#include "platform/physics/geometry.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace engine {

namespace {
// Direction components smaller than this count as parallel to a slab, which avoids dividing by
// almost zero.
constexpr float kParallel = 1e-8f;

Vec3 Min(Vec3 a, Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vec3 Max(Vec3 a, Vec3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
float Get(Vec3 v, size_t i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}
}  // namespace

// Grows to hold both boxes. A default Bounds is a point at the origin, so growing from one keeps
// the origin inside.
void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(Min(min(), other.min()), Max(max(), other.max()));
}

bool Bounds::Intersects(const Bounds& o) const {
    Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
}

// The three low bits of i pick the sign per axis: i = 5 (binary 101) gives +x, -y, +z.
std::array<Vec3, 8> OrientedBox::Corners() const {
    std::array<Vec3, 8> out;
    for (size_t i = 0; i < 8; ++i) {
        Vec3 local{(i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                   (i & 4) ? halfExtents.z : -halfExtents.z};
        out[i] = center + rotation * local;
    }
    return out;
}

Bounds OrientedBox::WorldBounds() const {
    auto axes = Axes();
    // Half size of the enclosing box: each rotated axis contributes its absolute components.
    Vec3 half{};
    // Half extents of 1 turned 45 degrees about Y give 0.707 + 0.707 = 1.414 along x. The result
    // is doubled below because Bounds stores full size.
    for (size_t i = 0; i < 3; ++i) {
        float h = Get(halfExtents, i);
        half += Vec3{std::fabs(axes[i].x), std::fabs(axes[i].y), std::fabs(axes[i].z)} * h;
    }
    return {center, half * 2.f};
}

std::optional<RayHitInfo> IntersectRay(const Ray& ray, const OrientedBox& box, float maxDistance) {
    // Slab test in the box's own frame.
    Quat inv = box.rotation.Inverse();
    Vec3 o = inv * (ray.origin - box.center);
    Vec3 d = inv * ray.direction;
    float tNear = -std::numeric_limits<float>::infinity(), tFar = std::numeric_limits<float>::infinity();
    constexpr size_t kNoAxis = 3;
    size_t nearAxis = kNoAxis;
    float nearSign = 0;
    for (size_t i = 0; i < 3; ++i) {
        float oi = Get(o, i), di = Get(d, i), h = Get(box.halfExtents, i);
        if (std::fabs(di) < kParallel) {
            if (oi < -h || oi > h) return std::nullopt;
            continue;
        }
        // From z = -5 heading along +z at a half extent of 1: t1 = 4, t2 = 6, so the hit is at 4
        // with normal -z.
        float t1 = (-h - oi) / di, t2 = (h - oi) / di;
        float sign = -1;  // entering through the -h face
        // A negative direction component meets the +h face first, so the entry distance and the
        // normal's sign both flip.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        // The ray has left one slab before entering another, so it misses.
        if (tNear > tFar) return std::nullopt;
    }
    // A negative entry means the start is inside or the box lies behind. A start exactly on the
    // facing side still hits, at distance 0.
    if (nearAxis == kNoAxis || tNear < 0 || tNear > maxDistance) return std::nullopt;
    Vec3 localNormal{nearAxis == 0 ? nearSign : 0, nearAxis == 1 ? nearSign : 0,
                     nearAxis == 2 ? nearSign : 0};
    return RayHitInfo{tNear, box.rotation * localNormal};
}

std::optional<RayHitInfo> IntersectRay(const Ray& ray, const Sphere& sphere, float maxDistance) {
    // Solves t² + 2bt + c = 0, which needs a unit direction. Five units from the centre of a
    // radius 1 sphere, heading at it: b = -5, c = 24, disc = 1, t = 4.
    Vec3 oc = ray.origin - sphere.center;
    float b = Dot(oc, ray.direction);
    float c = oc.SqrLength() - sphere.radius * sphere.radius;
    if (c < 0) return std::nullopt;  // starts inside
    float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return std::nullopt;
    Vec3 normal = (ray.GetPoint(t) - sphere.center).Normalized();
    return RayHitInfo{t, normal};
}

bool Overlaps(const OrientedBox& a, const OrientedBox& b) {
    // Separating axis test: 3 face axes of each box and the 9 edge cross products.
    auto A = a.Axes(), B = b.Axes();
    Vec3 t = b.center - a.center;
    auto separated = [&](Vec3 axis) {
        if (axis.SqrLength() < 1e-10f) return false;  // parallel edges: covered by the face axes
        float ra = 0, rb = 0;
        for (size_t i = 0; i < 3; ++i) {
            ra += Get(a.halfExtents, i) * std::fabs(Dot(A[i], axis));
            rb += Get(b.halfExtents, i) * std::fabs(Dot(B[i], axis));
        }
        // The axis may not have unit length, but both sides scale with it, so no normalizing is
        // needed. The small margin keeps touching boxes overlapping despite rounding.
        return std::fabs(Dot(t, axis)) > ra + rb + 1e-5f * axis.Length();
    };
    for (size_t i = 0; i < 3; ++i)
        if (separated(A[i]) || separated(B[i])) return false;
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            if (separated(Cross(A[i], B[j]))) return false;
    return true;
}

bool Overlaps(const OrientedBox& box, const Sphere& sphere) {
    Vec3 local = box.rotation.Inverse() * (sphere.center - box.center);
    Vec3 h = box.halfExtents;
    // Nearest point of the box to the sphere's centre, or the centre itself when inside. The clamp
    // requires non-negative half extents.
    Vec3 closest{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                 std::clamp(local.z, -h.z, h.z)};
    return (local - closest).SqrLength() <= sphere.radius * sphere.radius;
}

bool Overlaps(const Sphere& a, const Sphere& b) {
    float r = a.radius + b.radius;
    return (a.center - b.center).SqrLength() <= r * r;
}

}  // namespace engine
