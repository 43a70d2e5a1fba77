// The level-completed screen template: a full-screen canvas with the LevelCompleted component and
// everything it moves (top panel and its two markers, gem reward panel, multiplier dial, gavel in
// its holder and the holder's end marker, claim button with its text (child 0) and video icon
// (child 1), skip button, dimming background). The scenario manager makes a fresh copy after
// every finished phase:
//
//   manager.levelCompletedUITemplate = std::make_shared<const engine::Prefab>(MakeLevelCompletedPrefab());
//
// Object names (for the driver): LevelCompleted/{Background, TopPart/Title, GemReward/EarnAmount,
// Multiplier, GavelPos/Gavel, ClaimButton, SkipButton}.
#pragma once

#include "platform/core/prefab.h"
#include "platform/store/json_reader.h"

namespace verdict {

// Scene content of the screen (data/tuning/level_completed.json).
struct LevelCompletedTuning {
    float skipButtonAppearTime = 2.5f;  // s of game time after the claim button becomes usable
    float gavelStartAngle = 55;         // degrees about z; the gavel swings from here by -110 and back
    int sortingOrder = 20;              // above the HUD

    void ReadFields(engine::JsonFields& f);
};

// Reads the tuning now (ContentError for a malformed file).
engine::Prefab MakeLevelCompletedPrefab();
engine::Prefab MakeLevelCompletedPrefab(const LevelCompletedTuning& tuning);

}  // namespace verdict
