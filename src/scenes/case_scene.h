// A case scene ("s1" … "s14", "ss1" … "ss11"): the scenario manager with its voice source and
// phase templates, the "UI Manager" with the dialogue answers and the tap-to-continue control,
// the special-case offer and level-completed templates, and the HUD.
#pragma once

#include <string>
#include <vector>

namespace verdict {

void BuildCaseScene(const std::string& location);

// The names of every case location, normal then special.
const std::vector<std::string>& CaseLocations();

}  // namespace verdict
