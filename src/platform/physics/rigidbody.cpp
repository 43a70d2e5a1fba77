/*
 * Turns forces into motion for one body. Forces either change velocity at once or collect in
 * pendingAcceleration_ until the next Integrate, which applies them with gravity and drag and then
 * moves the transform. Enabling and disabling enter and remove the body from the current Physics,
 * which drives Integrate.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"

namespace engine {

namespace {
bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

void Rigidbody::OnEnable() {
    if (Physics::current) Physics::current->Register(*this);
}

void Rigidbody::OnDisable() {
    if (Physics::current) Physics::current->Unregister(*this);
}

float Rigidbody::SafeMass() const {
    // Zero, negative, NaN and infinite masses all fall back to 1, so the divisions by mass stay
    // finite.
    if (mass > 0 && std::isfinite(mass)) return mass;
    Log::Warn("Rigidbody on {}: mass {} is not positive, using 1", gameObject().Path(), mass);
    return 1;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!IsFinite(force)) {
        Log::Warn("Rigidbody on {}: non-finite force ignored", gameObject().Path());
        return;
    }
    if (isKinematic) return;
    // With mass 2, a Force of 10 adds 5 m/s² to the next step, or 0.1 m/s over 0.02 s; an Impulse
    // of 10 adds 5 m/s immediately.
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration_ += force / SafeMass();
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity += force / SafeMass();
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!(radius > 0) || !std::isfinite(force) || !IsFinite(position) || !std::isfinite(upwardsModifier)) {
        Log::Warn("Rigidbody on {}: explosion with radius {} and force {} ignored", gameObject().Path(),
                  radius, force);
        return;
    }
    Vec3 body = transform().position();
    float distance = Distance(body, position);
    if (distance > radius) return;
    Vec3 direction = (body - (position - Vec3::Up() * upwardsModifier)).Normalized();
    if (direction.SqrLength() == 0) direction = Vec3::Up();  // body at the very centre
    // Falloff uses the distance to the real centre, not the lowered one: force 100 at distance 1
    // of radius 4 gives 75.
    AddForce(direction * (force * (1 - distance / radius)), mode);
}

void Rigidbody::Integrate(float dt, Vec3 gravity) {
    Vec3 acceleration = pendingAcceleration_;
    // Cleared before the kinematic check, so forces gathered earlier do not fire when the body
    // stops being kinematic.
    pendingAcceleration_ = {};
    if (isKinematic) return;
    if (useGravity) acceleration += gravity;
    velocity += acceleration * dt;
    // Dividing slows the body without ever reversing it, however large the step: drag 1 over 0.5 s
    // keeps 1 / 1.5 of the speed.
    velocity *= 1 / (1 + std::max(drag, 0.f) * dt);
    angularVelocity *= 1 / (1 + std::max(angularDrag, 0.f) * dt);

    Transform& t = transform();
    t.SetPosition(t.position() + velocity * dt);
    float spin = angularVelocity.Length();
    // Nearly zero spin has no usable axis. The turn is multiplied on the left because the axis is
    // in world space.
    if (spin > 1e-6f)
        t.SetRotation((Quat::AngleAxis(spin * dt * kRad2Deg, angularVelocity) * t.rotation()).Normalized());
}

}  // namespace engine
