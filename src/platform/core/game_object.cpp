/*
 * Builds game objects, attaches components to them and answers questions that depend on their
 * place in the hierarchy. Creation, activation and destruction are passed to the World, which runs
 * the lifecycle calls. Whether an object is active or survives loads, and its path, are worked out
 * by walking up the parents on each call, so moving an object needs no cached state updated here.
 */
#include "platform/core/game_object.h"

#include "platform/core/world.h"
#include "platform/log/log.h"

namespace engine {

GameObject::GameObject(std::string name, bool rect) : name_(std::move(name)) {
    if (rect) {
        transform_ = std::make_unique<RectTransform>();
    } else {
        transform_ = std::make_unique<Transform>();
    }
    // The transform never passes through Attach and is not in components_, so its owner is set
    // here.
    transform_->owner_ = this;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Get().CreateObject(std::move(name), parent, false);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return World::Get().CreateObject(std::move(name), parent, true);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_.get(); t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool was = activeInHierarchy();
    activeSelf_ = value;
    // Only a change of the effective state needs a refresh: under an inactive parent both values
    // are false, and just the object's own flag changes.
    if (was != activeInHierarchy()) World::Get().RefreshSubtree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, ComponentHooks hooks) {
    Component& c = *component;
    c.owner_ = this;
    World& world = World::Get();
    // Registered before any lifecycle call, so a handle to the component taken in Awake already
    // resolves.
    world.registry().Register(c);
    components_.push_back(std::move(component));
    world.AddToLists(c, hooks);
    if (destroying_) {
        // The caller still gets a usable reference, but nothing of the component ever runs.
        Log::Warn(
            "AddComponent<{}> on '{}' refused: the object is being destroyed; the component stays inert",
            c.TypeName(), Path());
        // Returning before RefreshComponent is what keeps Awake and OnEnable from running.
        world.Destroy(&c);
        return;
    }
    world.RefreshComponent(c);
}

std::vector<Component*> GameObject::AllComponents() const {
    std::vector<Component*> out;
    out.push_back(transform_.get());
    for (auto& c : components_)
        if (!c->IsDestroying()) out.push_back(c.get());
    return out;
}

void GameObject::MarkSurvivesLoads() {
    Transform* top = &transform();
    while (top->parent()) top = top->parent();
    // The flag is stored on the topmost object only, so the answer for a child changes if it moves
    // to another hierarchy.
    top->gameObject().survivesLoads_ = true;
}

bool GameObject::survivesLoads() const {
    const Transform* top = transform_.get();
    while (top->parent()) top = top->parent();
    return top->gameObject().survivesLoads_;
}

std::string GameObject::Path() const {
    std::vector<const std::string*> names;
    for (const Transform* t = transform_.get(); t; t = t->parent()) names.push_back(&t->gameObject().name());
    std::string out;
    // Names were gathered from the object upwards, so they are read backwards: C under B under A
    // gives "/A/B/C".
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        out += '/';
        out += **it;
    }
    return out;
}

void Destroy(GameObject* object) {
    if (object && World::current) World::current->Destroy(object);
}

void Destroy(Component* component) {
    if (component && World::current) World::current->Destroy(component);
}

}  // namespace engine
