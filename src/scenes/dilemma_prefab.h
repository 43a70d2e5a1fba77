// The template of the small dilemma: a hall seen from the judge's bench, with a queue on each
// side of a rope, the two exits, the gavel, a speech balloon for each front person and the two
// answer buttons, all wired to one DilemmaLevel; and its quarrels, read from data/dilemmas.json:
//
//   {"dilemmaLevels": [{"dilemmas": [{"left": "citizen1", "right": "citizen2", "leftGreen": true,
//     "leftText": "...", "rightText": "...", "greenText": "...", "redText": "..."}, ...]}, ...]}
//
// "left" and "right" name looks of data/characters.json.
//
// Object names (for the driver): DilemmaPhase/{LeftQueue/Place0.., RightQueue/Place0..,
// BalloonTexts/{LeftTalkingText, RightTalkingText}, AnswerUI/{GoodButton, BadButton}}.
#pragma once

#include <vector>

#include "bonus/dilemma_records.h"
#include "platform/core/prefab.h"
#include "scenes/bonus_tuning.h"

namespace verdict {

inline constexpr int kDilemmaLevelCount = 3;  // the levels "smallDilemmaIndex" 0, 1 and 2 play

// Throws ContentError naming the place for a malformed file, fewer than three levels, an unknown
// look or a quarrel without words.
std::vector<DilemmaLevelC> ReadDilemmaLevels();

engine::PrefabRef MakeDilemmaPhasePrefab(const DilemmaTuning& tuning, std::vector<DilemmaLevelC> levels);

}  // namespace verdict
