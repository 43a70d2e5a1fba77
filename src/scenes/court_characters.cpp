/*
 * Fills the gaps in a scenario's cast before court. Each empty handle gets a new inactive figure
 * under the manager, with a look chosen by location and role, and handles that already hold a
 * character are left untouched.
 */
#include "scenes/court_characters.h"

#include "platform/anim/animator.h"
#include "platform/render/figure.h"
#include "platform/store/errors.h"
#include "scenes/character_looks.h"

namespace verdict {

namespace {

engine::FigureLook LookFor(const std::string& location, const std::string& role) {
    try {
        return CharacterLook(location + "_" + role);
    } catch (const engine::ContentError&) {
        // No look of the location's own: the court's generic one (a broken file throws again here).
        return CharacterLook("court_" + role);
    }
}

void Ensure(engine::Handle<engine::GameObject>& slot, ScenarioManager& manager, const std::string& role) {
    // Makes a repeated call harmless: as long as the earlier character exists, no second one is
    // created.
    if (slot) return;
    const std::string& location = manager.location();
    auto* character = engine::GameObject::Create(location + "_" + role, &manager.transform());
    // Switched off before its components are added, so the character is not shown while it is
    // being put together.
    character->SetActive(false);
    auto& figure = character->AddComponent<engine::Figure>();
    figure.look = LookFor(location, role);
    if (figure.look.child) character->SetTag("Child");
    character->AddComponent<engine::Animator>();
    slot = character;
}

}  // namespace

void EnsureCourtCharacters(ScenarioManager& manager) {
    Scenario& scenario = manager.scenario;
    Ensure(scenario.criminal, manager, "accused");
    Ensure(scenario.witness, manager, "witness");
    Ensure(scenario.lawyer, manager, "lawyer");
    Ensure(scenario.attacker, manager, "prosecutor");
}

}  // namespace verdict
