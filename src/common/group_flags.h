// The switches of the group parameters (variants of the game for test groups). The boot
// controller sets them once per run (GroupHandler's initialisers); every other part of the game
// only reads them, as GroupHandler::TapToSkip or, where the flow is not needed, GroupFlags::TapToSkip.
#pragma once

namespace verdict {

struct GroupFlags {
    // All false until set.
    static inline bool MoreGemAnswers = false;
    static inline bool OverallFineTuning = false;
    static inline bool TapToSkip = false;
    static inline bool VipCustomCharacters = false;
    static inline bool InterEveryClick = false;
    static inline bool BribeRv = false;
    static inline bool MoreIntenseSecretary = false;  // stored only
    static inline bool NewLevelSmallDilemma = false;
    static inline bool DateAfterEachCase = false;
    static inline bool StartJusticeLevel = false;
    static inline bool LevelFunnel1 = false, LevelFunnel2 = false, LevelFunnel3 = false;
    static inline bool ChangedLevelFunnel = false;  // derived: any funnel switch on
    static inline bool FeatureRvSelection = false;
    static inline bool RemoveSigningMiniGame = false;
    static inline bool FasterGameplayByRemovals = false;
    static inline bool AppOpenAds = false;  // stored only
    static inline bool DateAfterEachNormalCase = false;
    static inline bool CurrentSnappierLevels = false;
    static inline bool SkipTextOnTap = false;
};

// A duration and its short variant: most timed steps are shorter while TapToSkip is on.
inline float Tts(float withTapToSkip, float without) {
    return GroupFlags::TapToSkip ? withTapToSkip : without;
}

}  // namespace verdict
