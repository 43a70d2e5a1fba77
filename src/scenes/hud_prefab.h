// The in-level interface (HUD): top bar with the settings button, gem counter and day row, and
// the shared popups (settings, not enough gems, no ads, quit), all wired to one GeneralUI, with
// the scene's MoneyManager and RVManager on its root. The popups start hidden.
//
//   scene:  BuildHud();                       // a top-level canvas
//   prefab: engine::Instantiate(MakeHudPrefab(), parent);
//
// Object names (for the driver): HUD/SafeArea/TopBar/{SettingsButton, GemSection/MoneyText,
// DaySection/{DayText, Dot1..DotN, EndSymbol/{DateSymbol, SpecialCaseSymbol}}}, and
// HUD/{SettingsPopup, NotEnoughGemsPopup, NoAdsPopup, QuitPopup}/Panel/... buttons.
#pragma once

#include <string>

#include "platform/core/prefab.h"
#include "platform/store/json_reader.h"
#include "ui/keyboard_focus.h"

namespace verdict {

// Scene content of the HUD (data/tuning/hud.json); the layout works for 1 to 6 dots.
struct HudTuning {
    int sortingOrder = 10;
    int popupSortingOrder = 100;      // popups show over whichever screen opened them (not the cover or ads)
    float topBarHeight = 170;         // canvas px
    int phaseDotCount = 4;            // one dot per main phase of a case
    float phaseDotSize = 56;          // canvas px
    float phaseDotSpacing = 84;       // canvas px, centre to centre
    float endSymbolWidth = 150;       // canvas px: the date or special-case badge after the dots, wide
                                      // enough for its word in every language
    float endSymbolMinFontSize = 20;  // the badge's word shrinks down to this before it would split
    std::string phaseDotSprite = "phase_dot";
    std::string passedLevelSprite = "phase_dot_passed";
    std::string gemSprite = "gem";
    float popupWidth = 860;         // canvas px
    float settingsRowsTop = 160;    // canvas px from the settings panel's top to its first row
    float settingsRowSpacing = 16;  // canvas px between the settings rows
    float settingsPanelLift = 80;   // canvas px the settings panel stands above the centre
    FocusFrameLook keyboardFocus;   // the frame the arrow keys and Tab move between controls

    void ReadFields(engine::JsonFields& f);
};

// Addresses of the legal pages (data/settings.json): build settings.
struct LegalPages {
    std::string termsOfUseUrl;
    std::string privacyPolicyUrl;

    void ReadFields(engine::JsonFields& f);
};

// Reads the tuning and the legal pages now (ContentError for a malformed file), so errors show
// when the scene is assembled, not when a copy is made.
engine::Prefab MakeHudPrefab();
engine::Prefab MakeHudPrefab(const HudTuning& tuning, const LegalPages& pages);
// Builds a copy under parent (at the top of the scene when null) and returns its root.
engine::GameObject* BuildHud(engine::Transform* parent = nullptr);

}  // namespace verdict
