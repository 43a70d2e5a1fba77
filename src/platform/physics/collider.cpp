/*
 * Places box and sphere colliders in the world and answers ray and overlap tests on them. The
 * world shape is computed from the transform at each call, so it follows the object without any
 * cached state. Enabling and disabling a collider adds it to and removes it from the current
 * Physics.
 */
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {
Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

int Collider::layer() const {
    return gameObject().layer();
}

void Collider::OnEnable() {
    if (Physics::current) Physics::current->Register(*this);
}

void Collider::OnDisable() {
    if (Physics::current) Physics::current->Unregister(*this);
}

// --- box ---

OrientedBox BoxCollider::WorldBox() const {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    // Half extents, kept positive under mirroring: a size of 2 on an axis scaled by -3 gives 3.
    return {t.TransformPoint(center), t.rotation().Normalized(), Abs(Scale(size, scale)) * 0.5f};
}

std::optional<RayHitInfo> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    return IntersectRay(ray, WorldBox(), maxDistance);
}

// Second half of a double dispatch: the other collider's Overlaps passes its own world shape here.
bool BoxCollider::OverlapsBox(const OrientedBox& box) const {
    return engine::Overlaps(WorldBox(), box);
}
bool BoxCollider::OverlapsSphere(const Sphere& sphere) const {
    return engine::Overlaps(WorldBox(), sphere);
}

// --- sphere ---

Sphere SphereCollider::WorldSphere() const {
    const Transform& t = transform();
    Vec3 s = Abs(t.lossyScale());
    // A radius of 0.5 under scale (1, -4, 2) becomes 2, as a sphere cannot stretch per axis.
    return {t.TransformPoint(center), std::fabs(radius) * std::max({s.x, s.y, s.z})};
}

std::optional<RayHitInfo> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
    return IntersectRay(ray, WorldSphere(), maxDistance);
}

bool SphereCollider::OverlapsBox(const OrientedBox& box) const {
    return engine::Overlaps(box, WorldSphere());
}
bool SphereCollider::OverlapsSphere(const Sphere& sphere) const {
    return engine::Overlaps(WorldSphere(), sphere);
}

}  // namespace engine
