// GroupHandler: the group parameters (switches that select variants of the game for test
// groups) and the tables that depend on them: the level funnels, the date and minor-verdict
// locations, the special-case table, the selection page and the phase table. The boot
// controller sets the switches once per run; everything else only reads them.
//
// Sections: location lists and funnels · special cases · phase table · set-up
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/group_flags.h"
#include "common/special_case_info.h"

namespace verdict {

// One entry of the special-case selection page.
struct SelectedRv {
    std::string Name;      // location, e.g. "ss5"
    std::string TextName;  // display name
    std::string Job;       // job line
    std::string FullName;  // rewarded-video placement and analytics Character
    bool Played = false;   // listed in "playedRvLevels"
    std::string ToString() const;
};

using LocationList = std::shared_ptr<std::vector<std::string>>;
using SelectedRvPage = std::shared_ptr<std::vector<SelectedRv>>;

// The switches are GroupFlags' (common/group_flags.h), read here as GroupHandler::TapToSkip.
class GroupHandler : public GroupFlags {
public:
    // --- location lists and funnels ---
    static const std::vector<std::string>& NormalLevelFunnel();  // "s1" … "s14"
    static const std::vector<std::string>& RvLevelFunnel();      // "ss1" … "ss11"
    static const std::vector<std::string>& Funnel1LevelsArray();
    static const std::vector<std::string>& Funnel2LevelsArray();
    static const std::vector<std::string>& Funnel3LevelsArray();
    static const std::vector<std::string>& OriginalSelectedRvFunnel();
    // Shared list objects: the boot controller keeps the same pointers.
    static inline LocationList DateLevelLocations;
    static inline LocationList VerdictLevelLocations;
    // Stacks: the next location is at the back.
    static inline std::vector<std::string> Funnel1NormalLevels, Funnel1RvLevels;
    static inline std::vector<std::string> Funnel2NormalLevels, Funnel2RvLevels;
    static inline std::vector<std::string> Funnel3NormalLevels, Funnel3RvLevels;
    // Normal and special stacks of the active funnel (1, else 2, else 3), for the case choice.
    static std::vector<std::string>& ActiveNormalStack();
    static std::vector<std::string>& ActiveRvStack();

    // --- special cases ---
    static inline SpecialCaseTable rvCasesInfo;  // content, read at boot
    static inline SelectedRvPage SelectedRvList;

    // --- phase table: the phases each location keeps under FasterGameplayByRemovals ---
    static const std::map<std::string, std::vector<int>>& scenariosLevels();
    static bool LocationKeepsPhase(std::string_view location, int phase);

    // --- set-up ---
    static void InitializeGroupParameters(bool moreGemAnswers, bool overallFineTuning, bool tapToSkip,
                                          bool vipCustomCharacters, bool interEveryClick);
    static void InitializeGroupParameters170(bool bribeRv, bool moreIntenseSecretary,
                                             bool newLevelSmallDilemma, bool dateAfterEachCase,
                                             bool startJusticeLevel, bool levelFunnel1, bool levelFunnel2,
                                             bool levelFunnel3);
    static void InitializeGroupParameters180(bool featureRvSelection, bool removeSigningMiniGame,
                                             bool fasterGameplayByRemovals, bool appOpenAds,
                                             bool dateAfterEachNormalCase);
    static void InitializeGroupParameters181(bool currentSnappierLevels, bool skipTextOnTap);
    static void ResetFunnelStacks();
    static void PrepareSelectedRvStack();

    // Back to the state before any set-up (the initial lists, every switch off). For tests.
    static void ResetToDefaults();
};

// This build's group parameters, and the developer overrides of a QA run (--group Name=0|1).
struct GroupConstants {
    bool moreGemAnswers = false, overallFineTuning = false, tapToSkip = true, vipCustomCharacters = false,
         interEveryClick = false;
    bool bribeRv = true, moreIntenseSecretary = false, newLevelSmallDilemma = false,
         dateAfterEachCase = false, startJusticeLevel = false, levelFunnel1 = false, levelFunnel2 = false,
         levelFunnel3 = false;
    bool featureRvSelection = false, removeSigningMiniGame = false, fasterGameplayByRemovals = false,
         appOpenAds = true, dateAfterEachNormalCase = false;
    bool currentSnappierLevels = false, skipTextOnTap = false;

    // Sets the switch named like the GroupHandler field (e.g. "TapToSkip"); false for an unknown name.
    bool Override(std::string_view name, bool value);
    static std::vector<std::string> Names();
    // Calls the four initialisers in their order with these values.
    void Apply() const;
};

// Overrides given on the command line, applied on top of the build's constants at boot.
struct GroupOverrides {
    static inline std::vector<std::pair<std::string, bool>> values;
};

}  // namespace verdict
