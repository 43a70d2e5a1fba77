/*
 * Runs the localization manager in a stepped engine, on small JSON text files, and checks how a
 * device's language turns into a loaded file, a font and translated texts. A test writes its files
 * and sets the device first, because creating the manager is what detects the language and loads
 * the texts. A lookup then gives back a translation or the text as asked, and a failed one leaves
 * an analytics event, a log line or both. Logs and events are read from an index taken just before
 * the action, so earlier output does not count. The current manager is global: a test that wants a
 * fresh one destroys the old one and steps the engine first.
 */
#include "localization/localization_manager.h"

#include <gtest/gtest.h>

#include "common/pref_keys.h"
#include "localization/language_detection.h"
#include "localization/localization_fixture.h"
#include "platform/log/log.h"

namespace verdict {
namespace {

using engine::SystemLanguage;
using L = LocalizationLanguageEnum;

// Gives each test an English file with one ordinary entry and one whose value is empty, the second
// for the empty-value path. The keys are written in lower case because the lookup by English text
// lower-cases what it is asked before it searches; a key stored with capitals would not be found
// that way.
struct LocalizationManagerTest : testing::LocalizationFixture {
    void SetUp() override {
        LocalizationFixture::SetUp();
        WriteLocalization("localization_en", {{"objection!", "Objection!"}, {"blank", ""}});
    }

    // Looks for one line, logged at index since or later, whose level and whole text both match. A
    // reworded message therefore fails the test, and so does the right text at another level.
    bool Logged(engine::LogLevel level, const std::string& text, uint64_t since) const {
        for (auto& line : engine::Log::Lines(since))
            if (line.level == level && line.text == text) return true;
        return false;
    }
};

// Detection has two stages: the device picks a language, then that language must be enabled in the
// config, or English is used. French with nothing enabled ends as English and loads
// localization_en.
TEST_F(LocalizationManagerTest, DetectionTakesTheFirstMatchingRowThenRequiresTheLanguageEnabled) {
    struct Case {
        const char* what;
        const char* language;
        const char* country;
        SystemLanguage system;
        // Languages switched on in the config. English is not listed in any case and is still the
        // result of several, so it needs no flag to serve as the fallback.
        std::initializer_list<L> enabled;
        L expected;
        const char* file;
    };
    // The rows that end in English show the matching rules. With the engine at French and the
    // locale at en, English wins although French is enabled, since its row matches first on the
    // code. Portuguese from Portugal and Spanish from Mexico fail on the country, even though the
    // engine language fits and the Brazilian or Spanish row is enabled. Korean checks that the
    // code ko leads to a file whose suffix is kr.
    const Case cases[] = {
        {"Brazilian device",
         "pt",
         "BR",
         SystemLanguage::Portuguese,
         {L::Portuguese_Brazil},
         L::Portuguese_Brazil,
         "localization_pt_BR"},
        {"French device, French disabled",
         "fr",
         "FR",
         SystemLanguage::French,
         {},
         L::English,
         "localization_en"},
        {"Korean device reports ko",
         "ko",
         "KR",
         SystemLanguage::Korean,
         {L::Korean},
         L::Korean,
         "localization_kr"},
        {"engine French, locale en",
         "en",
         "FR",
         SystemLanguage::French,
         {L::French},
         L::English,
         "localization_en"},
        {"Portuguese from Portugal",
         "pt",
         "PT",
         SystemLanguage::Portuguese,
         {L::Portuguese_Brazil},
         L::English,
         "localization_en"},
        {"Spanish from Mexico",
         "es",
         "MX",
         SystemLanguage::Spanish,
         {L::Spanish_Spain},
         L::English,
         "localization_en"},
        {"Spanish from Spain",
         "es",
         "ES",
         SystemLanguage::Spanish,
         {L::Spanish_Spain},
         L::Spanish_Spain,
         "localization_es_ES"},
        {"Taiwanese device",
         "zh",
         "TW",
         SystemLanguage::ChineseTraditional,
         {L::Chinese_Traditional},
         L::Chinese_Traditional,
         "localization_zh_TW"},
        {"no locale at all", "", "", SystemLanguage::Unknown, {L::French}, L::English, "localization_en"},
    };
    for (const Case& c : cases) {
        // The device has to be set before the manager exists, because detection runs while it is
        // being created.
        SetDevice(c.language, c.country, c.system);
        auto& manager = CreateManager(Config(c.enabled));
        EXPECT_EQ(manager.Language(), c.expected) << c.what;
        EXPECT_EQ(manager.loadedJsonFileName(), c.file) << c.what;
        // Destruction takes effect during the next step, so each round ends with one. The assert
        // stops the loop if a manager is left over: a second manager removes itself while another
        // is current, and the following cases would then check the wrong object.
        engine::Destroy(manager.gameObject());
        engine.Step();
        ASSERT_EQ(LocalizationManager::Current(), nullptr) << c.what;
    }
}

// Either source is enough alone. Japanese is found from the engine language with the meaningless
// code xx, and again from ja with the engine language unknown. Chinese needs the country as well,
// since the code zh does not tell Simplified from Traditional.
TEST_F(LocalizationManagerTest, EitherTheEngineLanguageOrTheLocaleCodesPickARow) {
    EXPECT_EQ(LanguageFromDevice(SystemLanguage::Japanese, "xx", ""), L::Japanese);
    EXPECT_EQ(LanguageFromDevice(SystemLanguage::Unknown, "ja", "JP"), L::Japanese);
    EXPECT_EQ(LanguageFromDevice(SystemLanguage::Unknown, "zh", "CN"), L::Chinese_Simplified);
    // Codes compare exactly: a lower-case country is not Brazil.
    EXPECT_EQ(LanguageFromDevice(SystemLanguage::Unknown, "pt", "br"), L::English);
    // Chinese without a known country falls through to English.
    EXPECT_EQ(LanguageFromDevice(SystemLanguage::Unknown, "zh", "SG"), L::English);
}

// What --lang hands the detection must land on the language it names, whatever the device says.
TEST_F(LocalizationManagerTest, EveryShortFormAndPlainCodeDetectsItsLanguage) {
    std::vector<std::pair<std::string, L>> cases;
    // The same index is cast to both enums, so the two must list their languages in the same order
    // with values from 0 to kLanguageCount - 1. Inserting a language in one enum alone shifts the
    // pairs and fails here.
    for (int i = 0; i < kLanguageCount; ++i) cases.emplace_back(ShortFormName(LanguageShortForm(i)), L(i));
    // Codes a user may type that are not all short forms: Korean's short form is kr, so ko needs
    // its own case, and zh-TW is written with a hyphen where the file name has an underscore.
    cases.insert(cases.end(), {{"ko", L::Korean},
                               {"es", L::Spanish_Spain},
                               {"pt", L::Portuguese_Brazil},
                               {"zh-TW", L::Chinese_Traditional},
                               {"ja", L::Japanese}});
    for (const auto& [code, expected] : cases) {
        const LanguageCodeChoice choice = LocaleForLanguageCode(code);
        // The locale is optional and is read through a pointer-like access just below, so a
        // rejected code has to end the test here, with the reason it was rejected.
        ASSERT_TRUE(choice.locale) << code << ": " << choice.error;
        EXPECT_EQ(LanguageFromDevice(choice.locale->language, choice.locale->languageCode,
                                     choice.locale->countryCode),
                  expected)
            << code;
    }
}

// The last two values are made by casting integers that name no language in the table. The mapping
// must answer en for them instead of reading past either end.
TEST_F(LocalizationManagerTest, ShortFormsMapEveryLanguageOutsideTheTableToEnglish) {
    EXPECT_EQ(LocalizationManager::GetLocalizationShortForm(L::Korean), LanguageShortForm::kr);
    EXPECT_EQ(LocalizationManager::GetLocalizationShortForm(L::Turkish), LanguageShortForm::tr);
    EXPECT_EQ(LocalizationManager::GetLocalizationShortForm(L(12)), LanguageShortForm::en);
    EXPECT_EQ(LocalizationManager::GetLocalizationShortForm(L(-1)), LanguageShortForm::en);
}

// The key is trimmed of spaces, tabs and line feeds at both ends and lower-cased before the
// search, so "  OBJECTION!  " becomes "objection!". The normalised form stays readable in
// tempLocalizationKey, which the miss reports also carry.
TEST_F(LocalizationManagerTest, LookupFindsTheEntryWhateverTheLineFeedSpacesAndCapitals) {
    auto& manager = CreateManager(Config({}));
    for (const char* key : {"Objection!", "Objection!\n", "  OBJECTION!  ", "\tobjection!\n"}) {
        EXPECT_EQ(manager.GetLocalizedValueByEnglishTextAsKey(key, nullptr), "Objection!") << key;
        EXPECT_EQ(manager.tempLocalizationKey(), "objection!") << key;
    }
    EXPECT_TRUE(MissReports().empty());
    // The plain lookup takes the key exactly as given.
    EXPECT_EQ(manager.GetLocalizedValue("Objection!"), nullptr);
    // A miss is a null pointer here, unlike the lookup by English text, which hands the key back.
    // An entry with an empty value can thus be told from one that does not exist.
    ASSERT_NE(manager.GetLocalizedValue("objection!"), nullptr);
}

// Covers the three ways a lookup can fail, each with its own event name, and checks the full set
// of parameters sent. The level numbers, the scene and the object tree are set up first because
// the report reads them at the time of the miss.
TEST_F(LocalizationManagerTest, TextsThatCannotBeTranslatedComeBackAsAskedAndAreReported) {
    prefs->SetInt(prefs::kTotalLevelIndex, 7);
    prefs->SetInt(prefs::kTotalVipLevelIndex, 3);
    // A scene must be active for activeScenePath to have a value. The load is asynchronous, and
    // the step lets it finish before the manager is created.
    engine.scenes().Register("s1", [] {});
    engine.scenes().LoadSceneAsync("s1");
    engine.Step();
    auto& manager = CreateManager(Config({}));
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::GameObject* panel = engine::GameObject::Create("Panel", &canvas->transform());
    engine::GameObject* title = engine::GameObject::Create("Title", &panel->transform());

    struct Case {
        const char* key;
        const engine::GameObject* context;
        const char* event;
        const char* normalised;
        const char* path;
    };
    // A text without letters counts as numeric, which takes in " ?! " and the empty string as well
    // as "12345". "Blank\n" is normalised to "blank" and found, but its value is empty. The last
    // key is simply absent. Without a context object the path is the word null as a string, not a
    // JSON null.
    const Case cases[] = {
        {"12345", nullptr, "localizationManager_numeric_key", "12345", "null"},
        {" ?! ", title, "localizationManager_numeric_key", "?!", "/Canvas/Panel/Title"},
        {"", nullptr, "localizationManager_numeric_key", "", "null"},
        {"Blank\n", title, "localizationManager_empty_key_value", "blank", "/Canvas/Panel/Title"},
        {"  Never Written  ", nullptr, "localizationManager_key_not_exist", "never written", "null"},
    };
    for (const Case& c : cases) {
        const uint64_t since = analytics->NextIndex();
        // The caller gets its own text back with spaces, line feed and capitals intact; the
        // normalised form goes into the report only.
        EXPECT_EQ(manager.GetLocalizedValueByEnglishTextAsKey(c.key, c.context), c.key);
        auto events = analytics->Events(since);
        // Exactly one event for each failed lookup. The assert also guards the index on the next
        // line when nothing was sent.
        ASSERT_EQ(events.size(), 1u) << c.key;
        const auto& report = events[0];
        EXPECT_EQ(report.name, c.event) << c.key;
        EXPECT_EQ(report.targetMask, 4);
        EXPECT_FALSE(report.timed);
        EXPECT_FALSE(report.internal);
        const auto& p = report.params;
        // The count fails when a parameter is added, which the checks by name below would not
        // notice.
        EXPECT_EQ(p.size(), 8u) << p.dump();
        EXPECT_EQ(p["key"], c.key);
        EXPECT_EQ(p["tempLocalizedString"], c.normalised);
        EXPECT_EQ(p["jsonFileName"], "localization_en");
        // The type is checked apart from the value because the JSON library treats 7 and 7.0 as
        // equal, so the comparison alone would accept a float.
        EXPECT_TRUE(p["missionID"].is_number_integer());
        EXPECT_EQ(p["missionID"], 7);
        EXPECT_EQ(p["vipLevelID"], 3);
        EXPECT_EQ(p["activeScenePath"], "scenes/s1");
        EXPECT_EQ(p["gameObjectPath"], c.path);
        ASSERT_TRUE(p["stackTrace"].is_string());
        EXPECT_NE(p["stackTrace"].get<std::string>().find('\n'), std::string::npos)
            << "a stack of several frames";
    }
}

// The log treats the three failures differently: a numeric text is information, an empty value is
// an error, and a missing key writes nothing at all, though it is still reported to analytics. The
// messages quote the key as it was asked, so 'Blank' keeps its capital.
TEST_F(LocalizationManagerTest, NumericAndEmptyTextsAreLoggedAndMissingOnesAreNot) {
    auto& manager = CreateManager(Config({}));
    uint64_t since = engine::Log::NextIndex();
    manager.GetLocalizedValueByEnglishTextAsKey("100", nullptr);
    EXPECT_TRUE(Logged(
        engine::LogLevel::kInfo,
        "QX_DEBUG:: LocalizationManager: key = '100' -> value for this key is numeric -> RETURN the key",
        since));
    // Taken again before each lookup, so the last check can demand that no line of any kind was
    // added.
    since = engine::Log::NextIndex();
    manager.GetLocalizedValueByEnglishTextAsKey("Blank", nullptr);
    EXPECT_TRUE(Logged(
        engine::LogLevel::kError,
        "QX_DEBUG:: LocalizationManager: key = 'Blank' -> value for this key is empty -> RETURN the key",
        since));
    since = engine::Log::NextIndex();
    manager.GetLocalizedValueByEnglishTextAsKey("Nowhere", nullptr);
    EXPECT_TRUE(engine::Log::Lines(since).empty());
}

TEST_F(LocalizationManagerTest, ADuplicateKeyKeepsTheFirstValueWithAWarning) {
    // Both entries go into the file under the same key. Loading keeps "Coupable" and skips
    // "Innocent", so the order of entries in a file decides which translation is shown.
    WriteLocalization("localization_fr", {{"guilty", "Coupable"}, {"guilty", "Innocent"}});
    SetDevice("fr", "FR", SystemLanguage::French);
    const uint64_t since = engine::Log::NextIndex();
    auto& manager = CreateManager(Config({L::French}));
    EXPECT_EQ(manager.GetLocalizedValueByEnglishTextAsKey("Guilty", nullptr), "Coupable");
    EXPECT_TRUE(Logged(engine::LogLevel::kWarning,
                       "LoadLocalizedTexts -> [Warning] key = guilty already exists!", since));
}

// No German file is written, so the texts come from the English one while Language() stays German.
// The miss report names localization_de, the file that was wanted, which points to the real gap. A
// missing file is not fatal, unlike a broken one.
TEST_F(LocalizationManagerTest, AMissingLanguageFileFallsBackToEnglishButReportsTheFileAskedFor) {
    SetDevice("de", "DE", SystemLanguage::German);
    auto& manager = CreateManager(Config({L::German}));
    EXPECT_EQ(manager.Language(), L::German);
    EXPECT_EQ(manager.GetLocalizedValueByEnglishTextAsKey("OBJECTION!", nullptr), "Objection!");
    manager.GetLocalizedValueByEnglishTextAsKey("Not there", nullptr);
    auto reports = MissReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].params["jsonFileName"], "localization_de");
    EXPECT_TRUE(fatalErrors.empty());
}

TEST_F(LocalizationManagerTest, WithNoFileAtAllEveryTextStaysEnglish) {
    // Takes away the file SetUp wrote, so the fallback has nothing to read either.
    std::filesystem::remove(dataDir / "localization/localization_en.json");
    auto& manager = CreateManager(Config({}));
    EXPECT_EQ(manager.GetLocalizedValueByEnglishTextAsKey("Objection!", nullptr), "Objection!");
    // The returned text is the same whether the entry was found or the key was echoed. The miss
    // report is what shows that nothing had been loaded.
    EXPECT_EQ(MissReports().size(), 1u);
}

// Three sources of a font are tried in turn: the font of the language's row, a row whose font is
// empty, which gives an error and an empty name, and no row at all, which gives the default. The
// config is changed between managers, so each round needs a new one.
TEST_F(LocalizationManagerTest, TheFontComesFromTheLanguageRowOrTheDefault) {
    SetDevice("fr", "FR", SystemLanguage::French);
    LocalizationConfig config = Config({L::French});
    EXPECT_EQ(CreateManager(config).Font(), "font-French");
    // The old manager has to be gone before the next is created, or the new one would remove
    // itself as a duplicate.
    engine::Destroy(LocalizationManager::Current()->gameObject());
    engine.Step();

    // A row without a font: an error and no font.
    for (auto& row : config.arrayOfSupportedLanguages)
        if (row.longLanForm == L::French) row.font.clear();
    const uint64_t since = engine::Log::NextIndex();
    EXPECT_EQ(CreateManager(config).Font(), "");
    EXPECT_TRUE(Logged(engine::LogLevel::kError, "Localization:: please set font for French", since));
    engine::Destroy(LocalizationManager::Current()->gameObject());
    engine.Step();

    // A language the table does not list: the default font.
    config.arrayOfSupportedLanguages.erase(config.arrayOfSupportedLanguages.begin() + 3);  // French
    config.arrayOfSupportedLanguages[0].isEnabled = true;
    auto& manager = CreateManager(config);
    // Detection would fall back to English for a language missing from the list. The debug switch
    // sets French regardless, so Font() is asked about a language that has no row.
    manager.Debug_ChangeLanguage(L::French);
    EXPECT_EQ(manager.Font(), "font-default");
}

// No language is enabled in the config, yet the switch to Japanese goes through and replaces
// language, font, file and texts together. Listeners are told once for the switch and not for
// detection at creation, so code that needs the first language must read it from the manager.
TEST_F(LocalizationManagerTest, TheDebugSwitchIgnoresTheEnabledFlagsAndTellsItsListeners) {
    WriteLocalization("localization_ja", {{"objection!", "異議あり！"}});
    int raised = 0;
    LocalizationManager::onLanguageChanged.AddListener([&] { ++raised; });
    auto& manager = CreateManager(Config({}));
    EXPECT_EQ(raised, 0) << "detection at start is not a switch";
    manager.Debug_ChangeLanguage(L::Japanese);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(manager.Language(), L::Japanese);
    EXPECT_EQ(manager.Font(), "font-Japanese");
    EXPECT_EQ(manager.loadedJsonFileName(), "localization_ja");
    EXPECT_EQ(manager.GetLocalizedValueByEnglishTextAsKey("Objection!", nullptr), "異議あり！");
}

TEST_F(LocalizationManagerTest, ABrokenFileStopsTheGameWithItsPlaceAndKeepsTheTextsItHad) {
    WriteFile("localization/localization_it.json", "{\"items\": [{\"key\": \"a\", \"value\": \"b\"},\n ]}");
    WriteFile("localization/localization_ru.json", "{\"entries\": []}");
    auto& manager = CreateManager(Config({}));
    manager.Debug_ChangeLanguage(L::Italian);
    ASSERT_EQ(fatalErrors.size(), 1u);
    EXPECT_NE(fatalErrors[0].find("localization/localization_it.json:2:"), std::string::npos)
        << fatalErrors[0];
    manager.Debug_ChangeLanguage(L::Russian);
    ASSERT_EQ(fatalErrors.size(), 2u);
    EXPECT_NE(fatalErrors[1].find("localization/localization_ru.json: $.items"), std::string::npos)
        << fatalErrors[1];
    // Both loads failed, so the English texts must still be there. The text alone would not prove
    // it, as an echoed key looks the same; the empty list of miss reports does.
    EXPECT_EQ(manager.GetLocalizedValueByEnglishTextAsKey("Objection!", nullptr), "Objection!");
    EXPECT_TRUE(MissReports().empty());
}

// One manager at a time: a later one gives way to the current one, and the current one outlives
// scene changes. Without that, references such as first would dangle after a load.
TEST_F(LocalizationManagerTest, ASecondManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
    auto& first = CreateManager(Config({}));
    // The returned reference is dropped on purpose, since this object is gone after the next step.
    CreateManager(Config({}), "Duplicate");
    engine.Step();
    EXPECT_EQ(LocalizationManager::Current(), &first);
    EXPECT_EQ(engine.world().FindObjectsOfType<LocalizationManager>().size(), 1u);
    engine.scenes().Register("lobby", [] {});
    engine.scenes().LoadSceneAsync("lobby");
    engine.Step(2);
    EXPECT_EQ(LocalizationManager::Current(), &first);
}

// Nothing creates a manager here, so both helpers must cope with having none: the text returns
// with its {0} placeholder untouched, and the font name is empty.
TEST_F(LocalizationManagerTest, LocalizeWithoutAManagerHandsTheTextBack) {
    EXPECT_EQ(Localize("Day {0}"), "Day {0}");
    EXPECT_EQ(LocalizedFont(), "");
}

// CheckStringContainsLetter is static and needs no engine or files, so this is a plain test
// without the fixture.
TEST(LocalizationLetters, LettersOfAnyScriptCountDigitsAndMarksDoNot) {
    struct Case {
        const char* text;
        bool letter;
    };
    // The input is UTF-8 and has to be decoded, not tested byte by byte: é and 日本 contain letters,
    // while Arabic-Indic digits are digits. Broken input must answer false and not be read past
    // its end: \xff\xfe is never valid, and \xe6\x97 holds two bytes of a three-byte character.
    const Case cases[] = {
        {"abc", true},     {"Day {0}", true},   {"123", false},      {"", false},      {"?! -", false},
        {"{0}", false},    {"é", true},         {"日本", true},      {"Привет", true}, {"한국어", true},
        {"١٢٣", false},    {"\xff\xfe", false}, {"\xe6\x97", false},  // a cut-off character
        {"42 ½ €", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizationManager::CheckStringContainsLetter(c.text), c.letter) << c.text;
}

}  // namespace
}  // namespace verdict
