// Rigidbody: a simple body integrated by the physics each step: gravity, forces, linear drag,
// spin. No collision response (an optional floor plane in Physics keeps bodies above it).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

enum class ForceMode {
    Force,           // N, spread over the next step (divided by mass)
    Acceleration,    // m/s², spread over the next step (mass ignored)
    Impulse,         // N·s, at once (divided by mass)
    VelocityChange,  // m/s, at once (mass ignored)
};

class Rigidbody : public Component {
public:
    float mass = 1;             // kg, > 0
    Vec3 velocity{};            // m/s, world
    Vec3 angularVelocity{};     // rad/s about a world axis
    bool useGravity = true;     // g = 9.81 m/s² down
    bool isKinematic = false;   // moved only by its transform; forces are ignored
    float drag = 0;             // 1/s, linear velocity damping
    float angularDrag = 0.05f;  // 1/s

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Push away from `position`, strength falling off linearly to zero at `radius`. The direction
    // is taken from a centre `upwardsModifier` below the position, which lifts bodies up.
    void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // Advances one step of dt seconds (called by the physics).
    void Integrate(float dt, Vec3 gravity);

    std::string TypeName() const override { return "Rigidbody"; }

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    float SafeMass() const;
    Vec3 pendingAcceleration_{};  // m/s² from Force / Acceleration, cleared each step
};

}  // namespace engine
