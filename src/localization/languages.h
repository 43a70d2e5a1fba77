// The languages of the game, their short forms, and the language table with the enabled flag
// and the font of each language.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verdict {

enum class LocalizationLanguageEnum {
    English = 0,
    Chinese_Traditional = 1,
    Chinese_Simplified = 2,
    French = 3,
    German = 4,
    Italian = 5,
    Japanese = 6,
    Korean = 7,
    Portuguese_Brazil = 8,
    Russian = 9,
    Spanish_Spain = 10,
    Turkish = 11,
};

// Same numbering as the languages.
enum class LanguageShortForm { en = 0, zh_TW, zh_CN, fr, de, it, ja, kr, pt_BR, ru, es_ES, tr };

inline constexpr int kLanguageCount = 12;

std::string_view EnumName(LocalizationLanguageEnum language);  // "French"
std::string_view ShortFormName(LanguageShortForm form);        // "kr"
// Reverse of the two above; nullopt for a name that is not one of the twelve.
std::optional<LocalizationLanguageEnum> LanguageFromName(std::string_view name);
std::optional<LanguageShortForm> ShortFormFromName(std::string_view name);

struct LanguageInfo {
    std::string name;
    LocalizationLanguageEnum longLanForm = LocalizationLanguageEnum::English;
    LanguageShortForm shortTextForm = LanguageShortForm::en;
    bool isEnabled = false;
    std::string font;  // font name; empty: none
    // Its translators call it complete: the checks fail on any text it lacks, any marker it
    // loses and any text that does not fit. Until then these are reported as notes.
    bool translated = false;
};

// The files behind a font name, for the window's text renderer.
struct FontFiles {
    std::string regular;  // path of the font file
    std::string bold;     // empty: the regular file is used for bold text too
};

struct LocalizationConfig {
    std::vector<LanguageInfo> arrayOfSupportedLanguages;
    std::string defaultFont;
    std::map<std::string, FontFiles, std::less<>> fontFiles;  // font name -> files

    // The files of a font name; nullptr for an unknown or empty name.
    const FontFiles* FontFilesOf(std::string_view fontName) const;

    // The table a new configuration starts with: every language, only English enabled, no fonts.
    static LocalizationConfig Defaults();
    // The shipped table (languages.json in the data folder). Throws ContentError.
    static LocalizationConfig Read(std::string_view text, std::string_view fileName);
};

}  // namespace verdict
