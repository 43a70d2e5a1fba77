/*
 * Builds one copy of a prefab inside a build scope, which holds back its components' wake-up calls
 * until the builder has finished.
 */
#include "platform/core/prefab.h"

#include "platform/core/world.h"

namespace engine {

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool active) {
    World& world = World::Get();
    World::BuildScope scope(world);
    GameObject* root =
        prefab.ui ? GameObject::CreateUI(prefab.name, parent) : GameObject::Create(prefab.name, parent);
    // Switched off before build runs, so the builder already fills an inactive root.
    if (!active) root->SetActive(false);
    if (prefab.build) prefab.build(*root);
    return root;
}

}  // namespace engine
