// ColliderTaps: presses of the pointer on 3D colliders, seen through the main camera. A press
// the interface took never reaches the world. The object pressed gets OnMouseDown, then
// OnMouseDrag every frame the pointer stays held, then OnMouseUp on release, wherever the
// pointer is by then.
#pragma once

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {

class GameObject;
class Input;

class ColliderTaps {
public:
    // interfaceTookPointer: the event system consumed this press (see EventSystem::pointerOverUi).
    void Process(const Input& input, bool interfaceTookPointer);

    // Object of the collider a press at this canvas point would reach, or null.
    static GameObject* PickAt(Vec2 canvasPoint);
    GameObject* pressedObject() const;
    // A press and release on the object where it is, as a quick tap would give it.
    static void Tap(GameObject& target);

private:
    enum class Message { Down, Drag, Up };
    static void Send(GameObject& target, Message message);

    Handle<GameObject> pressed_;
};

}  // namespace engine
