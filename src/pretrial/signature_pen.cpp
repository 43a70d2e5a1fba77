/*
 * Handles the pen's two jobs during signing: switching off dashes that enter its trigger, and
 * following the pointer across the paper.
 */
#include "pretrial/signature_pen.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/time/clock.h"

namespace verdict {

void SignaturePen::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(kDashTag)) other.gameObject().SetActive(false);
}

void FollowMouseWithRaycast::Update() {
    engine::Transform& t = transform();
    // Starting from the present position makes the pen stay put when nothing is held or hit.
    desiredPos = t.position();
    auto* input = engine::Input::current;
    if (!mainCam) mainCam = engine::Camera::main();
    auto* camera = mainCam.get();
    if (input && camera && engine::Physics::current && input->pointerHeld()) {
        ray = camera->ScreenPointToRay(input->pointerPosition());
        hit = engine::Physics::current->Raycast(ray, engine::Physics::kInfinity, faceLayer);
        if (hit) {
            desiredPos = hit->point + t.forward().Normalized() * forwardDistance;
            if (lookAt && Center) t.LookAt(Center->position());
        }
    }
    if (instantFollow) {
        t.SetPosition(desiredPos);
    } else {
        // At speed 10 a 0.02 s frame covers 0.2 of the way. The clamp stops frames longer than 0.1
        // s from overshooting the target.
        const float share = std::clamp(followSpeed * engine::Time::deltaTime(), 0.f, 1.f);
        t.SetPosition(engine::Lerp(t.position(), desiredPos, share));
    }
}

}  // namespace verdict
