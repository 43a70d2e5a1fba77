// The pen of the signature: its trigger erases every dash it touches, and its follower keeps it
// under the finger on the paper.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace verdict {

// Erases (deactivates) the dashes of the outline that enter the pen's trigger.
class SignaturePen : public engine::Component {
public:
    static constexpr const char* kDashTag = "Dash";
    void OnTriggerEnter(engine::Collider& other) override;
};

// Moves its object to the point under the pointer on the surfaces of faceLayer, a little off the
// surface along the object's forward axis, either at once or smoothly.
class FollowMouseWithRaycast : public engine::Component {
public:
    engine::Handle<engine::Camera> mainCam;  // the scene's main camera when left empty
    engine::LayerMask faceLayer = engine::kAllLayers;
    float followSpeed = 10;                    // 1/s: share of the remaining way covered per second
    float forwardDistance = 0;                 // world units off the surface, along the forward axis
    engine::Handle<engine::Transform> Center;  // faced when lookAt is set
    bool lookAt = false;
    bool instantFollow = false;

    // --- run-time state ---
    engine::Vec3 desiredPos{};
    engine::Ray ray{};
    std::optional<engine::RaycastHit> hit;

protected:
    void Update() override;
};

}  // namespace verdict
