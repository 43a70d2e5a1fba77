// Registers the court phase with the phase catalog: its template (one for every location) and
// the hand-over of the case. Call once before the boot scene is built.
#pragma once

namespace verdict {

// Reads data/tuning/court.json now (ContentError when broken).
void RegisterCourtPhase();

}  // namespace verdict
