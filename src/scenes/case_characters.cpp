/*
 * Turns a location name into the people of its case. For each role it picks a look name, wraps the
 * look in a prefab, makes a template from that under a common holder, and stores the result in the
 * manager's scenario.
 */
#include "scenes/case_characters.h"

#include <array>

#include "content/character_template.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "scenes/character_looks.h"

namespace verdict {

engine::PrefabRef MakeCharacterPrefab(std::string name, const engine::FigureLook& look) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = std::move(name);
    // The look is captured by value because the build function runs later, when the caller's
    // reference may no longer be valid.
    prefab->build = [look](engine::GameObject& root) {
        root.AddComponent<engine::Figure>().look = look;
        root.AddComponent<engine::Animator>();
        if (look.child) root.SetTag(kChildTag);
    };
    return prefab;
}

void BuildCaseCharacters(const std::string& location, ScenarioManager& manager) {
    struct Role {
        const char* look;    // the generic look and the suffix of the location's own
        const char* object;  // the template's name
        engine::Handle<engine::GameObject> Scenario::*slot;
    };
    // Pointers to members let one loop fill four differently named fields. Note that the
    // prosecutor goes into the attacker field.
    static constexpr std::array<Role, 4> kRoles{{{"accused", "Accused", &Scenario::criminal},
                                                 {"witness", "Witness", &Scenario::witness},
                                                 {"lawyer", "Lawyer", &Scenario::lawyer},
                                                 {"prosecutor", "Prosecutor", &Scenario::attacker}}};

    auto* holder = engine::GameObject::Create("Characters", &manager.transform());
    std::string generic;
    for (const Role& role : kRoles) {
        std::string name = location + "_" + role.look;
        // For location "s3" the witness look is first sought as "s3_witness", then taken as
        // "witness". Roles that fall back are gathered so that one warning names them together.
        if (!HasCharacterLook(name)) {
            generic += generic.empty() ? role.look : std::string(", ") + role.look;
            name = role.look;
        }
        manager.scenario.*role.slot = MakeCharacterTemplate(
            MakeCharacterPrefab(role.object, CharacterLook(name)), &holder->transform());
    }
    if (!generic.empty())
        engine::Log::Warn("{} has no looks of its own for: {}; the generic ones are used", location, generic);
}

}  // namespace verdict
