// Sections: creation and start · top bar and day row · popups and the back stack · settings
// toggles · gems for a video · links and quit
#include "ui/general_ui.h"

#include "common/group_flags.h"
#include "common/pref_counters.h"
#include "common/pref_keys.h"
#include "economy/money_manager.h"
#include "economy/rv_manager.h"
#include "flow/controller.h"
#include "flow/player_comforts.h"
#include "flow/scenario_manager.h"
#include "localization/english_key.h"
#include "localization/localization_manager.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"
#include "platform/system/application.h"
#include "platform/system/url_opener.h"
#include "platform/time/clock.h"

namespace verdict {

using engine::Log;
using engine::SetActive;

namespace {

// The placeholder is filled after the text is localized, so a translation can put the number
// wherever its word order needs it.
constexpr const char* kDayText = "Day {0}";
constexpr const char* kGemOfferPlacement = "Lobby_ExtraGem_200";
constexpr int kGemOfferAmount = 200;

// Shows one icon of a toggle and hides the other; false when either is missing.
bool ShowToggleIcon(const engine::Handle<engine::GameObject>& onIcon,
                    const engine::Handle<engine::GameObject>& offIcon, bool on) {
    // Nothing changes unless both icons exist, so a toggle never has one icon switched and the
    // other left stale.
    if (!onIcon || !offIcon) return false;
    onIcon->SetActive(on);
    offIcon->SetActive(!on);
    return true;
}

}  // namespace

// --- creation and start ---

void GeneralUI::Awake() {
    UI = this;
    comforts::ApplyVolumes();
    dayText = nullptr;
    // The day text sits on the first child of the day section. LoadDayUI counts on the same layout
    // and starts its dots at child 1.
    if (auto* day = daySectionObject.get(); day && day->transform().childCount() > 0)
        dayText = day->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    backButtonActions = {};
}

void GeneralUI::OnDestroy() {
    // Another GeneralUI may have taken over UI in its own Awake before this one is destroyed.
    // Comparing the ids keeps that one registered.
    if (UI.id() == id()) UI.Reset();
}

void GeneralUI::Start() {
    StartCoroutine(IconsAfterFirstFrame(), "GeneralUI.IconsAfterFirstFrame");
}

engine::Routine GeneralUI::IconsAfterFirstFrame() {
    // The settings are read only at the end of the frame, so values stored earlier in the same
    // frame already show in the icons.
    co_await engine::EndOfFrame{};
    UpdateIcons();
}

void GeneralUI::UpdateIcons() {
    auto& store = engine::Prefs();
    if (!ShowToggleIcon(soundOnIcon, soundOffIcon, store.GetInt(prefs::kIsAudioOn) == 1))
        Log::Warn("GeneralUI: the sound toggle has no icons");
    // Without this flag the voice-over and haptics buttons and their icons stay as the scene has
    // them.
    if (!GroupFlags::FasterGameplayByRemovals) return;
    bool complete = voiceOversButton && hapticsButton;
    SetActive(voiceOversButton, true);
    SetActive(hapticsButton, true);
    // &= evaluates its right side even when complete is already false, so a missing voice-over
    // icon does not keep the haptics icons from being updated. A && chain would stop at the first
    // gap.
    complete &= ShowToggleIcon(voiceoverOnIcon, voiceoverOffIcon, store.GetInt(prefs::kIsVoiceOversOn) == 1);
    complete &= ShowToggleIcon(hapticOnIcon, hapticOffIcon, store.GetInt(prefs::kIsHapticsOn) == 1);
    if (!complete) Log::Info("Exception in GeneralUI --> Probably on special case");
}

void GeneralUI::Update() {
    auto* input = engine::Input::current;
    if (!input) return;
    using engine::Key;
    if (input->KeyDown(Key::Escape) || input->KeyDown(Key::Backspace) || input->KeyDown(Key::Back)) {
        // The ads get the press first. One they report as handled ends here, so a single press
        // does not also close a popup or open the quit popup.
        if (engine::Engine::current && engine::Engine::current->ads().BackPressed()) return;
        OnClickBackButton();
    }
}

// --- top bar and day row ---

void GeneralUI::LoadUI() {
    LoadDayUI();
}

void GeneralUI::LoadDayUI() {
    auto& store = engine::Prefs();
    if (auto* day = daySectionObject.get()) {
        const int levelIndex = store.GetInt(prefs::kLevelIndex);
        // Held as an int, so a section with no children gives the loop a bound of -1 and it does
        // not run.
        const int children = int(day->transform().childCount());
        // Child 0 is the day text and the last child is left out, so the dots are children 1 to
        // children - 2. With 6 children, level index 3 marks children 1, 2 and 3, while level
        // index 9 stops at child 4.
        for (int i = 1; i <= levelIndex && i < children - 1; ++i)
            if (auto* dot = day->transform().GetChild(size_t(i))->gameObject().GetComponent<engine::Image>())
                dot->sprite = passedLevelSprite;
    }
    const std::string day = std::to_string(prefs::DayNumber(store));
    _tempLocalizationString = FormatPlaceholders(Localize(kDayText, &gameObject()), {day});
    if (auto* text = dayText.get()) {
        text->text = _tempLocalizationString;
        text->font = LocalizedFont();
    }
    // Loading the day row ends by showing the top bar, so a caller of LoadUI needs no ShowUI of
    // its own.
    ShowUI();
}

void GeneralUI::ShowUI() {
    // Under this flag the symbol depends on the player's progress through the date levels;
    // otherwise it depends on the current scenario.
    if (GroupFlags::DateAfterEachCase) {
        auto* controller = Controller::controllerInstance.get();
        const size_t count =
            controller && controller->DateLevelLocations ? controller->DateLevelLocations->size() : 0;
        const int dateLevelIndex = engine::Prefs().GetInt(prefs::kDateLevelIndex);
        // With 3 date levels, indexes 0 to 2 show the date symbol and index 3 shows the
        // special-case symbol. A missing controller or list counts as 0 levels, so index 0 already
        // shows the special-case symbol.
        if (dateLevelIndex < int(count)) {
            Log::Info("{}count={}", dateLevelIndex, count);
            SetActive(dateLevelSymbol, true);
        } else {
            SetActive(dateLevelSymbol, false);
            SetActive(specialCaseSymbol, true);
        }
    } else {
        auto* manager = ScenarioManager::_instance.get();
        const bool dateFollows =
            manager && manager->currentScenario && manager->currentScenario->DateLevelDialog;
        if (dateFollows) {
            SetActive(dateLevelSymbol, true);
        } else if (!(manager && manager->specialCaseSelected)) {
            // Also reached when there is no manager: only a manager with a special case already
            // selected holds this symbol back.
            SetActive(specialCaseSymbol, true);
        }
    }
    SetActive(settingsButtonObject, true);
    SetActive(gemSectionObject, true);
    SetActive(daySectionObject, true);
}

void GeneralUI::HideUI() {
    SetActive(settingsButtonObject, false);
    SetActive(gemSectionObject, false);
    SetActive(daySectionObject, false);
}

// --- popups and the back stack ---

void GeneralUI::OnClickVibrate() {}

void GeneralUI::OpenPopup(const engine::Handle<engine::GameObject>& popup) {
    if (!popup) return;  // a scene without it: nothing shows, so nothing for the back key to close
    popup->SetActive(true);
    // The handle is used twice: it ties the entry to the popup, so the entry lapses once the popup
    // is hidden some other way, and a copy in the closing action finds the popup again when that
    // runs.
    backButtonActions.push(popup, [popup] { SetActive(popup, false); });
}

void GeneralUI::ShowNoAdsAvailableUI() {
    OpenPopup(noAdsAvailableUI);
}

void GeneralUI::ShowNotEnoughGemsUI() {
    OpenPopup(notEnoughGemUI);
}

// Hides the popup without touching the back stack. Its entry stops counting as soon as the popup
// is inactive, and RunNewest drops it later.
void GeneralUI::OnClickNotEnoughGemsUICloseButton() {
    SetActive(notEnoughGemUI, false);
}

void GeneralUI::OnClickSettingsButton() {
    OnClickVibrate();
    OpenPopup(settingsUI);
}

// Closes the newest open entry as the back key does, but ignores the result, so with nothing open
// it does not bring up the quit popup.
void GeneralUI::OnClickHomeButton() {
    OnClickVibrate();
    backButtonActions.RunNewest();
}

void GeneralUI::OnClickCloseNoAdsAvailableUI() {
    backButtonActions.RunNewest();
}

void GeneralUI::OnClickBackButton() {
    Log::Info("Back Button Pressed");
    // The quit popup is on the stack too, so a second back press closes it again.
    if (!backButtonActions.RunNewest()) OpenPopup(quitPopUp);
}

// --- settings toggles ---

void GeneralUI::OnClickSoundButton() {
    OnClickVibrate();
    auto& store = engine::Prefs();
    auto* manager = ScenarioManager::_instance.get();
    // Any stored value other than 1 counts as off, so the click then turns the sound on.
    const bool turnOff = store.GetInt(prefs::kIsAudioOn) == 1;
    if (manager) {
        manager->isAudioOn = !turnOff;
        // A crowd sound that is already playing has to follow the toggle at once. Switching on
        // again returns it to 0.1 while the crowd is turned down, and to 1 otherwise.
        if (auto* crowd = manager->currentCrowd.get())
            crowd->volume = turnOff ? 0.f : manager->currentCrowdLevelDown ? 0.1f : 1.f;
    }
    store.SetInt(prefs::kIsAudioOn, turnOff ? 0 : 1);
    ShowToggleIcon(soundOnIcon, soundOffIcon, !turnOff);
}

void GeneralUI::OnClickVoiceoverButton() {
    auto& store = engine::Prefs();
    // Voice-overs can be switched on only under FasterGameplayByRemovals; without it a click
    // stores 0 whatever was there before.
    const bool turnOn = GroupFlags::FasterGameplayByRemovals && store.GetInt(prefs::kIsVoiceOversOn) != 1;
    store.SetInt(prefs::kIsVoiceOversOn, turnOn ? 1 : 0);
    ShowToggleIcon(voiceoverOnIcon, voiceoverOffIcon, turnOn);
}

void GeneralUI::OnClickHapticsButton() {
    auto& store = engine::Prefs();
    // A stored value other than 1 becomes 1, so after a click the setting is either 0 or 1.
    const int value = store.GetInt(prefs::kIsHapticsOn) != 1 ? 1 : 0;
    store.SetInt(prefs::kIsHapticsOn, value);
    ShowToggleIcon(hapticOnIcon, hapticOffIcon, value == 1);
}

// --- gems for a video ---

void GeneralUI::OnClickNotEnoughGemsUIWatchAdButton() {
    auto* rv = RVManager::rvManager.get();
    if (!rv) {
        Log::Error("GeneralUI: no RVManager in the scene; the gem offer cannot be shown");
        return;
    }
    // The callbacks may run after this component is gone, so they capture a handle and resolve it
    // when they run, instead of capturing this.
    engine::Handle<GeneralUI> self = this;
    rv->ShowRv(
        kGemOfferPlacement,
        [self] {
            // The gems do not go through self, so they are added even if this interface has been
            // destroyed in the meantime.
            if (auto* money = MoneyManager::instance.get()) {
                money->ModifyMoney(kGemOfferAmount);
            } else {
                Log::Error("GeneralUI: no MoneyManager to add the {} gems to", kGemOfferAmount);
            }
            // Both outcomes set the time scale back to 1, outside the check on self, so the game
            // does not stay paused when the interface is gone.
            engine::Time::SetTimeScale(1);
            if (auto* ui = self.get()) ui->OnClickNotEnoughGemsUICloseButton();
        },
        [self] {
            Log::Info("User didn't watch add or add was not ready.");
            engine::Time::SetTimeScale(1);
            if (auto* ui = self.get()) ui->OnClickNotEnoughGemsUICloseButton();
        });
}

// --- links and quit ---

void GeneralUI::OnClickQuitButton() {
    engine::Application::Quit();
}

void GeneralUI::OnClickTermsOfUseButton() {
    // Open returns false on failure, and the click then leaves only a warning in the log.
    if (!engine::UrlOpener::Get().Open(termsOfUseUrl))
        Log::Warn("GeneralUI: the terms-of-use page '{}' could not be opened", termsOfUseUrl);
}

void GeneralUI::OnClickPrivacyPolicyButton() {
    if (!engine::UrlOpener::Get().Open(privacyPolicyUrl))
        Log::Warn("GeneralUI: the privacy-policy page '{}' could not be opened", privacyPolicyUrl);
}

}  // namespace verdict
