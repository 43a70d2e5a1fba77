// System language and locale codes from locale names, the environment and --lang.
#include "platform/system/system_info.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace {

// An empty language or country means that no code is expected.
struct LocaleCase {
    const char* name;
    const char* language;
    const char* country;
    SystemLanguage expected;
};

TEST(LocaleNameTest, GivesLanguageAndCountryCodes) {
    // The country decides only between the two Chinese scripts: TW and HK give Traditional, CN or
    // no country Simplified. Codes are put into standard case, so TR_tr gives tr and TR. An
    // unlisted pair such as xx_YY keeps its codes though the language is Unknown, whereas C and
    // POSIX give no codes at all.
    const LocaleCase cases[] = {
        {"pt_BR.UTF-8", "pt", "BR", SystemLanguage::Portuguese},
        {"de_DE@euro", "de", "DE", SystemLanguage::German},
        {"en", "en", "", SystemLanguage::English},
        {"zh_TW.Big5", "zh", "TW", SystemLanguage::ChineseTraditional},
        {"zh_HK", "zh", "HK", SystemLanguage::ChineseTraditional},
        {"zh_CN.UTF-8", "zh", "CN", SystemLanguage::ChineseSimplified},
        {"zh", "zh", "", SystemLanguage::ChineseSimplified},
        {"es_419", "es", "419", SystemLanguage::Spanish},
        {"nb_NO.UTF-8", "nb", "NO", SystemLanguage::Norwegian},
        {"TR_tr", "tr", "TR", SystemLanguage::Turkish},
        {"xx_YY", "xx", "YY", SystemLanguage::Unknown},
        {"fr_Paris", "fr", "", SystemLanguage::French},  // an odd territory keeps the language
        {"C", "", "", SystemLanguage::Unknown},
        {"C.UTF-8", "", "", SystemLanguage::Unknown},
        {"POSIX", "", "", SystemLanguage::Unknown},
        {"", "", "", SystemLanguage::Unknown},
    };
    for (const LocaleCase& c : cases) {
        LocaleInfo info = ParseLocaleName(c.name);
        EXPECT_EQ(info.languageCode, c.language) << c.name;
        EXPECT_EQ(info.countryCode, c.country) << c.name;
        EXPECT_EQ(info.language, c.expected) << c.name << " gave " << SystemLanguageName(info.language);
    }
}

// The closure holds its own copy of the map, so it can outlive the call. An empty value is
// returned as set, not as nullopt, which the test of skipped empty variables relies on.
EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
    return [vars](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

// Each step drops the strongest variable of the one before. The three name different languages, so
// the code that comes back shows which variable was used.
TEST(DetectLocaleTest, LcAllWinsOverLcMessagesWhichWinsOverLang) {
    EXPECT_EQ(DetectLocale(FakeEnv({{"LC_ALL", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "it_IT"}}))
                  .languageCode,
              "de");
    EXPECT_EQ(DetectLocale(FakeEnv({{"LC_MESSAGES", "fr_FR"}, {"LANG", "it_IT"}})).languageCode, "fr");
    EXPECT_EQ(DetectLocale(FakeEnv({{"LANG", "it_IT"}})).languageCode, "it");
}

TEST(DetectLocaleTest, EmptyVariablesAreSkippedButCMeansNoLocale) {
    EXPECT_EQ(DetectLocale(FakeEnv({{"LC_ALL", ""}, {"LANG", "ko_KR.UTF-8"}})).language,
              SystemLanguage::Korean);
    // The C library stops at the first set variable, so LANG does not shine through "C".
    EXPECT_EQ(DetectLocale(FakeEnv({{"LC_ALL", "C"}, {"LANG", "ko_KR.UTF-8"}})), LocaleInfo{});
    EXPECT_EQ(DetectLocale(FakeEnv({})), LocaleInfo{});
}

TEST(LanguageOverrideTest, AcceptsLanguageWithOptionalCountry) {
    EXPECT_EQ(ParseLanguageOverride("de"), (LocaleInfo{"de", "", SystemLanguage::German}));
    EXPECT_EQ(ParseLanguageOverride("pt_BR"), (LocaleInfo{"pt", "BR", SystemLanguage::Portuguese}));
    // A hyphen is accepted as well as an underscore, and case is corrected: tw becomes TW here,
    // and KO becomes ko below.
    EXPECT_EQ(ParseLanguageOverride("zh-tw"), (LocaleInfo{"zh", "TW", SystemLanguage::ChineseTraditional}));
    EXPECT_EQ(ParseLanguageOverride("KO"), (LocaleInfo{"ko", "", SystemLanguage::Korean}));
}

TEST(LanguageOverrideTest, RefusesAnythingElse) {
    // An override is held to a stricter form than a locale name. ParseLocaleName takes pt_BR.UTF-8
    // and drops the encoding, and cuts an odd territory like Paris, but here both an encoding and
    // a three-letter country are refused.
    for (const char* bad : {"", "d", "deutsch", "pt_", "pt_BRA", "pt_BR.UTF-8", "12", "C", "en_US_x"})
        EXPECT_FALSE(ParseLanguageOverride(bad)) << bad;
}

TEST(SystemInfoTest, GetPrefersTheInstalledInstance) {
    SystemInfo installed{LocaleInfo{"ja", "JP", SystemLanguage::Japanese}};
    SystemInfo::current = &installed;
    EXPECT_EQ(SystemInfo::Get().systemLanguage(), SystemLanguage::Japanese);
    EXPECT_EQ(SystemInfo::Get().countryCode(), "JP");
    // The pointer refers to a local object, so it must be cleared before the test ends or later
    // calls to Get would use a destroyed instance. With it null, Get still returns a reference,
    // and the address check shows that it is to another object.
    SystemInfo::current = nullptr;
    EXPECT_NE(&SystemInfo::Get(), &installed);
}

}  // namespace
