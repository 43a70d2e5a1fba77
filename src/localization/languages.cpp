/*
 * Converts languages between enum values and names, and builds the language table, either from
 * defaults or from JSON text. Read works in two stages: it first loads raw rows and fonts as
 * strings, then checks names, short forms, duplicates and font references while it fills the
 * LocalizationConfig. The first problem found throws a ContentError with the file name and the
 * JSON path, so a caller does not receive a half-checked table. The name arrays and both enums
 * share one numbering, on which the conversions rest.
 */
#include "localization/languages.h"

#include <array>
#include <set>

#include "platform/store/errors.h"
#include "platform/store/json_document.h"

namespace verdict {

namespace {

// Indexed by the enum's number, so the order must match LocalizationLanguageEnum. These names are
// also the ones that Read accepts in longLanForm.
constexpr std::array<std::string_view, kLanguageCount> kEnumNames = {
    "English",
    "Chinese_Traditional",
    "Chinese_Simplified",
    "French",
    "German",
    "Italian",
    "Japanese",
    "Korean",
    "Portuguese_Brazil",
    "Russian",
    "Spanish_Spain",
    "Turkish",
};
// Same order as kEnumNames: index 7 is "kr" here and "Korean" there. LanguageShortForm must follow
// it too.
constexpr std::array<std::string_view, kLanguageCount> kShortNames = {
    "en", "zh_TW", "zh_CN", "fr", "de", "it", "ja", "kr", "pt_BR", "ru", "es_ES", "tr",
};

// The file as written, before names are turned into languages.
struct LanguageRow {
    // Languages stay strings here so that Read can report an unknown name together with its row
    // number.
    std::string name, longLanForm, shortTextForm, font;
    bool isEnabled = false, translated = false;
    void ReadFields(engine::JsonFields& f) {
        f.Field("translated", translated);
        f.Field("name", name);
        f.Field("longLanForm", longLanForm);
        f.Field("shortTextForm", shortTextForm);
        f.Field("isEnabled", isEnabled);
        f.Field("font", font);
    }
};

struct FontRow {
    std::string regular, bold;
    void ReadFields(engine::JsonFields& f) {
        f.Field("regular", regular);
        f.Field("bold", bold);
    }
};

// Being noreturn matters to the callers: after a failed check Read goes on to dereference the
// optional it has just tested.
[[noreturn]] void Broken(std::string_view fileName, const std::string& where, const std::string& what) {
    throw engine::ContentError(std::string(fileName) + ": " + where + ": " + what);
}

}  // namespace

// The range test covers values made by casting an int, which an enum class does not limit to its
// enumerators. Such a value gets the English name.
std::string_view EnumName(LocalizationLanguageEnum language) {
    const int i = int(language);
    return i >= 0 && i < kLanguageCount ? kEnumNames[size_t(i)] : std::string_view("English");
}

std::string_view ShortFormName(LanguageShortForm form) {
    const int i = int(form);
    return i >= 0 && i < kLanguageCount ? kShortNames[size_t(i)] : std::string_view("en");
}

// Exact, case-sensitive comparison: "French" gives number 3, while "french" gives nullopt.
std::optional<LocalizationLanguageEnum> LanguageFromName(std::string_view name) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (kEnumNames[size_t(i)] == name) return LocalizationLanguageEnum(i);
    return std::nullopt;
}

// Compares exactly, with an underscore: "zh_TW" is found and "zh-TW" is not, so callers must
// replace hyphens first.
std::optional<LanguageShortForm> ShortFormFromName(std::string_view name) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (kShortNames[size_t(i)] == name) return LanguageShortForm(i);
    return std::nullopt;
}

// The pointer refers to an entry inside this config's map. It must not be used after the config is
// destroyed or that entry is erased.
const FontFiles* LocalizationConfig::FontFilesOf(std::string_view fontName) const {
    auto it = fontFiles.find(fontName);
    return it == fontFiles.end() ? nullptr : &it->second;
}

LocalizationConfig LocalizationConfig::Defaults() {
    LocalizationConfig config;
    for (int i = 0; i < kLanguageCount; ++i) {
        LanguageInfo row;
        row.name = std::string(kEnumNames[size_t(i)]);
        row.longLanForm = LocalizationLanguageEnum(i);
        row.shortTextForm = LanguageShortForm(i);
        // Number 0 is English, the one language that starts enabled.
        row.isEnabled = i == 0;
        config.arrayOfSupportedLanguages.push_back(std::move(row));
    }
    return config;
}

// Languages missing from the table are not added, so the result may hold fewer than twelve rows,
// in file order. Either a complete config is returned or an exception leaves the function.
LocalizationConfig LocalizationConfig::Read(std::string_view text, std::string_view fileName) {
    const nlohmann::json json = engine::ParseJson(text, fileName);
    if (!json.is_object()) Broken(fileName, "$", "expected an object");

    std::vector<LanguageRow> rows;
    std::map<std::string, FontRow> fonts;
    std::string defaultFont;
    {
        const engine::JsonPath root;
        engine::JsonFields fields(engine::JsonValue{&json, fileName, root});
        // Tested by hand so that a missing table is an error, while a table that is present but
        // empty passes and gives no languages.
        if (!fields.Has("arrayOfSupportedLanguages"))
            Broken(fileName, "$.arrayOfSupportedLanguages", "the language table is missing");
        fields.Field("arrayOfSupportedLanguages", rows);
        fields.Field("defaultFont", defaultFont);
        if (fields.Has("fontFiles")) {
            const auto& table = json["fontFiles"];
            if (!table.is_object())
                Broken(fileName, "$.fontFiles", "expected an object of font name -> files");
            // Each path element points to its parent, so root and tablePath have to stay alive
            // while here is in use. A font without a regular file is refused; a missing bold one
            // is allowed.
            for (auto& [fontName, files] : table.items()) {
                const engine::JsonPath tablePath{&root, "fontFiles"};
                const engine::JsonPath here{&tablePath, fontName};
                FontRow row;
                engine::json_detail::ReadValue(engine::JsonValue{&files, fileName, here}, row);
                if (row.regular.empty())
                    Broken(fileName, here.ToString() + ".regular", "the font file is missing");
                fonts.emplace(fontName, std::move(row));
            }
        }
    }

    LocalizationConfig config;
    // The fonts must be in the config before the first checkFont call, because the check looks
    // names up in this map.
    for (auto& [fontName, row] : fonts) config.fontFiles.emplace(fontName, FontFiles{row.regular, row.bold});
    // An empty name means that no font was chosen and passes; a name that is given must exist in
    // fontFiles.
    auto checkFont = [&](const std::string& font, const std::string& where) {
        if (!font.empty() && !config.fontFiles.count(font))
            Broken(fileName, where, "no font named '" + font + "' in $.fontFiles");
    };
    checkFont(defaultFont, "$.defaultFont");
    config.defaultFont = defaultFont;

    std::set<LocalizationLanguageEnum> seen;
    for (size_t i = 0; i < rows.size(); ++i) {
        const LanguageRow& row = rows[i];
        // Gives error paths such as "$.arrayOfSupportedLanguages[3]", counted from 0.
        const std::string at = "$.arrayOfSupportedLanguages[" + std::to_string(i) + "]";
        auto language = LanguageFromName(row.longLanForm);
        if (!language) Broken(fileName, at + ".longLanForm", "unknown language '" + row.longLanForm + "'");
        // The short form shares the language's number; writing it down is optional, getting it wrong is not.
        LanguageShortForm shortForm = LanguageShortForm(int(*language));
        if (!row.shortTextForm.empty()) {
            auto given = ShortFormFromName(row.shortTextForm);
            if (!given)
                Broken(fileName, at + ".shortTextForm", "unknown short form '" + row.shortTextForm + "'");
            // For Chinese_Traditional, number 1, a written "zh_CN" is number 2 and is refused,
            // with "zh_TW" named as the right form.
            if (*given != shortForm)
                Broken(fileName, at + ".shortTextForm",
                       "'" + row.shortTextForm + "' is not the short form of " + row.longLanForm + " ('" +
                           std::string(ShortFormName(shortForm)) + "')");
        }
        // insert reports false when the language is already in the set, which catches a second row
        // for the same language even if its display name differs.
        if (!seen.insert(*language).second)
            Broken(fileName, at + ".longLanForm", row.longLanForm + " is listed twice");
        checkFont(row.font, at + ".font");
        LanguageInfo info;
        // Without a display name the row goes by its enum name.
        info.name = row.name.empty() ? row.longLanForm : row.name;
        info.longLanForm = *language;
        info.shortTextForm = shortForm;
        info.isEnabled = row.isEnabled;
        info.font = row.font;
        info.translated = row.translated;
        config.arrayOfSupportedLanguages.push_back(std::move(info));
    }
    return config;
}

}  // namespace verdict
