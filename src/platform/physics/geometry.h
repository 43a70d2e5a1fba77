// Rays, boxes and spheres in world space, and the tests between them that ray casts and
// trigger contacts need. Layer masks live here too since queries everywhere take them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/core/math.h"

namespace engine {

using LayerMask = uint32_t;  // bit (1 << layer) per layer
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << layer : 0;
}
// Layers outside 0..31 are only reached by kAllLayers.
constexpr bool InLayerMask(int layer, LayerMask mask) {
    return mask == kAllLayers || (LayerBit(layer) & mask);
}

struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Axis-aligned box.
struct Bounds {
    Vec3 center{};
    Vec3 size{};
    Vec3 min() const { return center - size * 0.5f; }
    Vec3 max() const { return center + size * 0.5f; }
    static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
    void Encapsulate(const Bounds& other);
    bool Intersects(const Bounds& other) const;
};

// A box turned by a rotation: the local axis-aligned box of a collider or renderer placed by
// a world pose.
struct OrientedBox {
    Vec3 center{};
    Quat rotation{};
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // along the rotated axes, never negative
    std::array<Vec3, 3> Axes() const {
        return {rotation * Vec3::Right(), rotation * Vec3::Up(), rotation * Vec3::Forward()};
    }
    std::array<Vec3, 8> Corners() const;
    Bounds WorldBounds() const;
};

struct Sphere {
    Vec3 center{};
    float radius = 0.5f;
    Bounds WorldBounds() const { return {center, Vec3::One() * (2 * radius)}; }
};

struct RayHitInfo {
    float distance;  // along the ray from its origin
    Vec3 normal;     // outward surface normal at the hit
};

// Rays that start inside a shape do not hit it (as in the usual engines), so a ray from inside
// a trigger volume still finds what lies beyond.
std::optional<RayHitInfo> IntersectRay(const Ray& ray, const OrientedBox& box, float maxDistance);
std::optional<RayHitInfo> IntersectRay(const Ray& ray, const Sphere& sphere, float maxDistance);

// Touching counts as overlapping.
bool Overlaps(const OrientedBox& a, const OrientedBox& b);
bool Overlaps(const OrientedBox& box, const Sphere& sphere);
bool Overlaps(const Sphere& a, const Sphere& b);

}  // namespace engine
