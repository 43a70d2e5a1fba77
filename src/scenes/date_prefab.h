// The six date phases the boot controller owns: each a scene of its own built into the phase
// object (the room, the date sitting or standing, her balloon, the ad offer and the camera pose),
// with the DateLevel_N component of its number. Date 3 adds the TV and the intro's camera poses;
// date 4's character is tagged "Criminal_Woman".
//
// Object names (for the driver): DatePhase<N>/{Room, Date, Balloon, TalkTexts/DateText,
// DateOffer/Panel/{Title, Text, WatchButton, SkipButton}, DateCamera}; date 3 also TvCamera and
// SecretaryCamera.
#pragma once

#include <vector>

#include "platform/core/prefab.h"

namespace verdict {

inline constexpr int kDateCount = 6;

// The templates in date order (date 1 first).
std::vector<engine::PrefabRef> MakeDatePhasePrefabs();

// Registers the dates with the phase catalog: their templates for the boot controller and the
// conversation hand-over for the case scenes.
void RegisterDatePhases();

}  // namespace verdict
