// The four people of a case scene: the accused, the witness, the defence lawyer and the
// prosecutor, placed as inactive templates under the scenario manager ("Characters/Accused",
// ".../Witness", ".../Lawyer", ".../Prosecutor") and set as the case's criminal, witness, lawyer
// and attacker. Their looks come from data/characters.json as "<location>_accused",
// "<location>_witness", "<location>_lawyer" and "<location>_prosecutor"; a location without its
// own look for a role gets the role's generic look ("accused" ...), with one warning per scene.
// A look with "child": true makes a child, and its template is tagged "Child".
#pragma once

#include <string>

#include "flow/scenario_manager.h"
#include "platform/core/prefab.h"
#include "platform/render/figure.h"

namespace verdict {

inline constexpr const char* kChildTag = "Child";

// A standing person with the look and an animation mixer; tagged "Child" for a child's look.
engine::PrefabRef MakeCharacterPrefab(std::string name, const engine::FigureLook& look);

// Builds the four templates under the manager and sets them in its scenario. Throws
// ContentError for a broken look.
void BuildCaseCharacters(const std::string& location, ScenarioManager& manager);

}  // namespace verdict
