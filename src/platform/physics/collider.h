// Colliders: a box or a sphere in the local space of their object, placed by its world pose
// (position, rotation and scale). The layer comes from the game object.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/physics/geometry.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;  // reports contacts, takes no part in taps unless nothing else is hit

    // The rigid body this collider moves with: on its object or the nearest ancestor.
    Rigidbody* attachedRigidbody() const;
    int layer() const;

    virtual Bounds WorldBounds() const = 0;
    // ray.direction must be unit length.
    virtual std::optional<RayHitInfo> Raycast(const Ray& ray, float maxDistance) const = 0;
    virtual bool Overlaps(const Collider& other) const = 0;

protected:
    // Colliders are known to the physics while active and enabled.
    void OnEnable() final;
    void OnDisable() final;

    friend class BoxCollider;
    friend class SphereCollider;
    virtual bool OverlapsBox(const OrientedBox& box) const = 0;
    virtual bool OverlapsSphere(const Sphere& sphere) const = 0;
};

class BoxCollider : public Collider {
public:
    Vec3 center{};       // local units
    Vec3 size{1, 1, 1};  // local units

    OrientedBox WorldBox() const;
    Bounds WorldBounds() const override { return WorldBox().WorldBounds(); }
    std::optional<RayHitInfo> Raycast(const Ray& ray, float maxDistance) const override;
    bool Overlaps(const Collider& other) const override { return other.OverlapsBox(WorldBox()); }
    std::string TypeName() const override { return "BoxCollider"; }

protected:
    bool OverlapsBox(const OrientedBox& box) const override;
    bool OverlapsSphere(const Sphere& sphere) const override;
};

class SphereCollider : public Collider {
public:
    Vec3 center{};        // local units
    float radius = 0.5f;  // local units, scaled by the largest axis of the object's scale

    Sphere WorldSphere() const;
    Bounds WorldBounds() const override { return WorldSphere().WorldBounds(); }
    std::optional<RayHitInfo> Raycast(const Ray& ray, float maxDistance) const override;
    bool Overlaps(const Collider& other) const override { return other.OverlapsSphere(WorldSphere()); }
    std::string TypeName() const override { return "SphereCollider"; }

protected:
    bool OverlapsBox(const OrientedBox& box) const override;
    bool OverlapsSphere(const Sphere& sphere) const override;
};

}  // namespace engine
