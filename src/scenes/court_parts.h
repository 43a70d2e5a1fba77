// The pieces of the court template, shared by its builders: the room (court_room.cpp), the
// screens (court_screens.cpp) and the gavel game (court_gavel_game.cpp). Assembled in
// court_prefab.cpp.
#pragma once

#include "courtroom/court_level.h"
#include "courtroom/whack_a_mole.h"
#include "platform/core/game_object.h"
#include "scenes/court_tuning.h"

namespace verdict::court_parts {

// The room: furniture, characters' spots, cameras, balloons, the crowd, sounds, the gavel and the
// props and effects of the executions. Fills the court's scene fields.
void BuildRoom(engine::GameObject& root, CourtLevel& court, const CourtTuning& tuning);
// The interface: balloon texts, the ruling, evidence and sentence buttons, the prison bars and
// the failure panel.
void BuildScreens(engine::GameObject& root, CourtLevel& court, const CourtTuning& tuning);
// The gavel game on the judge's bench (the room must be built first: it uses the gavel and the
// judge camera).
void BuildGavelGame(engine::GameObject& root, CourtLevel& court, WhackAMole& game, const CourtTuning& tuning);

// Where things stand in the room (world units; the judge looks down +Z).
inline constexpr engine::Vec3 kCriminalSpot{0, 0, 4.6f};
inline constexpr engine::Vec3 kAttackerSpot{1.45f, 0, 5.8f};
inline constexpr engine::Vec3 kDefenderSpot{-1.45f, 0, 5.8f};
inline constexpr engine::Vec3 kWitnessSpot{1.3f, 0, 2.9f};
inline constexpr engine::Vec3 kJudgeEye{0, 2.3f, -0.5f};
inline constexpr float kBenchTop = 1.36f;

}  // namespace verdict::court_parts
