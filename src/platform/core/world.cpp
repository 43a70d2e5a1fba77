/*
 * Owns the objects, calls their components through their life and runs the frame passes. Destroy
 * only marks and queues; FlushDestroyed later tears down in DestroyNow. Activation goes through
 * RefreshComponent, which waits while a hierarchy is being built. Callbacks may create or destroy
 * things at nearly any point, so walks either copy ids and resolve each one before use, or go by
 * index over lists whose removed entries become null until a later compaction.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/time/scheduler.h"

namespace engine {

World* World::current = nullptr;

World::World() {
    // Worlds nest: the destructor puts these back, so worlds must be destroyed in reverse order of
    // creation.
    previousWorld_ = current;
    previousRegistry_ = ObjectRegistry::current;
    current = this;
    ObjectRegistry::current = &registry_;
}

World::~World() {
    // Tear down like a scene unload so OnDisable / OnDestroy run for everything.
    for (ObjectId id : RootIds())
        if (auto* r = static_cast<GameObject*>(registry_.Resolve(id))) DestroyNow(*r);
    destroyQueue_.clear();
    // Done while current still points here, so that destructors find this world and its registry.
    objects_.clear();
    current = previousWorld_;
    ObjectRegistry::current = previousRegistry_;
}

// The pointer e is null when something other than a std::exception was thrown.
void World::ReportCallbackError(const Component& c, const char* callback, const std::exception* e) {
    Log::Error("{} of {} on '{}' threw: {}", callback, c.TypeName(), c.gameObject().Path(),
               e ? e->what() : "unknown exception");
}

namespace {

// A snapshot to walk while callbacks change the list; an id whose component has gone no longer
// resolves and is skipped.
std::vector<ObjectId> ComponentIds(const std::vector<std::unique_ptr<Component>>& list) {
    std::vector<ObjectId> ids;
    ids.reserve(list.size());
    for (auto& c : list) ids.push_back(c->id());
    return ids;
}

// Ids of the game objects, not of their transforms: callers cast the resolved object straight to
// GameObject.
std::vector<ObjectId> ChildIds(const std::vector<Transform*>& children) {
    std::vector<ObjectId> ids;
    ids.reserve(children.size());
    for (Transform* k : children) ids.push_back(k->gameObject().id());
    return ids;
}

// Counts a walk over an object's lists, so that changes to them are refused meanwhile.
struct BusyWalk {
    // A count rather than a flag, so the end of a nested walk does not release the outer one. The
    // object must outlive the walk.
    int& busy;
    explicit BusyWalk(int& b) : busy(b) { ++busy; }
    ~BusyWalk() { --busy; }
    BusyWalk(const BusyWalk&) = delete;
    BusyWalk& operator=(const BusyWalk&) = delete;
};

}  // namespace

// Keeps a throwing callback from stopping the pass around it. Callers set their state flags before
// the call, so a callback that throws is not tried again.
template <class F>
void World::Call(Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ReportCallbackError(c, what, &e);
    } catch (...) {
        ReportCallbackError(c, what, nullptr);
    }
}

// --- creation and destruction ---

GameObject* World::CreateObject(std::string name, Transform* parent, bool rect) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), rect));
    GameObject* go = owned.get();
    registry_.Register(*go);
    // The transform is held apart from components_, so it gets its id here.
    registry_.Register(*go->transform_);
    // The object's place in objects_, which lets DeleteSubtree remove it without a search.
    go->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        // Linked directly instead of through SetParent, so a callback can create children even
        // while the parent is busy. Walks in progress go over copied ids and do not see the new
        // child.
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_.get());
        GameObject& above = parent->gameObject();
        if (above.destroying_) {
            // It goes with its parent; its components stay inert (AddComponent is refused).
            Log::Warn("'{}' was created under '{}', which is being destroyed; it goes with it", go->name(),
                      above.Path());
            MarkGoing(*go, true);
            // Under a parent in teardown, this keeps the new object from being moved out.
            go->tearingDown_ = above.tearingDown_;
        }
    } else {
        Reroot(*go, true);
    }
    return go;
}

void World::MarkDestroying(GameObject& go) {
    // The whole subtree is marked so that Find and GetComponent skip it until the flush.
    MarkGoing(go, true);
    // No callback runs while marking, so the children can be walked in place.
    for (Transform* c : go.transform_->children_) MarkDestroying(c->gameObject());
}

// The object's flag and the registry's table must change together, since Staying reads only the
// table.
void World::MarkGoing(GameObject& go, bool going) {
    go.destroying_ = going;
    registry_.SetGoing(go.id(), going);
}

void World::MarkGoing(Component& c) {
    c.destroying_ = true;
    registry_.SetGoing(c.id(), true);
}

void World::Destroy(GameObject* object) {
    // Tests the object's own request, not destroying_, which an ancestor's destruction sets as
    // well.
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    if (object->destroying_) {
        // Already going with an ancestor; queued too in case it is moved out of that one.
        destroyQueue_.push_back(object->id());
        return;
    }
    MarkDestroying(*object);
    destroyQueue_.push_back(object->id());
}

void World::Destroy(Component* component) {
    if (!component || component->IsDestroying()) return;
    if (auto* t = dynamic_cast<Transform*>(component)) {
        Destroy(&t->gameObject());  // a transform goes with its object
        return;
    }
    component->destroyRequested_ = true;  // GetComponent no longer finds it
    // The component's destroying_ flag stays unset until teardown. The frame passes test that
    // flag, so an enabled component can still get its Update before the flush.
    registry_.SetGoing(component->id(), true);
    destroyQueue_.push_back(component->id());
}

// Recomputes marks from the top down. If B is moved out of a destroyed parent and its child C was
// destroyed itself, B is cleared while C and everything below it stay marked.
void World::Remark(GameObject& go, bool underDestroyed) {
    MarkGoing(go, underDestroyed || go.destroyRequested_);
    for (Transform* k : go.transform_->children_) Remark(k->gameObject(), go.destroying_);
}

// Flags the whole subtree before its first callback, so that no callback can move or wake an
// object deeper down.
void World::MarkTearingDown(GameObject& go) {
    MarkGoing(go, true);
    go.tearingDown_ = true;
    for (Transform* k : go.transform_->children_) MarkTearingDown(k->gameObject());
}

void World::FlushDestroyed() {
    // Teardown callbacks may destroy more, which the next round handles. The limit stops callbacks
    // that keep queueing new work; what is left stays queued for the next flush.
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : queue) {
            // An object queued along with its ancestor may already have been deleted with it.
            Object* o = registry_.Resolve(id);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(*c);
            }
        }
    }
    for (size_t kind = 0; kind < kListKinds; ++kind) {
        ComponentList& list = lists_[kind];
        if (!list.holes) continue;
        // Holes are closed here and not on removal, which would shift entries under a running
        // pass. The slots must be renumbered because RemoveFromLists finds a component by its
        // slot.
        std::erase(list.items, nullptr);
        for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->listSlots_[kind] = uint32_t(i);
        list.holes = false;
    }
}

// Only the flag of the root counts; children share its fate.
void World::DestroySceneObjectsNow() {
    for (ObjectId id : RootIds())
        if (auto* r = static_cast<GameObject*>(registry_.Resolve(id)); r && !r->survivesLoads_)
            DestroyNow(*r);
}

// The teardown walks go over copies of the ids: a callback may add components or children
// (they stay inert and go with the rest) without invalidating the walk.
void World::DisableSubtree(GameObject& go) {
    for (ObjectId id : ComponentIds(go.components_)) {
        auto* c = static_cast<Component*>(registry_.Resolve(id));
        if (!c || !c->enabledState_) continue;
        // Cleared before the callback, so that a refresh triggered from inside it does not call
        // OnDisable again.
        c->enabledState_ = false;
        c->StopAllCoroutines();
        Call(*c, "OnDisable", [&] { c->OnDisable(); });
    }
    for (ObjectId id : ChildIds(go.transform_->children_))
        if (auto* k = static_cast<GameObject*>(registry_.Resolve(id))) DisableSubtree(*k);
}

void World::DestroyCallbacks(GameObject& go) {
    for (ObjectId id : ComponentIds(go.components_)) {
        auto* c = static_cast<Component*>(registry_.Resolve(id));
        if (!c) continue;
        MarkGoing(*c);
        // A component that never had Awake gets no OnDestroy either.
        if (c->awoken_) Call(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    for (ObjectId id : ChildIds(go.transform_->children_))
        if (auto* k = static_cast<GameObject*>(registry_.Resolve(id))) DestroyCallbacks(*k);
}

void World::DeleteSubtree(GameObject& go) {
    // Index and pop loops: stopping a routine destroys its frame, whose locals may still add
    // components or children here.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        MarkGoing(*c);
        // The lists hold plain pointers, so the component must leave them before it is deleted.
        RemoveFromLists(*c);
        if (Scheduler::current) Scheduler::current->StopAllOwnedBy(*c);
    }
    auto& kids = go.transform_->children_;
    while (!kids.empty()) {
        Transform* k = kids.back();
        // Unlinked before the recursion, so the list never holds a deleted child and the loop also
        // picks up children added meanwhile.
        kids.pop_back();
        k->parent_ = nullptr;
        DeleteSubtree(k->gameObject());
    }
    // Components are deleted while their object still exists, so their destructors can reach it.
    go.components_.clear();
    // Read only now, because deleting the children may have moved this object within objects_.
    size_t index = go.worldIndex_;
    if (index < objects_.size() && objects_[index].get() == &go) {
        // Fills the gap with the last object: removing A from A, B, C leaves C, B, and C takes
        // index 0.
        std::swap(objects_[index], objects_.back());
        objects_[index]->worldIndex_ = index;
        objects_.pop_back();  // deletes go
    }
}

// Three passes over the subtree: every OnDisable comes before the first OnDestroy, and deletion
// starts only after both. Callbacks can therefore still reach the other objects being destroyed.
void World::DestroyNow(GameObject& go) {
    MarkTearingDown(go);
    DisableSubtree(go);
    DestroyCallbacks(go);
    if (!registry_.Resolve(go.id())) return;
    // Unhooked from its parent or from the roots first, so that neither keeps a pointer to the
    // deleted object.
    if (Transform* p = go.transform_->parent_) {
        std::erase(p->children_, go.transform_.get());
        go.transform_->parent_ = nullptr;
    } else {
        Reroot(go, false);
    }
    DeleteSubtree(go);
}

void World::DestroyComponentNow(Component& c) {
    GameObject& go = *c.owner_;
    if (c.enabledState_) {
        c.enabledState_ = false;
        c.StopAllCoroutines();
        Call(c, "OnDisable", [&] { c.OnDisable(); });
    }
    MarkGoing(c);
    if (c.awoken_) Call(c, "OnDestroy", [&] { c.OnDestroy(); });
    RemoveFromLists(c);
    if (Scheduler::current) Scheduler::current->StopAllOwnedBy(c);
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    // This deletes c, so nothing may use it afterwards.
    if (it != go.components_.end()) go.components_.erase(it);
}

// --- activation ---

void World::RefreshComponent(Component& c) {
    if (building()) {
        // Kept as an id, since the component may be gone before the build ends.
        pendingActivation_.push_back(c.id());
        return;
    }
    if (!c.owner_) return;
    // A component marked for destruction is never woken or enabled, but may still be disabled;
    // nothing of an object in teardown starts again.
    const bool doomed = c.IsDestroying() || c.owner_->tearingDown_;
    if (!doomed && c.owner_->activeInHierarchy() && !c.awoken_) {
        c.awoken_ = true;
        Call(c, "Awake", [&] { c.Awake(); });
    }
    // Worked out after Awake, which may have disabled or destroyed the component or switched its
    // object off.
    bool want = !doomed && !c.IsDestroying() && c.enabled_ && c.owner_->activeInHierarchy();
    if (want && !c.enabledState_) {
        c.enabledState_ = true;
        // RunStarts returns at once while this is zero, so each enabling before the first Start
        // must be counted.
        if (!c.started_) ++startsPending_;
        Call(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!want && c.enabledState_) {
        c.enabledState_ = false;
        c.StopAllCoroutines();
        Call(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void World::RefreshSubtree(GameObject& go) {
    // While this counts, ListRefusal turns down changes of parent or order among the children.
    BusyWalk walk(go.busy_);
    for (ObjectId id : ComponentIds(go.components_))
        if (auto* c = static_cast<Component*>(registry_.Resolve(id))) RefreshComponent(*c);
    for (ObjectId id : ChildIds(go.transform_->children_)) {
        auto* k = static_cast<GameObject*>(registry_.Resolve(id));
        // A child that is off by itself was inactive before and stays so.
        if (k && k->activeSelf_ && k->transform_->parent_ == go.transform_.get()) RefreshSubtree(*k);
    }
}

// Must run while building() is false; otherwise each refresh would queue its id again and the loop
// would not end.
void World::FlushPendingActivation() {
    while (!pendingActivation_.empty()) {
        // Moved out first, because callbacks may queue more ids during the walk.
        auto pending = std::move(pendingActivation_);
        pendingActivation_.clear();
        for (ObjectId id : pending)
            if (auto* c = static_cast<Component*>(registry_.Resolve(id))) RefreshComponent(*c);
    }
}

void World::AddToLists(Component& c, ComponentHooks hooks) {
    // Indexed by list kind. A component with only an update hook enters the first two lists.
    const bool in[kListKinds] = {true, hooks.update, hooks.lateUpdate};
    for (size_t kind = 0; kind < kListKinds; ++kind) {
        if (!in[kind]) continue;
        c.listSlots_[kind] = uint32_t(lists_[kind].items.size());
        lists_[kind].items.push_back(&c);
    }
}

void World::RemoveFromLists(Component& c) {
    for (size_t kind = 0; kind < kListKinds; ++kind) {
        ComponentList& list = lists_[kind];
        const uint32_t slot = c.listSlots_[kind];
        if (slot < list.items.size() && list.items[slot] == &c) {
            // Left as a hole so that a pass going by index keeps its place. A second call does
            // nothing, as the slot no longer holds c.
            list.items[slot] = nullptr;
            list.holes = true;
        }
        c.listSlots_[kind] = Component::kNoSlot;
    }
}

// --- frame phases ---

void World::RunStarts() {
    if (startsPending_ == 0) return;
    // Anything enabled from here on counts for the next pass (it may also be started by this one).
    startsPending_ = 0;
    const std::vector<Component*>& all = lists_[kAll].items;
    // Components added by a Start lie beyond n and wait for the next pass. Going by index also
    // survives a reallocation of the list.
    const size_t n = all.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = all[i];
        if (!c || c->destroying_ || !c->enabledState_ || c->started_) continue;
        // Set before the call, so a Start that throws is not repeated.
        c->started_ = true;
        Call(*c, "Start", [&] { c->Start(); });
    }
}

void World::RunUpdates() {
    const std::vector<Component*>& updaters = lists_[kUpdaters].items;
    const size_t n = updaters.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updaters[i];
        // One enabled since the last RunStarts has not started yet and is passed over, so Start
        // comes before the first Update.
        if (!c || c->destroying_ || !c->enabledState_ || !c->started_) continue;
        Call(*c, "Update", [&] { c->Update(); });
    }
}

void World::RunLateUpdates() {
    const std::vector<Component*>& lateUpdaters = lists_[kLateUpdaters].items;
    // Fixed size and the same checks as in RunUpdates, so LateUpdate never precedes Start either.
    const size_t n = lateUpdaters.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdaters[i];
        if (!c || c->destroying_ || !c->enabledState_ || !c->started_) continue;
        Call(*c, "LateUpdate", [&] { c->LateUpdate(); });
    }
}

// --- queries ---

void World::Reroot(GameObject& object, bool isRoot) {
    if (isRoot) {
        // A new root goes last; the index lets removal skip the search.
        object.rootIndex_ = roots_.size();
        roots_.push_back(&object);
        return;
    }
    const size_t index = object.rootIndex_;
    if (index < roots_.size() && roots_[index] == &object) {
        // Of 8 slots, the fifth hole triggers the compaction, as 5 * 2 > 8.
        roots_[index] = nullptr;
        // Closed once half are holes, so a run that never reads the list does not grow it.
        if (++rootHoles_ * 2 > roots_.size()) CompactRoots();
    }
}

void World::CompactRoots() const {
    std::erase(roots_, nullptr);
    // Reroot finds a root by this index, so it must match the slot again after any shift.
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootIndex_ = i;
    rootHoles_ = 0;
}

// Skips holes without closing them, so it changes nothing.
std::vector<ObjectId> World::RootIds() const {
    std::vector<ObjectId> ids;
    ids.reserve(roots_.size());
    for (GameObject* r : roots_)
        if (r) ids.push_back(r->id());
    return ids;
}

namespace {
// Depth first, the object before its children. An inactive or destroyed object hides its whole
// subtree.
GameObject* FindByName(GameObject& go, std::string_view name) {
    if (!go.activeSelf() || go.IsDestroying()) return nullptr;
    if (go.name() == name) return &go;
    for (Transform* c : go.transform().children())
        if (auto* hit = FindByName(c->gameObject(), name)) return hit;
    return nullptr;
}
// Visits and skips objects in the same order as FindByName.
GameObject* FindByTag(GameObject& go, std::string_view tag) {
    if (!go.activeSelf() || go.IsDestroying()) return nullptr;
    if (go.CompareTag(tag)) return &go;
    for (Transform* c : go.transform().children())
        if (auto* hit = FindByTag(c->gameObject(), tag)) return hit;
    return nullptr;
}
}  // namespace

GameObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        // "/A/B" and "A/B" mean the same: root "A", then "B" below it.
        if (path.front() == '/') path.remove_prefix(1);
        auto slash = path.find('/');
        std::string_view top = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (GameObject* r : roots()) {
            if (r->name() != top || r->IsDestroying()) continue;
            // With no rest, this returns the root's own transform.
            Transform* t = r->transform().Find(rest);
            // Several roots may share a name, so a miss or an inactive hit moves on to the next
            // one.
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    for (GameObject* r : roots())
        if (auto* hit = FindByName(*r, nameOrPath)) return hit;
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (GameObject* r : roots())
        if (auto* hit = FindByTag(*r, tag)) return hit;
    return nullptr;
}

// Includes inactive objects and those waiting for destruction. The order is not that of creation,
// since deletions move the last object into the gap, and the pointers do not keep anything alive.
std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) out.push_back(o.get());
    return out;
}

}  // namespace engine
