#include "localization/language_detection.h"

#include <array>
#include <optional>

namespace verdict {

namespace {

using engine::SystemLanguage;
using L = LocalizationLanguageEnum;

struct DetectionRow {
    std::optional<SystemLanguage> systemLanguage;  // none: only the locale can pick this row
    std::string_view language;
    std::optional<std::string_view> country;  // none: any country
    L result;
};

// Order matters: an engine language of French with a locale of "en" lands on English first.
constexpr std::array<DetectionRow, 12> kTable{{
    {SystemLanguage::English, "en", std::nullopt, L::English},
    {SystemLanguage::ChineseTraditional, "zh", "TW", L::Chinese_Traditional},
    {SystemLanguage::ChineseSimplified, "zh", "CN", L::Chinese_Simplified},
    {SystemLanguage::French, "fr", std::nullopt, L::French},
    {SystemLanguage::German, "de", std::nullopt, L::German},
    {SystemLanguage::Italian, "it", std::nullopt, L::Italian},
    {SystemLanguage::Japanese, "ja", std::nullopt, L::Japanese},
    {SystemLanguage::Korean, "ko", std::nullopt, L::Korean},
    {std::nullopt, "pt", "BR", L::Portuguese_Brazil},
    {SystemLanguage::Russian, "ru", std::nullopt, L::Russian},
    {std::nullopt, "es", "ES", L::Spanish_Spain},
    {SystemLanguage::Turkish, "tr", std::nullopt, L::Turkish},
}};

}  // namespace

LocalizationLanguageEnum LanguageFromDevice(SystemLanguage systemLanguage, std::string_view localeLanguage,
                                            std::string_view localeCountry) {
    for (const DetectionRow& row : kTable) {
        const bool byEngine = row.systemLanguage && *row.systemLanguage == systemLanguage;
        const bool byLocale =
            localeLanguage == row.language && (!row.country || localeCountry == *row.country);
        if (byEngine || byLocale) return row.result;
    }
    return L::English;
}

}  // namespace verdict
