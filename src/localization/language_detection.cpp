/*
 * Maps device settings and typed language codes to the game's languages through one table.
 * LanguageFromDevice walks the rows in order and takes the first that fits the engine language or
 * the locale. LocaleForLanguageCode uses the same rows the other way round: it finds the row for a
 * code and builds the locale text that the engine then parses. Row order therefore serves two
 * purposes, the priority of matches and the index by language number.
 */
#include "localization/language_detection.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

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

// Gives "fr" for a row without a country and "pt_BR" for one with a country.
std::string LocaleOf(const DetectionRow& row) {
    std::string locale(row.language);
    if (row.country) {
        locale += '_';
        locale += *row.country;
    }
    return locale;
}

}  // namespace

// Tries a game short form first, then a bare language code, and last the code as typed. "zh-TW"
// becomes "zh_TW" and matches a short form; "PT" matches none, is lower-cased to "pt", finds one
// row and gives "pt_BR"; "sv" finds no row and goes to the engine's parser unchanged.
LanguageCodeChoice LocaleForLanguageCode(std::string_view code) {
    std::string name(code);
    std::replace(name.begin(), name.end(), '-', '_');
    std::string row;
    if (auto form = ShortFormFromName(name)) {
        // The short form's number is used as the row index, so kTable must keep the order of the
        // language enums. "kr" is number 7, the Korean row, and yields the locale "ko".
        row = LocaleOf(kTable[size_t(*form)]);
    } else if (name.find('_') == std::string::npos) {
        std::string lower = name;
        // std::tolower is undefined for negative values, which a signed char can hold, hence the
        // cast.
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        std::vector<const DetectionRow*> rows;
        for (const DetectionRow& r : kTable)
            if (r.language == lower) rows.push_back(&r);
        // Reached with "zh", whose two rows produce an error that offers zh_TW or zh_CN, in table
        // order.
        if (rows.size() > 1) {
            std::string error = "'";
            error += name;
            error += "' names more than one language: use ";
            for (size_t i = 0; i < rows.size(); ++i) {
                if (i > 0) error += " or ";
                error += ShortFormName(LanguageShortForm(int(rows[i]->result)));
            }
            return {std::nullopt, error};
        }
        if (rows.size() == 1) row = LocaleOf(*rows.front());
    }
    // An empty row means the table had no say, so the caller's own spelling is parsed, hyphens
    // included.
    auto locale = engine::ParseLanguageOverride(row.empty() ? code : std::string_view(row));
    if (!locale)
        return {std::nullopt,
                std::string("'").append(code).append("' is not a language code such as de, pt_BR or zh_TW")};
    return {locale, {}};
}

// Either side is enough for a row to match, so an earlier row matched by one beats a later row
// matched by the other: engine German with locale "pt" and "BR" gives German. Engine English
// matches the first row whatever the locale says.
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
