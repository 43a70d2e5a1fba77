/*
 * Checks the language names, their short forms and the table that says which languages are enabled
 * and with which fonts. Names and short forms are two enums joined by a common number, and the
 * table can be built from defaults or read from JSON. Reading fills in omitted fields, then
 * rejects contradictions with an error that gives the file and the JSON path.
 */
#include "localization/languages.h"

#include <gtest/gtest.h>

#include "platform/store/errors.h"

namespace verdict {
namespace {

using L = LocalizationLanguageEnum;

// Each number must survive the trip to text and back in both enums, so adding a language means
// extending both in the same order. An unknown text gives an empty optional, not an error; "ko" is
// unknown because Korean's short form here is "kr".
TEST(LanguagesTest, NamesAndShortFormsShareTheLanguageNumbers) {
    EXPECT_EQ(EnumName(L::Portuguese_Brazil), "Portuguese_Brazil");
    EXPECT_EQ(ShortFormName(LanguageShortForm::kr), "kr");
    for (int i = 0; i < kLanguageCount; ++i) {
        EXPECT_EQ(LanguageFromName(EnumName(L(i))), L(i));
        EXPECT_EQ(ShortFormFromName(ShortFormName(LanguageShortForm(i))), LanguageShortForm(i));
    }
    EXPECT_EQ(LanguageFromName("Klingon"), std::nullopt);
    EXPECT_EQ(ShortFormFromName("ko"), std::nullopt);
}

TEST(LanguagesTest, ANewTableListsEveryLanguageWithOnlyEnglishEnabledAndNoFonts) {
    auto config = LocalizationConfig::Defaults();
    // The loop below reads a row for each language, so a shorter table must end the test before it
    // is indexed.
    ASSERT_EQ(config.arrayOfSupportedLanguages.size(), size_t(kLanguageCount));
    for (int i = 0; i < kLanguageCount; ++i) {
        const auto& row = config.arrayOfSupportedLanguages[size_t(i)];
        EXPECT_EQ(row.name, EnumName(L(i)));
        EXPECT_EQ(int(row.shortTextForm), i);
        // Number 0 is English, the one language a new table switches on.
        EXPECT_EQ(row.isEnabled, i == 0);
        EXPECT_EQ(row.font, "");
    }
    EXPECT_EQ(config.defaultFont, "");
}

// The rows leave out different fields to show what is filled in. Korean has no name and takes its
// language name; French has no short form and gets "fr" from its language, and without isEnabled
// it is off. Rows keep the order of the file, not that of the enum.
TEST(LanguagesTest, ATableReadsRowsInOrderWithTheirFontsAndFiles) {
    auto config = LocalizationConfig::Read(R"({
        "defaultFont": "Sans",
        "fontFiles": {"Sans": {"regular": "/f/sans.ttf", "bold": "/f/sans-bold.ttf"}, "Cjk": {"regular": "/f/cjk.ttc"}},
        "arrayOfSupportedLanguages": [
            {"longLanForm": "Korean", "shortTextForm": "kr", "isEnabled": true, "font": "Cjk"},
            {"name": "Français", "longLanForm": "French", "font": ""}
        ]})",
                                           "languages.json");
    ASSERT_EQ(config.arrayOfSupportedLanguages.size(), 2u);
    const auto& korean = config.arrayOfSupportedLanguages[0];
    EXPECT_EQ(korean.name, "Korean");
    EXPECT_EQ(korean.longLanForm, L::Korean);
    EXPECT_EQ(korean.shortTextForm, LanguageShortForm::kr);
    EXPECT_TRUE(korean.isEnabled);
    EXPECT_EQ(korean.font, "Cjk");
    const auto& french = config.arrayOfSupportedLanguages[1];
    EXPECT_EQ(french.name, "Français");
    EXPECT_EQ(french.shortTextForm, LanguageShortForm::fr);
    EXPECT_FALSE(french.isEnabled);
    EXPECT_EQ(config.defaultFont, "Sans");
    // The lookup returns a pointer that is null for an unknown font such as "Serif", so it is
    // checked before being followed.
    ASSERT_NE(config.FontFilesOf("Sans"), nullptr);
    EXPECT_EQ(config.FontFilesOf("Sans")->bold, "/f/sans-bold.ttf");
    // A bold file may be omitted and then reads as an empty string, whereas a font without a
    // regular file is refused, as the broken tables below show.
    EXPECT_EQ(config.FontFilesOf("Cjk")->bold, "");
    EXPECT_EQ(config.FontFilesOf("Serif"), nullptr);
}

// Several rows are well-formed JSON whose parts disagree: "fr" is a real short form but not that
// of German, and Turkish is valid once but not twice. Indexes in the paths count from 0, so the
// second row is [1].
TEST(LanguagesTest, BrokenTablesNameTheFileAndThePlace) {
    struct Case {
        const char* what;
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"no table", R"({"defaultFont": ""})",
         "languages.json: $.arrayOfSupportedLanguages: the language table is missing"},
        {"unknown language",
         R"({"arrayOfSupportedLanguages": [{"longLanForm": "English"}, {"longLanForm": "Elvish"}]})",
         "languages.json: $.arrayOfSupportedLanguages[1].longLanForm: unknown language 'Elvish'"},
        {"ISO code for Korean",
         R"({"arrayOfSupportedLanguages": [{"longLanForm": "Korean", "shortTextForm": "ko"}]})",
         "languages.json: $.arrayOfSupportedLanguages[0].shortTextForm: unknown short form 'ko'"},
        {"short form of another language",
         R"({"arrayOfSupportedLanguages": [{"longLanForm": "German", "shortTextForm": "fr"}]})",
         "languages.json: $.arrayOfSupportedLanguages[0].shortTextForm: 'fr' is not the short form of German "
         "('de')"},
        {"language twice",
         R"({"arrayOfSupportedLanguages": [{"longLanForm": "Turkish"}, {"longLanForm": "Turkish"}]})",
         "languages.json: $.arrayOfSupportedLanguages[1].longLanForm: Turkish is listed twice"},
        {"unknown font", R"({"arrayOfSupportedLanguages": [{"longLanForm": "Russian", "font": "Comic"}]})",
         "languages.json: $.arrayOfSupportedLanguages[0].font: no font named 'Comic' in $.fontFiles"},
        {"unknown default font", R"({"defaultFont": "Comic", "arrayOfSupportedLanguages": []})",
         "languages.json: $.defaultFont: no font named 'Comic' in $.fontFiles"},
        {"font without file",
         R"({"fontFiles": {"Sans": {"bold": "/b.ttf"}}, "arrayOfSupportedLanguages": []})",
         "languages.json: $.fontFiles.Sans.regular: the font file is missing"},
        {"flag of the wrong type",
         R"({"arrayOfSupportedLanguages": [{"longLanForm": "Italian", "isEnabled": "yes"}]})",
         "languages.json: $.arrayOfSupportedLanguages[0].isEnabled: expected true or false, found a string"},
        {"syntax", "{\n  \"arrayOfSupportedLanguages\": [,]\n}", "languages.json:2:"},
    };
    for (const Case& c : cases) {
        try {
            LocalizationConfig::Read(c.json, "languages.json");
            // Reached when Read did not throw. The failure is recorded without leaving the loop,
            // so the remaining tables are still tried.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.what << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace verdict
