/*
 * Builds inactive characters that carry their own prefab, and makes later copies from that prefab
 * instead of from the object in the scene, so changes made to a template don't reach its copies.
 */
#include "content/character_template.h"

#include "platform/log/log.h"

namespace verdict {

engine::GameObject* MakeCharacterTemplate(const engine::PrefabRef& prefab, engine::Transform* parent) {
    auto* go = engine::Instantiate(*prefab, parent, false);
    go->AddComponent<CharacterTemplate>().prefab = prefab;
    return go;
}

engine::GameObject* CopyCharacter(const engine::GameObject& original, engine::Transform* parent,
                                  bool active) {
    auto* source = original.GetComponent<CharacterTemplate>();
    if (!source || !source->prefab) {
        engine::Log::Warn("'{}' is not a character template; no copy of it is made", original.name());
        return nullptr;
    }
    return engine::Instantiate(*source->prefab, parent, active);
}

}  // namespace verdict
