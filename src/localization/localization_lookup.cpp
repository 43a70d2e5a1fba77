// LocalizationManager: the lookup by English text and the analytics reports of texts that
// could not be translated.
#include <execinfo.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "common/pref_keys.h"
#include "localization/english_key.h"
#include "localization/localization_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"

namespace verdict {

namespace {

constexpr int kMissReportTarget = 4;  // the analytics back-end that collects missing texts
// Frames beyond this depth are cut off; backtrace fills at most this many.
constexpr int kMaxStackFrames = 48;

// Returns one symbol per line, or an empty string if the symbols cannot be allocated.
std::string CurrentStackTrace() {
    void* frames[kMaxStackFrames];
    const int count = backtrace(frames, kMaxStackFrames);
    char** symbols = backtrace_symbols(frames, count);
    if (!symbols) return {};
    std::string trace;
    for (int i = 1; i < count; ++i) {  // frame 0 is this function
        trace += symbols[i];
        trace += '\n';
    }
    // backtrace_symbols allocates the array and its strings as one block, so this single free
    // releases them all. The strings must be copied out before it.
    std::free(symbols);
    return trace;
}

// Reports can be made before the saved values are open, in which case 0 is sent.
int SavedInt(std::string_view key) {
    return engine::HasPrefs() ? engine::Prefs().GetInt(key) : 0;
}

std::string ActiveScenePath() {
    const engine::SceneManager* scenes = engine::SceneManager::current;
    return "scenes/" + (scenes ? scenes->activeSceneName() : std::string());
}

}  // namespace

// Expects a key that is already normalised. nullptr means there is no entry, which the caller
// tells apart from an entry with an empty value. The pointer refers into _localizedTexts and lasts
// only as long as that entry.
const std::string* LocalizationManager::GetLocalizedValue(std::string_view key) const {
    auto it = _localizedTexts.find(key);
    return it == _localizedTexts.end() ? nullptr : &it->second;
}

bool LocalizationManager::CheckStringContainsLetter(std::string_view value) {
    return ContainsLetter(value);
}

std::string LocalizationManager::GetObjectPath(const engine::GameObject* object) {
    return object ? object->Path() : std::string("null");
}

// Returns the translation, or the caller's text unchanged in three cases: it holds no letter, its
// entry is empty, or it has no entry. Each case sends a report under its own event name. The
// fallback is the original key, not the normalised one, so "Play" stays "Play" on screen and does
// not become "play".
std::string LocalizationManager::GetLocalizedValueByEnglishTextAsKey(std::string_view key,
                                                                     const engine::GameObject* context) {
    // Stored in a member because ReportMiss reads it from there, so it has to be set before any of
    // the returns below.
    _tempLocalizationKey = NormaliseEnglishKey(key);
    // Texts such as "100%" end here and are not looked up, even if the table has an entry for
    // them.
    if (!CheckStringContainsLetter(key)) {
        engine::Log::Info("QX_DEBUG:: LocalizationManager: key = '" + std::string(key) +
                          "' -> value for this key is numeric -> RETURN the key");
        ReportMiss("localizationManager_numeric_key", key, context);
        return std::string(key);
    }
    if (const std::string* value = GetLocalizedValue(_tempLocalizationKey)) {
        if (!value->empty()) return *value;
        engine::Log::Error("QX_DEBUG:: LocalizationManager: key = '" + std::string(key) +
                           "' -> value for this key is empty -> RETURN the key");
        ReportMiss("localizationManager_empty_key_value", key, context);
        return std::string(key);
    }
    ReportMiss("localizationManager_key_not_exist", key, context);
    return std::string(key);
}

// Gathers the text, the loaded file, the saved progress, the scene, the object path and the call
// stack, so that a missing text can be traced to the place that asked for it.
void LocalizationManager::ReportMiss(const char* eventName, std::string_view key,
                                     const engine::GameObject* context) {
    // A lookup also works without an engine; it then just sends no report.
    if (!engine::Engine::current) return;
    nlohmann::json params = nlohmann::json::object();
    params["key"] = std::string(key);
    params["tempLocalizedString"] = _tempLocalizationKey;
    params["jsonFileName"] = _loadedJsonFileName;
    params["missionID"] = SavedInt(prefs::kTotalLevelIndex);
    params["vipLevelID"] = SavedInt(prefs::kTotalVipLevelIndex);
    params["activeScenePath"] = ActiveScenePath();
    params["gameObjectPath"] = GetObjectPath(context);
    params["stackTrace"] = CurrentStackTrace();
    engine::Engine::current->analytics().LogEvent(eventName, std::move(params), kMissReportTarget, false,
                                                  false);
}

}  // namespace verdict
