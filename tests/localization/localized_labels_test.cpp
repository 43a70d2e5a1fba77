/*
 * Checks that text components show their translation when they start or wake, and again at each
 * language switch. The fixture creates an English manager first; a test then builds its objects,
 * steps the engine once so that Start runs, switches with Debug_ChangeLanguage and reads the text
 * components. The switch reaches the components through the static event onLanguageChanged, within
 * the same call, so no step is needed before reading. That event outlives both managers and
 * labels, so a destroyed label has to leave it.
 */
#include "localization/localized_labels.h"

#include <gtest/gtest.h>

#include "localization/language_widgets.h"
#include "localization/localization_fixture.h"

namespace verdict {
namespace {

using L = LocalizationLanguageEnum;

// English and French hold the same three keys, so a switch between them changes the text without
// causing a miss. Placeholders are part of the key: "level {0}" is translated as a template, and
// the number goes in afterwards.
struct LocalizedLabelsTest : testing::LocalizationFixture {
    // Points at the manager SetUp created. A test that destroys it must assign a new one before
    // using this again.
    LocalizationManager* manager = nullptr;

    void SetUp() override {
        LocalizationFixture::SetUp();
        WriteLocalization(
            "localization_en",
            {{"guilty", "Guilty"}, {"level {0}", "Level {0}"}, {"day {0} complete!", "Day {0} complete!"}});
        WriteLocalization("localization_fr", {{"guilty", "Coupable"},
                                              {"level {0}", "Niveau {0}"},
                                              {"day {0} complete!", "Jour {0} terminé !"}});
        manager = &CreateManager(Config({}));
    }

    // Builds an active object with a text and a label on it. The text starts with "own-font", so a
    // test can tell whether the label replaced the font. The key is set only after the label has
    // been added, so the engine must be stepped before the text is read.
    template <class Label>
    Label& MakeLabel(const std::string& name, const std::string& key) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::Text>().font = "own-font";
        auto& label = object->AddComponent<Label>();
        label.labelKey = key;
        return label;
    }

    // The object must have a Text component; the pointer is dereferenced without a check.
    static engine::Text& TextOf(const engine::Component& c) { return *c.GetComponent<engine::Text>(); }
};

// A label that is off during a switch misses it for good: waking does not refresh a label that has
// already started, and only the next switch brings it up to date.
TEST_F(LocalizedLabelsTest, ActiveLabelsFollowASwitchAndInactiveOnesKeepTheirText) {
    auto& active = MakeLabel<LocalizedLabelUiText>("Active", "Guilty");
    auto& inactive = MakeLabel<LocalizedLabelUiText>("Inactive", "Guilty");
    engine::GameObject* worldObject = engine::GameObject::Create("Sign");
    worldObject->AddComponent<engine::WorldText>();
    auto& world = worldObject->AddComponent<LocalizedLabelWorldText>();
    world.labelKey = "Guilty";
    engine.Step();  // Start: every label shows its first text
    EXPECT_EQ(TextOf(active).text, "Guilty");
    EXPECT_EQ(TextOf(active).font, "font-English");
    EXPECT_EQ(worldObject->GetComponent<engine::WorldText>()->text, "Guilty");

    inactive.gameObject().SetActive(false);
    manager->Debug_ChangeLanguage(L::French);
    EXPECT_EQ(TextOf(active).text, "Coupable");
    EXPECT_EQ(TextOf(active).font, "font-French");
    EXPECT_EQ(active._localizedStrings, "Coupable");
    EXPECT_EQ(active._localizedFont, "font-French");
    EXPECT_EQ(worldObject->GetComponent<engine::WorldText>()->text, "Coupable");
    EXPECT_EQ(worldObject->GetComponent<engine::WorldText>()->font, "font-French");
    EXPECT_EQ(TextOf(inactive).text, "Guilty");

    // Back on after the switch: still the old text, until the next switch.
    inactive.gameObject().SetActive(true);
    engine.Step();
    EXPECT_EQ(TextOf(inactive).text, "Guilty");
    // French is already the language, and the event is raised all the same. The label depends on
    // that here, so the switch must not return early when nothing changes.
    manager->Debug_ChangeLanguage(L::French);
    EXPECT_EQ(TextOf(inactive).text, "Coupable");
    EXPECT_EQ(TextOf(inactive).font, "font-French");
}

TEST_F(LocalizedLabelsTest, ALabelWokenLaterShowsItsTranslationOnTheFrameItWakes) {
    manager->Debug_ChangeLanguage(L::French);
    // Built hidden and shown later, as the tap-to-continue control is.
    engine::GameObject* hidden = engine::GameObject::Create("TapToContinue");
    // With the parent off, the label below it is inactive too, so the step that follows does not
    // start it. Its text stays at the English "Guilty" set by hand until the parent is shown.
    hidden->SetActive(false);
    engine::GameObject* object = engine::GameObject::Create("Label", &hidden->transform());
    object->AddComponent<engine::Text>().text = "Guilty";
    auto& label = object->AddComponent<LocalizedLabelUiText>();
    label.labelKey = "Guilty";
    engine.Step();
    hidden->SetActive(true);
    EXPECT_EQ(TextOf(label).text, "Coupable");  // before any frame could draw it
    // This step runs the label's first frame and must not undo what waking has already shown.
    engine.Step();
    EXPECT_EQ(TextOf(label).text, "Coupable");
}

// Unlike a label that has already started, one that was hidden before its first step picks up the
// current language when it is enabled.
TEST_F(LocalizedLabelsTest, ALabelBuiltBeforeTheLanguageWasKnownShowsItWhenItIsFirstEnabled) {
    engine::Destroy(manager->gameObject());
    engine.Step();
    ASSERT_EQ(LocalizationManager::Current(), nullptr);
    // The loading screen: built hidden at boot, shown once the language is loaded.
    engine::GameObject* screen = engine::GameObject::Create("Loading Screen");
    engine::GameObject* object = engine::GameObject::Create("Loading", &screen->transform());
    object->AddComponent<engine::Text>();
    auto& label = object->AddComponent<LocalizedLabelUiText>();
    label.labelKey = "Guilty";
    // Without a manager the label can only show its key, so "Guilty" here is the key itself and
    // not a translation.
    label.ShowNow();
    screen->SetActive(false);
    engine.Step();
    EXPECT_EQ(TextOf(label).text, "Guilty");
    manager = &CreateManager(Config({}));
    manager->Debug_ChangeLanguage(L::French);
    screen->SetActive(true);
    EXPECT_EQ(TextOf(label).text, "Coupable");
}

// This label type takes the translated text and leaves the font alone, so "own-font" survives the
// switch to French.
TEST_F(LocalizedLabelsTest, APlainLabelKeepsItsOwnFont) {
    auto& plain = MakeLabel<LocalizedLabelTextRegular>("Plain", "Guilty");
    engine.Step();
    manager->Debug_ChangeLanguage(L::French);
    EXPECT_EQ(TextOf(plain).text, "Coupable");
    EXPECT_EQ(plain.localizedText, "Coupable");
    EXPECT_EQ(TextOf(plain).font, "own-font");
}

// A missing translation does not stop the label from taking the language's font. The label passes
// its own object as context, which is how the report comes to name /Untranslated.
TEST_F(LocalizedLabelsTest, AnUntranslatedLabelShowsItsKeyInTheLanguageFontAndNamesItselfInTheReport) {
    auto& label = MakeLabel<LocalizedLabelUiText>("Untranslated", "Not Guilty");
    engine.Step();
    EXPECT_EQ(TextOf(label).text, "Not Guilty");
    EXPECT_EQ(TextOf(label).font, "font-English");
    auto reports = MissReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].params["gameObjectPath"], "/Untranslated");
}

TEST_F(LocalizedLabelsTest, ADestroyedLabelNoLongerListens) {
    auto& label = MakeLabel<LocalizedLabelUiText>("Gone", "Guilty");
    engine.Step();
    engine::Destroy(label.gameObject());
    engine.Step();
    // The label was the only listener, so an empty event proves that it left. Otherwise the switch
    // below would call into a destroyed object.
    EXPECT_TRUE(LocalizationManager::onLanguageChanged.empty());
    manager->Debug_ChangeLanguage(L::French);  // nothing left to touch
}

// The controller fills three texts from two templates and the current level, so "Level {0}" with 4
// becomes "Level 4". Only LevelTMP takes the language font.
TEST_F(LocalizedLabelsTest, LevelTextsCarryTheNumberAndOnlyTheMainOneTakesTheFont) {
    engine::GameObject* object = engine::GameObject::Create("Levels");
    auto make = [&](const char* name) {
        engine::GameObject* child = engine::GameObject::Create(name, &object->transform());
        auto& text = child->AddComponent<engine::Text>();
        text.font = "own-font";
        return engine::Handle<engine::Text>(&text);
    };
    auto& controller = object->AddComponent<UI_Controller>();
    controller.Level = make("Level");
    controller.DayComplete = make("DayComplete");
    controller.LevelTMP = make("LevelTMP");
    // The number and the three handles are set before the step because the texts are first filled
    // during it.
    controller._currentLevel = 4;
    engine.Step();
    EXPECT_EQ(controller.Level->text, "Level 4");
    EXPECT_EQ(controller.DayComplete->text, "Day 4 complete!");
    EXPECT_EQ(controller.LevelTMP->text, "Level 4");
    EXPECT_EQ(controller.LevelTMP->font, "font-English");

    manager->Debug_ChangeLanguage(L::French);
    EXPECT_EQ(controller.Level->text, "Niveau 4");
    EXPECT_EQ(controller.DayComplete->text, "Jour 4 terminé !");
    EXPECT_EQ(controller.LevelTMP->font, "font-French");
    EXPECT_EQ(controller.Level->font, "own-font");
    // No miss means the templates were looked up with {0} still in place; asking for "Level 4"
    // would have failed and been reported.
    EXPECT_TRUE(MissReports().empty());
}

TEST_F(LocalizedLabelsTest, TheDebugButtonSwitchesAndTheLanguageNameFollows) {
    engine::GameObject* nameObject = engine::GameObject::Create("LanguageName");
    auto& shown = nameObject->AddComponent<engine::Text>();
    auto& script = nameObject->AddComponent<SystemLanguageScript>();
    script.systemLanguage = &shown;

    engine::GameObject* buttonObject = engine::GameObject::Create("French");
    auto& button = buttonObject->AddComponent<engine::Button>();
    buttonObject->AddComponent<Debug_LocaliziationButton>().localizationLanguage = L::French;
    engine.Step();
    EXPECT_EQ(shown.text, "English");

    // Invoking the event stands in for a tap. The language and the displayed name both change
    // inside this call, before another step.
    button.onClick.Invoke();
    EXPECT_EQ(manager->Language(), L::French);
    EXPECT_EQ(shown.text, "French");
}

}  // namespace
}  // namespace verdict
