#pragma once

// Every key of the saved progress. All are ints unless marked; a missing int reads as 0 and a missing
// string as "". Flags hold 1 (on) and 0 (off).

#include <string>
#include <string_view>

namespace verdict::prefs {

// Position inside the case in progress: -1 pre-case bonus, 0 subpoena, 1 evidence, 2 lawyer, 3 court,
// 4 date or minor verdicts, 5+ case over.
inline constexpr std::string_view kLevelIndex = "levelIndex";
// Cases played (normal and special) in the current cycle.
inline constexpr std::string_view kScenarioIndex = "scenarioIndex";
// Special cases played or skipped in the current cycle.
inline constexpr std::string_view kTimesProposedVip = "timesProposedVip";
// Special cases completed or skipped; picks the next special location when funnels are off.
inline constexpr std::string_view kSpecialScenarioIndex = "specialScenarioIndex";
// A special case is considered for the next case only while this is odd.
inline constexpr std::string_view kShouldSpecialCaseAppear = "ShouldSpecialCaseAppear";
// Non-zero once the current case's pre-case bonus level was played.
inline constexpr std::string_view kPlayedStartLevel = "playedStartLevel";
inline constexpr std::string_view kDateLevelIndex = "dateLevelIndex";
inline constexpr std::string_view kSmallDilemmaIndex = "smallDilemmaIndex";
// Day number shown to the player and mission id of every progress event; never reset.
inline constexpr std::string_view kTotalLevelIndex = "totalLevelIndex";
// Running number of dates and special cases; never reset.
inline constexpr std::string_view kTotalVipLevelIndex = "totalVipLevelIndex";
// 1 while the current mission has failed at least once (its next start is a retry).
inline constexpr std::string_view kHasFailed = "hasFailed";
inline constexpr std::string_view kIsAudioOn = "isAudioOn";
inline constexpr std::string_view kIsHapticsOn = "isHapticsOn";
inline constexpr std::string_view kIsVoiceOversOn = "isVoiceOversOn";
// One-based number of the chosen execution method.
inline constexpr std::string_view kSelectedExecution = "selectedExecution";
inline constexpr std::string_view kMoneyAmount = "moneyAmount";  // gems
inline constexpr std::string_view kDecorationCount = "decorationCount";
// Advanced by the court's restart action; nothing reads it.
inline constexpr std::string_view kCurrentLevelIndex = "currentLevelIndex";
// Present once the game has booted; only its presence matters.
inline constexpr std::string_view kFirstTime = "firstTime";
// String: special locations completed under the rewarded-video selection, joined with ",".
inline constexpr std::string_view kPlayedRvLevels = "playedRvLevels";

// The player's comforts (all optional; a missing key keeps the game as it always played).
// String: "slow", "normal", "fast" or "instant"; missing or unknown reads as "normal".
inline constexpr std::string_view kTextSpeed = "textSpeed";
// 1: a finished line goes on by itself after a short pause (answers still wait).
inline constexpr std::string_view kAutoAdvance = "autoAdvance";
// Floats 0..1, missing reads as 1: music and crowd, voices, sound effects.
inline constexpr std::string_view kMusicVolume = "musicVolume";
inline constexpr std::string_view kVoiceVolume = "voiceVolume";
inline constexpr std::string_view kEffectsVolume = "effectsVolume";

inline constexpr std::string_view kExecutionBoughtPrefix = "executionBought";

// 1 when execution method n (one-based) is owned.
inline std::string ExecutionBoughtKey(int n) {
    return std::string(kExecutionBoughtPrefix) + std::to_string(n);
}

}  // namespace verdict::prefs
