// GameObject: a named node of the scene with a transform, a tag, a layer, an own active
// flag and an ordered list of components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/rect_transform.h"
#include "platform/core/transform.h"

namespace engine {

class World;

class GameObject : public Object {
public:
    ~GameObject() override;

    // Creates an active object in the running scene (under parent when given).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a RectTransform, for interface elements.
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform_.get()); }

    // Awake / OnEnable run at once when the object is active (also from inside its own lifecycle
    // calls). On an object being destroyed it is refused with a warning: the returned component
    // stays usable until the end of the frame, but none of its callbacks ever run.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), {OverridesUpdate<T>(), OverridesLateUpdate<T>()});
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_base_of_v<Transform, T>) {
            return dynamic_cast<T*>(transform_.get());
        } else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    // Depth-first, this object first. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_.get(); t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    // Every component, the transform first.
    std::vector<Component*> AllComponents() const;

    // Objects marked so (at the top of their hierarchy) are kept when a scene loads.
    void MarkSurvivesLoads();
    bool survivesLoads() const;
    // Destroyed by itself or with an ancestor, and not yet gone. Find skips it; AddComponent on it
    // is refused (the component stays inert and goes with it).
    bool IsDestroying() const { return destroying_; }
    // Its OnDisable / OnDestroy are running: its place in the hierarchy can no longer change.
    bool IsTearingDown() const { return tearingDown_; }
    // The engine is walking its components or children with lifecycle calls: moving a child into,
    // out of or within it is refused until the walk ends.
    bool IsBusy() const { return busy_ > 0 || tearingDown_; }

    // "/" + names from the top of the hierarchy down.
    std::string Path() const;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject(std::string name, bool rect);
    void Attach(std::unique_ptr<Component> component, ComponentHooks hooks);
    // A hook declared out of reach (private in T) counts as overridden.
    template <class T>
    static constexpr bool OverridesUpdate() {
        if constexpr (requires { &T::Update; })
            return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        else
            return true;
    }
    template <class T>
    static constexpr bool OverridesLateUpdate() {
        if constexpr (requires { &T::LateUpdate; })
            return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        else
            return true;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (Transform* child : transform_->children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool survivesLoads_ = false;     // meaningful on a top-level object
    bool destroying_ = false;        // marked: it goes at the end of the frame
    bool destroyRequested_ = false;  // Destroy was called on this object itself
    bool tearingDown_ = false;       // its destruction has begun
    int busy_ = 0;                   // lifecycle walks over its lists in progress
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    size_t worldIndex_ = 0;  // slot in the world's object list
    size_t rootIndex_ = 0;   // slot in the world's list of roots, while it is a root
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

// The object of child `index` of `parent`; null when either is missing.
inline GameObject* ChildObject(const GameObject* parent, size_t index) {
    if (!parent) return nullptr;
    Transform* t = parent->transform().GetChild(index);
    return t ? &t->gameObject() : nullptr;
}

// Shows or hides the object behind `object`; nothing happens once it is gone.
inline void SetActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* go = object.get()) go->SetActive(active);
}

// Deferred: the object (with its children) or component goes at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
inline void Destroy(GameObject& object) {
    Destroy(&object);
}

}  // namespace engine
