// GeneralUI: the heads-up layer over the lobby and every case scene (top bar with the settings
// button, gem counter and day row), the popups several screens share (settings, not enough gems,
// no ads, quit), the back stack the device's back key pops, and the click hook every button
// handler calls first.
//
// Sections: scene content · run-time state · services for other screens · bound to buttons and
// keys · lifecycle
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/ui/widgets.h"
#include "ui/back_stack.h"

namespace verdict {

class GeneralUI : public engine::Component {
public:
    static inline engine::Handle<GeneralUI> UI;

    // --- scene content (set by the HUD builder) ---
    engine::Handle<engine::GameObject> noAdsAvailableUI;
    engine::Handle<engine::GameObject> settingsButtonObject;
    engine::Handle<engine::GameObject> settingsUI;
    engine::Handle<engine::GameObject> notEnoughGemUI;
    // Child 0 holds the day text, children 1 .. count-2 are the phase dots, the last child closes the row.
    engine::Handle<engine::GameObject> daySectionObject;
    engine::Handle<engine::GameObject> gemSectionObject;
    engine::Handle<engine::GameObject> quitPopUp;
    // Shown only in the group with FasterGameplayByRemovals.
    engine::Handle<engine::GameObject> voiceOversButton, hapticsButton;
    std::string passedLevelSprite;  // sprite of a passed phase dot
    engine::Handle<engine::GameObject> dateLevelSymbol, specialCaseSymbol;
    engine::Handle<engine::GameObject> soundOnIcon, soundOffIcon;
    engine::Handle<engine::GameObject> voiceoverOnIcon, voiceoverOffIcon;
    engine::Handle<engine::GameObject> hapticOnIcon, hapticOffIcon;
    std::string termsOfUseUrl;     // build setting (data/settings.json)
    std::string privacyPolicyUrl;  // build setting (data/settings.json)

    // --- run-time state ---
    engine::Handle<engine::Text> dayText;  // child 0 of the day section, found on creation
    BackStack backButtonActions;
    std::string _tempLocalizationString;  // the last day text that was set

    // --- services for other screens ---
    void LoadUI();
    void LoadDayUI();
    void ShowUI();
    void HideUI();
    void ShowNoAdsAvailableUI();
    void ShowNotEnoughGemsUI();
    void OnClickNotEnoughGemsUICloseButton();
    // Click hook: called first by button handlers across the game; it performs no action.
    void OnClickVibrate();

    // --- bound to buttons and keys ---
    void OnClickSettingsButton();
    void OnClickHomeButton();
    void OnClickCloseNoAdsAvailableUI();
    void OnClickSoundButton();
    void OnClickVoiceoverButton();
    void OnClickHapticsButton();
    void OnClickNotEnoughGemsUIWatchAdButton();
    void OnClickBackButton();  // also on Escape, Backspace and the device back key
    void OnClickQuitButton();
    void OnClickTermsOfUseButton();
    void OnClickPrivacyPolicyButton();

    // Refreshes the three toggles' icons from the stored settings.
    void UpdateIcons();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine IconsAfterFirstFrame();
    // Shows `popup` and pushes the action that hides it.
    void OpenPopup(const engine::Handle<engine::GameObject>& popup);
};

}  // namespace verdict
