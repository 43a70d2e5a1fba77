// SystemInfo: what the operating system says about the player, read once at start-up.
//
// The locale comes from the environment: the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty decides (as the C library does for messages). "C", "POSIX" and values that
// do not start with a language code mean "no locale": empty codes and SystemLanguage::Unknown.
// A --lang override ("de", "pt_BR", "zh-TW") replaces both the language and the country.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/store/paths.h"

namespace engine {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
};

std::string_view SystemLanguageName(SystemLanguage language);  // "English", "ChineseTraditional", ...

struct LocaleInfo {
    std::string languageCode;  // ISO 639 in lower case ("pt"); empty without a locale
    std::string countryCode;   // ISO 3166 / UN M.49 in upper case ("BR"); may be empty
    SystemLanguage language = SystemLanguage::Unknown;

    bool operator==(const LocaleInfo&) const = default;
};

// A POSIX locale name such as "pt_BR.UTF-8", "de_DE@euro", "en" or "C". Never fails: anything
// that is not a locale name gives an empty LocaleInfo.
LocaleInfo ParseLocaleName(std::string_view name);

// A --lang value: "de", "pt_BR", "pt-BR", "zh_TW". nullopt when it is not of that shape.
std::optional<LocaleInfo> ParseLanguageOverride(std::string_view code);

// The locale of the environment (LC_ALL, then LC_MESSAGES, then LANG).
LocaleInfo DetectLocale(const EnvLookup& env = SystemEnv);

// Chinese is split by script: Taiwan, Hong Kong and Macau write traditional characters.
SystemLanguage LanguageFromCodes(std::string_view languageCode, std::string_view countryCode);

class SystemInfo {
public:
    // The one the app installed; when none is, a process-wide one read from the environment.
    static inline SystemInfo* current = nullptr;
    static SystemInfo& Get();

    explicit SystemInfo(LocaleInfo locale) : locale_(std::move(locale)) {}

    SystemLanguage systemLanguage() const { return locale_.language; }
    const std::string& languageCode() const { return locale_.languageCode; }
    const std::string& countryCode() const { return locale_.countryCode; }
    const LocaleInfo& locale() const { return locale_; }
    void SetLocale(LocaleInfo locale) { locale_ = std::move(locale); }

private:
    LocaleInfo locale_;
};

}  // namespace engine
