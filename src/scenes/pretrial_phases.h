// Registers the pre-trial phases with the phase catalog: the templates of phase 0 (secretary,
// subpoena, signature and stamp) and phase 1 (evidence), their data hand-overs, each location's
// evidence items and the shared decoys. Call once before the boot scene is built.
#pragma once

namespace verdict {

// Reads data/tuning/pretrial.json and the evidence catalogue now (ContentError when broken).
void RegisterPretrialPhases();

}  // namespace verdict
