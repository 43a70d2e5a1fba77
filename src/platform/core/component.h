// Component: behaviour attached to a game object, with the engine's lifecycle.
//
//   Awake      once, when its object is first active in the hierarchy (even if disabled)
//   OnEnable   every time it becomes active in the hierarchy and enabled
//   Start      once, before its first Update (in the frame after it was enabled)
//   Update / LateUpdate   every frame while active and enabled
//   OnDisable  when it stops being active and enabled (its routines stop here)
//   OnDestroy  when destroyed, if it was ever awoken
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/time/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// Which per-frame calls a component's class overrides: the frame passes walk only the
// components that have something to do in them.
struct ComponentHooks {
    bool update = true;
    bool lateUpdate = true;
};

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // True between OnEnable and OnDisable.
    bool isActiveAndEnabled() const { return enabledState_; }
    // Destroy was called on it (GetComponent no longer finds it), or its object is torn down.
    bool IsDestroying() const { return destroyRequested_ || destroying_; }

    // Short class name (no namespace), for the driver and the log.
    virtual std::string TypeName() const;

    template <class T>
    T* GetComponent() const;

    // Routines: started at once (runs up to its first wait), resumed by the scheduler,
    // stopped when this component is disabled or destroyed. Only an enabled component on an
    // active object that is not being destroyed can start one; otherwise a warning says why
    // and the handle is null.
    RoutineHandle StartCoroutine(Routine routine, std::string debugName = {});
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Messages from input and physics (called by those systems).
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnTriggerEnter(Collider& other) {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;  // the component's own flag
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable called, OnDisable not yet
    bool started_ = false;
    bool destroyRequested_ = false;  // Destroy(component) was called: hidden from queries
    bool destroying_ = false;        // its teardown has begun: no more callbacks
    // Slots in the world's lists (all components, those with an Update, those with a LateUpdate).
    static constexpr uint32_t kNoSlot = uint32_t(-1);
    std::array<uint32_t, 3> listSlots_{kNoSlot, kNoSlot, kNoSlot};
    // Made with the first routine: most components never start one.
    std::unique_ptr<std::vector<RoutineHandle>> routines_;
};

}  // namespace engine
