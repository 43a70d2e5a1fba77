// The people of a case are placed in its scene as inactive templates: objects that remember the
// prefab they were built from, so a phase can put a fresh copy of one where it needs it while
// the template itself is never shown or woken.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"

namespace verdict {

class CharacterTemplate : public engine::Component {
public:
    engine::PrefabRef prefab;  // builds one copy of the character

    std::string TypeName() const override { return "CharacterTemplate"; }
};

// An inactive template object built from `prefab` under `parent`.
engine::GameObject* MakeCharacterTemplate(const engine::PrefabRef& prefab, engine::Transform* parent);

// A fresh copy of the template under `parent` (active unless asked otherwise; it wakes with its
// parent). Null, with a warning, when `original` is not a template: the phase goes on without
// that person instead of showing the template itself.
engine::GameObject* CopyCharacter(const engine::GameObject& original, engine::Transform* parent,
                                  bool active = true);

}  // namespace verdict
