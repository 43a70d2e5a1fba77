// Physics: colliders, ray casts with layer masks, trigger enter, simple rigid bodies.
//
// Each Step: integrate the rigid bodies (skipped while the game clock stands still), then find
// trigger pairs that started to overlap and send OnTriggerEnter to both sides.
#pragma once

#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/physics/collider_taps.h"
#include "platform/physics/geometry.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Handle<Collider> collider;
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;
    GameObject* gameObject() const;  // null once the collider is gone
};

enum class TriggerQuery { Collide, Ignore };

class Physics {
public:
    static inline Physics* current = nullptr;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Vec3 gravity{0, -9.81f, 0};   // m/s²
    std::optional<float> floorY;  // world height bodies do not fall through; none by default

    void Step(float deltaTime);

    // Nearest hit of active, enabled colliders on the mask's layers.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                      LayerMask mask = kAllLayers,
                                      TriggerQuery triggers = TriggerQuery::Collide) const;
    // Every hit, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                       LayerMask mask = kAllLayers,
                                       TriggerQuery triggers = TriggerQuery::Collide) const;

    // Taps on 3D colliders (the engine runs it right after the interface's event system).
    ColliderTaps& taps() { return taps_; }

    // Bookkeeping for colliders and bodies (called from their OnEnable / OnDisable).
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

private:
    using Pair = std::pair<ObjectId, ObjectId>;  // trigger contact, lower index first
    struct PairLess {
        bool operator()(const Pair& a, const Pair& b) const;
    };
    void Integrate(float dt);
    void FindTriggerContacts();
    static void SendTriggerEnter(Collider& self, Collider& other);

    std::vector<Handle<Collider>> colliders_;
    std::vector<Handle<Rigidbody>> bodies_;
    std::set<Pair, PairLess> touching_;  // trigger pairs overlapping at the last step
    ColliderTaps taps_;
};

}  // namespace engine
