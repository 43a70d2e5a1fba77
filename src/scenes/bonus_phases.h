// Registers the bonus phases (the minor verdicts and the small dilemma) with the phase catalog.
#pragma once

namespace verdict {

// Reads their tuning, the quarrels and the looks, so broken content shows at start. Throws
// ContentError.
void RegisterBonusPhases();

}  // namespace verdict
