/*
 * Turns locale names into a language code, a country code and a SystemLanguage value. DetectLocale
 * picks one environment variable and hands it to ParseLocaleName, which answers malformed text
 * with an empty or partial locale, while ParseLanguageOverride rejects it with nullopt. Both split
 * the text, check the parts and finish in MakeLocale, which normalises case and asks
 * LanguageFromCodes for the enum value. SystemInfo::Get serves the installed instance or one built
 * from the environment on first use.
 */
#include "platform/system/system_info.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

// Several codes may map to one language. A code must be in lower case, because LanguageFromCodes
// lowers its input and then compares exactly.
struct LanguageEntry {
    std::string_view code;  // ISO 639-1, plus the older codes some systems still report
    SystemLanguage language;
};

// Chinese has no row: LanguageFromCodes settles it from the country before it searches here.
constexpr std::array kLanguages = {
    LanguageEntry{"af", SystemLanguage::Afrikaans},     LanguageEntry{"ar", SystemLanguage::Arabic},
    LanguageEntry{"eu", SystemLanguage::Basque},        LanguageEntry{"be", SystemLanguage::Belarusian},
    LanguageEntry{"bg", SystemLanguage::Bulgarian},     LanguageEntry{"ca", SystemLanguage::Catalan},
    LanguageEntry{"cs", SystemLanguage::Czech},         LanguageEntry{"da", SystemLanguage::Danish},
    LanguageEntry{"nl", SystemLanguage::Dutch},         LanguageEntry{"en", SystemLanguage::English},
    LanguageEntry{"et", SystemLanguage::Estonian},      LanguageEntry{"fo", SystemLanguage::Faroese},
    LanguageEntry{"fi", SystemLanguage::Finnish},       LanguageEntry{"fr", SystemLanguage::French},
    LanguageEntry{"de", SystemLanguage::German},        LanguageEntry{"el", SystemLanguage::Greek},
    LanguageEntry{"he", SystemLanguage::Hebrew},        LanguageEntry{"iw", SystemLanguage::Hebrew},
    LanguageEntry{"hi", SystemLanguage::Hindi},         LanguageEntry{"hu", SystemLanguage::Hungarian},
    LanguageEntry{"is", SystemLanguage::Icelandic},     LanguageEntry{"id", SystemLanguage::Indonesian},
    LanguageEntry{"in", SystemLanguage::Indonesian},    LanguageEntry{"it", SystemLanguage::Italian},
    LanguageEntry{"ja", SystemLanguage::Japanese},      LanguageEntry{"ko", SystemLanguage::Korean},
    LanguageEntry{"lv", SystemLanguage::Latvian},       LanguageEntry{"lt", SystemLanguage::Lithuanian},
    LanguageEntry{"no", SystemLanguage::Norwegian},     LanguageEntry{"nb", SystemLanguage::Norwegian},
    LanguageEntry{"nn", SystemLanguage::Norwegian},     LanguageEntry{"pl", SystemLanguage::Polish},
    LanguageEntry{"pt", SystemLanguage::Portuguese},    LanguageEntry{"ro", SystemLanguage::Romanian},
    LanguageEntry{"ru", SystemLanguage::Russian},       LanguageEntry{"sh", SystemLanguage::SerboCroatian},
    LanguageEntry{"sr", SystemLanguage::SerboCroatian}, LanguageEntry{"hr", SystemLanguage::SerboCroatian},
    LanguageEntry{"bs", SystemLanguage::SerboCroatian}, LanguageEntry{"sk", SystemLanguage::Slovak},
    LanguageEntry{"sl", SystemLanguage::Slovenian},     LanguageEntry{"es", SystemLanguage::Spanish},
    LanguageEntry{"sv", SystemLanguage::Swedish},       LanguageEntry{"th", SystemLanguage::Thai},
    LanguageEntry{"tr", SystemLanguage::Turkish},       LanguageEntry{"uk", SystemLanguage::Ukrainian},
    LanguageEntry{"vi", SystemLanguage::Vietnamese},
};

// Indexed by the numeric value of SystemLanguage, so a new language has to go in at the same
// position in both lists.
constexpr std::array kLanguageNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "ChineseSimplified",
    "ChineseTraditional",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hindi",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "Unknown",
};
// Unknown is the last enumerator, so this catches a missing or surplus name, but not two names in
// the wrong order.
static_assert(kLanguageNames.size() == size_t(SystemLanguage::Unknown) + 1);

// The cast matters because the cctype predicates are undefined for negative values, which bytes
// above 0x7f become where char is signed. An empty string gives true, so callers check the size as
// well.
bool AllOf(std::string_view s, int (*pred)(int)) {
    for (char c : s)
        if (!pred(static_cast<unsigned char>(c))) return false;
    return true;
}

// The length check alone turns away "C" and "POSIX". A three-letter code passes and is kept in
// languageCode, but the table has only two-letter codes, so its language is Unknown.
bool IsLanguagePart(std::string_view s) {
    return (s.size() == 2 || s.size() == 3) && AllOf(s, std::isalpha);
}
// Two letters (ISO 3166) or three digits (UN M.49, e.g. "419" for Latin America).
bool IsCountryPart(std::string_view s) {
    return (s.size() == 2 && AllOf(s, std::isalpha)) || (s.size() == 3 && AllOf(s, std::isdigit));
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

LocaleInfo MakeLocale(std::string_view language, std::string_view country) {
    LocaleInfo info{Lower(language), Upper(country), SystemLanguage::Unknown};
    info.language = LanguageFromCodes(info.languageCode, info.countryCode);
    return info;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    // A value outside the enum, even a negative one, becomes an index past the table and gets
    // "Unknown".
    auto index = size_t(language);
    return index < kLanguageNames.size() ? kLanguageNames[index] : "Unknown";
}

SystemLanguage LanguageFromCodes(std::string_view languageCode, std::string_view countryCode) {
    std::string language = Lower(languageCode);
    if (language == "zh") {
        std::string country = Upper(countryCode);
        // Any other country, or none, counts as simplified: "zh" and "zh_SG" both do.
        bool traditional = country == "TW" || country == "HK" || country == "MO";
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    for (const auto& entry : kLanguages)
        if (entry.code == language) return entry.language;
    return SystemLanguage::Unknown;
}

LocaleInfo ParseLocaleName(std::string_view name) {
    // language[_territory][.codeset][@modifier]
    name = name.substr(0, name.find_first_of(".@"));
    // "pt_BR.UTF-8" has been cut to "pt_BR" by now and splits into "pt" and "BR". Without a
    // separator sep is npos, and substr then takes the whole name as the language.
    auto sep = name.find_first_of("_-");
    std::string_view language = name.substr(0, sep);
    std::string_view country = sep == std::string_view::npos ? std::string_view{} : name.substr(sep + 1);
    if (!IsLanguagePart(language)) return {};
    // "en_Europe" therefore gives "en" with an empty country.
    if (!IsCountryPart(country)) country = {};  // keep the language of an odd territory
    return MakeLocale(language, country);
}

std::optional<LocaleInfo> ParseLanguageOverride(std::string_view code) {
    auto sep = code.find_first_of("_-");
    std::string_view language = code.substr(0, sep);
    if (!IsLanguagePart(language)) return std::nullopt;
    // "de" ends here with no country, but "de_" has a separator, so its empty country fails the
    // check below and the override is refused.
    if (sep == std::string_view::npos) return MakeLocale(language, {});
    std::string_view country = code.substr(sep + 1);
    if (!IsCountryPart(country)) return std::nullopt;
    return MakeLocale(language, country);
}

LocaleInfo DetectLocale(const EnvLookup& env) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        auto value = env(variable);
        // The first non-empty value decides even when it parses to nothing: LC_ALL=C with
        // LANG=de_DE.UTF-8 gives no locale.
        if (value && !value->empty()) return ParseLocaleName(*value);
    }
    return {};
}

SystemInfo& SystemInfo::Get() {
    // Tested on each call, so installing or clearing current takes effect at once. The fallback
    // reads the environment only when it is first needed; later changes to the variables do not
    // reach it.
    if (current) return *current;
    static SystemInfo fromEnvironment{DetectLocale()};
    return fromEnvironment;
}

}  // namespace engine
