// Stand-in court characters for a case scene whose scenario has none placed: inactive templates
// built from the looks "<location>_accused", "<location>_witness", "<location>_lawyer" and
// "<location>_prosecutor" (or "court_<role>" when a location has no look of its own).
#pragma once

#include "flow/scenario_manager.h"

namespace verdict {

// Fills every empty character handle of the manager's scenario. Throws ContentError for a
// malformed characters file.
void EnsureCourtCharacters(ScenarioManager& manager);

}  // namespace verdict
