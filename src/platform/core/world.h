// World: owns every game object, runs the component lifecycle and the deferred destroy.
//
// Sections: creation and destruction · activation · build scopes · frame phases · queries
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current;
    static World& Get() { return *current; }

    // --- creation and destruction ---
    GameObject* CreateObject(std::string name, Transform* parent, bool rect);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys at the end of the frame everything that does not survive scene loads.
    void DestroySceneObjectsNow();

    // --- activation (called by GameObject and Component when flags or parents change) ---
    void RefreshSubtree(GameObject& object);
    void RefreshComponent(Component& component);

    // --- build scopes: while one is open, Awake / OnEnable wait until the outermost scope
    // closes, so a builder can create and wire a whole hierarchy first. ---
    class BuildScope {
    public:
        explicit BuildScope(World& w) : world_(w) { ++world_.buildDepth_; }
        ~BuildScope() {
            if (--world_.buildDepth_ == 0) world_.FlushPendingActivation();
        }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };
    bool building() const { return buildDepth_ > 0; }

    // --- frame phases (called by the engine's frame loop in this order) ---
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();

    // --- queries ---
    // Top-level objects in order (a removal leaves a hole that the next read closes).
    const std::vector<GameObject*>& roots() const {
        if (rootHoles_) CompactRoots();
        return roots_;
    }
    // Active object by name, or by "/"-separated path from a top-level object.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> AllObjects() const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : lists_[kAll].items)
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->IsDestroying() && (includeInactive || c->gameObject().activeInHierarchy()))
                out.push_back(t);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : lists_[kAll].items)
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->IsDestroying() && (includeInactive || c->gameObject().activeInHierarchy()))
                return t;
        return nullptr;
    }
    size_t objectCount() const { return objects_.size(); }
    ObjectRegistry& registry() { return registry_; }

    // Called for an exception that escaped a component callback: logged, never rethrown.
    static void ReportCallbackError(const Component& c, const char* callback, const std::exception* e);

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    void AddToLists(Component& c, ComponentHooks hooks);
    void RemoveFromLists(Component& c);
    // Sets the object's mark and the registry's copy of it.
    void MarkGoing(GameObject& object, bool going);
    void MarkGoing(Component& component);
    void MarkDestroying(GameObject& object);
    void MarkTearingDown(GameObject& object);
    // After a re-parent: marked exactly when destroyed itself or under a destroyed object.
    void Remark(GameObject& object, bool underDestroyed);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void DisableSubtree(GameObject& object);
    void DestroyCallbacks(GameObject& object);
    void DeleteSubtree(GameObject& object);
    void Reroot(GameObject& object, bool isRoot);
    void CompactRoots() const;
    // Ids of the top-level objects, for teardown walks that destroy them as they go.
    std::vector<ObjectId> RootIds() const;
    void FlushPendingActivation();
    template <class F>
    void Call(Component& c, const char* what, F&& f);

    ObjectRegistry registry_;
    ObjectRegistry* previousRegistry_ = nullptr;
    World* previousWorld_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Removing a root nulls its entry, so tearing down many roots stays linear.
    mutable std::vector<GameObject*> roots_;
    mutable size_t rootHoles_ = 0;
    // Components in creation order: all of them (Start, queries), those whose class has an Update,
    // those whose class has a LateUpdate. Removed ones leave nulls until the next compaction.
    struct ComponentList {
        std::vector<Component*> items;
        bool holes = false;
    };
    enum ListKind : size_t { kAll, kUpdaters, kLateUpdaters, kListKinds };
    std::array<ComponentList, kListKinds> lists_;
    // Enabled since the last Start pass began and not yet started: without any, the pass is skipped.
    size_t startsPending_ = 0;
    std::vector<ObjectId> destroyQueue_;
    std::vector<ObjectId> pendingActivation_;
    int buildDepth_ = 0;
};

}  // namespace engine
