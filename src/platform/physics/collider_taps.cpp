/*
 * Sends mouse messages to the object whose collider was pressed. Process picks a target in the
 * frame of a press and keeps it in pressed_, so drags and the release go to that object wherever
 * the pointer moves. Tap sends a press and a release directly, without a pointer or pressed_.
 */
#include "platform/physics/collider_taps.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace engine {

GameObject* ColliderTaps::PickAt(Vec2 canvasPoint) {
    Camera* camera = Camera::main();
    if (!camera || !Physics::current) return nullptr;
    auto hits = Physics::current->RaycastAll(camera->ScreenPointToRay(canvasPoint));
    // Solid colliders win; a trigger is pressed only when nothing solid lies on the ray.
    for (const RaycastHit& hit : hits)
        if (!hit.collider->isTrigger) return hit.gameObject();
    return hits.empty() ? nullptr : hits.front().gameObject();
}

void ColliderTaps::Process(const Input& input, bool interfaceTookPointer) {
    if (input.pointerDown()) {
        // A press taken by the interface clears the target, so the drags and release that follow
        // it reach no collider.
        pressed_ = interfaceTookPointer ? nullptr : PickAt(input.pointerPosition());
        if (GameObject* target = pressed_.get()) Send(*target, Message::Down);
        return;
    }
    GameObject* target = pressed_.get();
    if (!target) return;
    // A target that is inactive or being destroyed hears nothing, but stays in pressed_ until the
    // release and gets drags again if it is reactivated.
    bool listening = target->activeInHierarchy() && !target->IsDestroying();
    if (input.pointerHeld()) {
        if (listening) Send(*target, Message::Drag);
    } else {
        // Cleared before sending, so pressedObject() is already null inside OnMouseUp.
        pressed_ = nullptr;
        if (listening) Send(*target, Message::Up);
    }
}

void ColliderTaps::Send(GameObject& target, Message message) {
    // Indexed by the value of Message, so the order here must follow that enum.
    static constexpr const char* kNames[] = {"OnMouseDown", "OnMouseDrag", "OnMouseUp"};
    // Every component hears it, disabled ones too, as in the usual engines.
    for (Component* component : target.AllComponents()) {
        // Caught per component, so one that throws does not keep the message from the others.
        try {
            switch (message) {
                case Message::Down:
                    component->OnMouseDown();
                    break;
                case Message::Drag:
                    component->OnMouseDrag();
                    break;
                case Message::Up:
                    component->OnMouseUp();
                    break;
            }
        } catch (const std::exception& e) {
            World::ReportCallbackError(*component, kNames[int(message)], &e);
        } catch (...) {
            World::ReportCallbackError(*component, kNames[int(message)], nullptr);
        }
    }
}

void ColliderTaps::Tap(GameObject& target) {
    // OnMouseDown may destroy the target, so it is looked up again through the handle before the
    // release is sent.
    Handle<GameObject> alive(&target);
    Send(target, Message::Down);
    if (GameObject* still = alive.get(); still && still->activeInHierarchy() && !still->IsDestroying())
        Send(*still, Message::Up);
}

GameObject* ColliderTaps::pressedObject() const {
    return pressed_.get();
}

}  // namespace engine
