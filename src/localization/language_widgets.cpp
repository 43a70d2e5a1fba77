/*
 * Writes language-dependent text into a few widgets and lets a button change the language. The two
 * followers rebuild their texts from scratch in UpdateText, so they can be called repeatedly. The
 * button keeps a click listener from Awake to OnDestroy and passes its chosen language to the
 * current LocalizationManager.
 */
#include "localization/language_widgets.h"

#include "localization/english_key.h"
#include "localization/localization_manager.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"

namespace verdict {

// The text is localized before the number goes in, so one entry with "{0}" serves every level and
// a translation may place the number where it likes. Widgets that are not set are skipped.
void UI_Controller::UpdateText() {
    const std::string number = std::to_string(_currentLevel);
    if (auto* level = Level.get()) level->text = FormatPlaceholders(Localize("Level {0}"), {number});
    if (auto* dayComplete = DayComplete.get())
        dayComplete->text = FormatPlaceholders(Localize("Day {0} complete!"), {number});
    if (auto* levelTmp = LevelTMP.get()) {
        levelTmp->text = FormatPlaceholders(Localize("Level {0}"), {number});
        levelTmp->font = LocalizedFont();
    }
}

void SystemLanguageScript::UpdateText() {
    auto* manager = LocalizationManager::Current();
    // Shows the identifier from EnumName, not a translated name, and falls back to "English" while
    // there is no manager.
    if (auto* text = systemLanguage.get())
        text->text = std::string(EnumName(manager ? manager->Language() : LocalizationLanguageEnum::English));
}

void Debug_LocaliziationButton::Awake() {
    btn = GetComponent<engine::Button>();
    if (!btn) {
        engine::Log::Warn("Debug_LocaliziationButton: no button on {}", gameObject().Path());
        return;
    }
    // The language is read at the press, so a scene may set it after the button woke.
    engine::Handle<Debug_LocaliziationButton> self(this);
    listener_ = btn->onClick.AddListener([self] {
        auto* manager = LocalizationManager::Current();
        if (manager && self) manager->Debug_ChangeLanguage(self->localizationLanguage);
    });
}

void Debug_LocaliziationButton::OnDestroy() {
    // Both can be missing: the button may be gone first, and listener_ is still 0 if Awake found
    // no button.
    if (auto* button = btn.get(); button && listener_) button->onClick.RemoveListener(listener_);
}

}  // namespace verdict
