// LocalizationManager: creation, language and font choice, loading of the localization files,
// and the run-time switch. The lookup and its miss reports are in localization_lookup.cpp.
#include "localization/localization_manager.h"

#include "common/app_services.h"
#include "localization/language_detection.h"
#include "localization/localization_file.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/store/errors.h"
#include "platform/store/json_reader.h"
#include "platform/store/resources.h"
#include "platform/system/system_info.h"

namespace verdict {

namespace {

// Callers pass the bare file name: "localization_en" becomes "localization/localization_en.json".
std::string ResourceName(const std::string& fileName) {
    return "localization/" + fileName + ".json";
}

}  // namespace

LocalizationManager* LocalizationManager::Current() {
    if (Instance.id().IsNull() || !engine::ObjectRegistry::current) return nullptr;
    return dynamic_cast<LocalizationManager*>(engine::ObjectRegistry::current->Resolve(Instance.id()));
}

void LocalizationManager::Awake() {
    if (Current()) {
        // A second manager (a scene that carries one of its own): the first one stays in charge.
        engine::Destroy(this);
        return;
    }
    Instance = this;
    gameObject().MarkSurvivesLoads();
    Initialise();
}

void LocalizationManager::OnDestroy() {
    // A duplicate turned away by Awake must leave Instance pointing at the first manager, or
    // Localize would go back to returning plain English.
    if (Current() == this) Instance = nullptr;
}

void LocalizationManager::Initialise() {
    // The order matters: GetLocalizedFont reads language_, so the language has to be settled
    // before the font is looked up.
    language_ = GetSystemLanguage();
    font_ = GetLocalizedFont();
    LoadLocalizationText(language_);
}

// The device's language counts only if the table has an enabled row for it. A missing or disabled
// row gives English, which itself needs no row.
LocalizationLanguageEnum LocalizationManager::GetSystemLanguage() const {
    const engine::SystemInfo& system = engine::SystemInfo::Get();
    const LocalizationLanguageEnum wanted =
        LanguageFromDevice(system.systemLanguage(), system.languageCode(), system.countryCode());
    for (const LanguageInfo& row : _localizationConfig.arrayOfSupportedLanguages)
        if (row.longLanForm == wanted && row.isEnabled) return wanted;
    return LocalizationLanguageEnum::English;
}

// Looks up the row for language_, enabled or not. The default font serves only a language without
// a row; a row with an empty font is logged and yields the empty name.
std::string LocalizationManager::GetLocalizedFont() {
    for (const LanguageInfo& row : _localizationConfig.arrayOfSupportedLanguages) {
        if (row.longLanForm != language_) continue;
        if (row.font.empty())
            engine::Log::Error("Localization:: please set font for " + std::string(EnumName(language_)));
        return row.font;
    }
    return _localizationConfig.defaultFont;
}

LanguageShortForm LocalizationManager::GetLocalizationShortForm(LocalizationLanguageEnum language) {
    const int value = int(language);
    // The cast goes by number, so both enums must list the languages in the same order. Zero,
    // negatives and values from kLanguageCount up become en.
    return value >= 1 && value < kLanguageCount ? LanguageShortForm(value) : LanguageShortForm::en;
}

void LocalizationManager::LoadLocalizationText(LocalizationLanguageEnum language) {
    _localizationFileName = "localization_" + std::string(ShortFormName(GetLocalizationShortForm(language)));
    LoadLocalizedTexts(_localizationFileName);
}

void LocalizationManager::LoadLocalizedTexts(const std::string& localizationFileName) {
    // Whatever happens below, later miss reports name the file that was asked for.
    _loadedJsonFileName = localizationFileName;
    if (!engine::HasResources()) {
        engine::Log::Error("Localization:: no data folder, texts stay in English");
        // Drops the previous language's texts, which would otherwise stay in the table after a
        // switch that found no data.
        _localizedTexts.clear();
        return;
    }
    std::string resource = ResourceName(localizationFileName);
    try {
        std::optional<std::string> text = engine::Resources().Load(resource);
        if (!text) {
            // The variable is overwritten so that the reader below is given the name of the file
            // actually loaded, not the one asked for.
            resource = ResourceName("localization_en");
            text = engine::Resources().Load(resource);
        }
        if (!text) {
            engine::Log::Error("Localization:: neither " + ResourceName(localizationFileName) + " nor " +
                               resource + " exists, texts stay in English");
            _localizedTexts.clear();
            return;
        }
        auto file = ReadLocalizationFile(*text, resource);
        std::map<std::string, std::string, std::less<>> texts;
        for (auto& item : file.items) {
            // The first entry for a key wins; a later one is logged and skipped.
            if (texts.count(item.key)) {
                engine::Log::Warn("LoadLocalizedTexts -> [Warning] key = " + item.key + " already exists!");
                continue;
            }
            texts.emplace(std::move(item.key), std::move(item.value));
        }
        // Replaced in one step once reading has succeeded, so a ContentError from above leaves the
        // old table whole.
        _localizedTexts = std::move(texts);
    } catch (const engine::ContentError& e) {
        // Broken shipped content: keep the texts we had and let the app stop with the message.
        engine::Log::Error(e.what());
        AppServices::Fail(e.what());
    }
}

// Takes the language as given, without the enabled check of GetSystemLanguage. Font and texts must
// both be in place before the event, because the labels call Localize and LocalizedFont straight
// from their listeners.
void LocalizationManager::Debug_ChangeLanguage(LocalizationLanguageEnum language) {
    language_ = language;
    font_ = GetLocalizedFont();
    LoadLocalizationText(language_);
    if (!onLanguageChanged.empty()) onLanguageChanged.Invoke();
}

std::string Localize(std::string_view englishText, const engine::GameObject* context) {
    if (auto* manager = LocalizationManager::Current())
        return manager->GetLocalizedValueByEnglishTextAsKey(englishText, context);
    return std::string(englishText);
}

std::string LocalizedFont() {
    auto* manager = LocalizationManager::Current();
    return manager ? manager->Font() : std::string();
}

}  // namespace verdict
