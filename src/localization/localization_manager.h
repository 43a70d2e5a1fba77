// LocalizationManager: picks the language once at start from the device settings, loads its
// localization file, and translates texts by their English wording. It also hands out the
// font that suits the language. Survives scene loads.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "localization/languages.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
}

namespace verdict {

class LocalizationManager : public engine::Component {
public:
    static inline engine::Handle<LocalizationManager> Instance;
    static inline engine::Event<> onLanguageChanged;
    // The manager Instance names, or null; safe against a handle left over from an earlier world.
    static LocalizationManager* Current();

    LocalizationConfig _localizationConfig;  // the language table (set before the object wakes)

    LocalizationLanguageEnum Language() const { return language_; }
    const std::string& Font() const { return font_; }  // font name; empty: none

    // Translation of an English text; the English text itself when there is none (reported).
    // `context` is the object that shows the text, for the miss report; may be null.
    std::string GetLocalizedValueByEnglishTextAsKey(std::string_view key, const engine::GameObject* context);
    // Plain lookup with the key exactly as given; nullptr when missing.
    const std::string* GetLocalizedValue(std::string_view key) const;

    LocalizationLanguageEnum GetSystemLanguage() const;
    std::string GetLocalizedFont();
    void LoadLocalizationText(LocalizationLanguageEnum language);
    void LoadLocalizedTexts(const std::string& localizationFileName);
    static LanguageShortForm GetLocalizationShortForm(LocalizationLanguageEnum language);
    static bool CheckStringContainsLetter(std::string_view value);
    static std::string GetObjectPath(const engine::GameObject* object);
    void Debug_ChangeLanguage(LocalizationLanguageEnum language);

    const std::string& loadedJsonFileName() const { return _loadedJsonFileName; }
    const std::string& tempLocalizationKey() const { return _tempLocalizationKey; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Initialise();
    void ReportMiss(const char* eventName, std::string_view key, const engine::GameObject* context);

    LocalizationLanguageEnum language_ = LocalizationLanguageEnum::English;
    std::string font_;
    std::string _localizationFileName;
    std::map<std::string, std::string, std::less<>> _localizedTexts;
    std::string _loadedJsonFileName;
    std::string _tempLocalizationKey;
};

// Shorthand used by every component that shows a text: the translation, with the miss report
// naming `context`. Returns the key unchanged when no manager exists (tests of single parts).
std::string Localize(std::string_view englishText, const engine::GameObject* context = nullptr);
// The current language's font name, empty when no manager exists.
std::string LocalizedFont();

}  // namespace verdict
