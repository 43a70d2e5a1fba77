// The scenario manager's services to the phases: lookups by name, decoys, clip families, the
// price style of an answer button, the music pause around ads, and the speed-up control.
#include <gtest/gtest.h>

#include <set>

#include "economy/money_manager.h"
#include "flow/scenario_manager.h"
#include "platform/engine.h"
#include "platform/store/errors.h"
#include "scenes/ui_kit.h"
#include "support/test_prefs.h"

namespace verdict {
namespace {

// The build function does nothing, because the lookups compare names and never need the object's
// contents.
engine::PrefabRef Item(const std::string& name) {
    return std::make_shared<const engine::Prefab>(engine::Prefab{name, [](engine::GameObject&) {}});
}

// Holds one controller with shared decoys and clips and one manager with the location's own
// evidence. The two raw pointers do not own their components; those belong to the game objects
// created in SetUp.
struct ScenarioServicesTest : ::testing::Test {
    engine::Engine engine{engine::EngineOptions{42}};
    testing::TestPrefs prefs;
    ScenarioManager* manager = nullptr;
    Controller* controller = nullptr;

    void SetUp() override {
        controller = &engine::GameObject::Create("Controller")->AddComponent<Controller>();
        for (auto* name : {"knife", "rope", "gun"}) controller->randomEvidences.push_back({Item(name), ""});
        for (auto* clip : {"talk1", "talk2", "idle"})
            controller->animations.push_back(engine::AnimationClip::Create(clip, 1, true));
        // The scope stays open until SetUp returns, so the manager's lists and audio source are
        // filled while the scene is still being built.
        engine::World::BuildScope scope(engine::World::Get());
        auto* go = engine::GameObject::Create("Scenario Manager");
        manager = &go->AddComponent<ScenarioManager>();
        // The spaces and the capital are deliberate: this name matches a lookup only if the stored
        // side is trimmed and lower-cased too. It also competes with the controller's "knife".
        manager->evidencesArray.push_back({Item(" Knife "), "Knife"});
        manager->evidenceImagesArray.push_back("Knife");
        manager->audioSource = &engine::GameObject::Create("Voice")->AddComponent<engine::AudioSource>();
    }
    void TearDown() override {
        // These handles are static and outlive the fixture; without the resets the next test would
        // start with the objects of this one.
        ScenarioManager::_instance.Reset();
        Controller::controllerInstance.Reset();
        MoneyManager::instance.Reset();
    }
    // Set-up runs when the scene starts; the file is not needed for the lookups.
    void LoadResourcesOnly() {
        // One step starts the scene and with it the manager's set-up, which the name lookups
        // depend on.
        manager->scenarioJsonFile = "missing.json";
        engine.Step();
    }
};

// Evidence names are compared trimmed and without regard to case, icon names without regard to
// case alone. So " knife " finds the object but gets an empty string as its icon.
TEST_F(ScenarioServicesTest, EvidenceObjectsAreFoundTrimmedAndIconsOnlyLowerCased) {
    LoadResourcesOnly();
    EXPECT_NE(manager->GetEvidenceObject("KNIFE"), nullptr);
    EXPECT_NE(manager->GetEvidenceObject("  knife  "), nullptr);
    EXPECT_EQ(manager->GetEvidenceObject("knife")->prefab->name, " Knife ");  // the location's own wins
    EXPECT_NE(manager->GetEvidenceObject("rope"), nullptr);                   // a decoy
    EXPECT_EQ(manager->GetEvidenceObject("spoon"), nullptr);
    EXPECT_EQ(manager->GetEvidenceImage("knife"), "Knife");
    EXPECT_EQ(manager->GetEvidenceImage(" knife "), "");
}

// Asking for more names than remain is allowed: with "knife" excluded, a request for 5 yields just
// "rope" and "gun". The request for 2 excludes "Knife", which matches no decoy, so all three stay
// in the draw.
TEST_F(ScenarioServicesTest, DecoyNamesSkipTheExcludedOnesCaseSensitively) {
    LoadResourcesOnly();
    // Two names out of three can leave "knife" out of a single draw, so the names are gathered
    // over all 50 rounds before looking for it.
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        auto names = manager->GetNRandomEvidenceNames(5, {"knife"});
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"rope", "gun"}));
        auto two = manager->GetNRandomEvidenceNames(2, {"Knife"});
        EXPECT_EQ(two.size(), 2u);
        seen.insert(two.begin(), two.end());
    }
    EXPECT_TRUE(seen.count("knife"));  // "Knife" excludes nothing
}

// With the second argument true, "talk3" stands for the family "talk" and yields talk1 or talk2,
// though no talk3 exists. Without it the exact name is needed and the result is null. Forty picks
// give both members ample chance to appear.
TEST_F(ScenarioServicesTest, ClipFamiliesIgnoreDigits) {
    LoadResourcesOnly();
    std::set<std::string> picked;
    for (int i = 0; i < 40; ++i) picked.insert(manager->GetAnimationClip("talk3", true)->name);
    EXPECT_EQ(picked, (std::set<std::string>{"talk1", "talk2"}));
    EXPECT_EQ(manager->GetAnimationClip("talk3"), nullptr);
    EXPECT_EQ(manager->GetAnimationClip("cheer", true), nullptr);
}

// The balance is 40, so a cost of 40 is the last affordable one and 41 the first that is not. The
// affordable style shows price and gem; the other shows the mark and leaves the price text empty.
TEST_F(ScenarioServicesTest, PriceStyleShowsThePriceOrOnlyTheCannotAffordMark) {
    auto* canvas = ui_kit::MakeCanvas("Canvas", 0);
    auto* moneyObject = ui_kit::MakeText("Money", canvas, ui_kit::Place::Center({}, {200, 80}), "");
    auto& money = moneyObject->AddComponent<MoneyManager>();
    money.moneyTmp = moneyObject->GetComponent<engine::Text>();
    prefs->SetInt("moneyAmount", 40);
    // The three parts start inactive, so a part found active later was switched on by the price
    // style. They follow the label as children 1, 2 and 3, which is how the checks below reach
    // them.
    auto make = [&](const char* name) {
        auto* b = ui_kit::MakeButton(name, canvas, ui_kit::Place::Center({}, {600, 175}), "answer");
        std::vector<engine::GameObject*> parts;
        for (auto* child : {"Price", "GemIcon", "CannotAfford"}) {
            parts.push_back(ui_kit::MakeText(child, b, ui_kit::Place::Fill(), ""));
            parts.back()->SetActive(false);
        }
        auto& priced = b->AddComponent<PricedButton>();
        priced.label = ui_kit::LabelOf(b);
        priced.price = parts[0]->GetComponent<engine::Text>();
        priced.gemIcon = parts[1];
        priced.cannotAfford = parts[2];
        return b;
    };
    auto* cheap = make("Cheap");
    auto child = [](engine::GameObject* b, size_t i) { return &b->transform().GetChild(i)->gameObject(); };
    // Read before the switch, which raises the button by 25 while its height grows from 175 to
    // 250.
    float y = cheap->rectTransform()->anchoredPosition.y;
    manager->SwitchButtonToCost(*cheap, 40);  // exactly the balance: affordable
    EXPECT_FLOAT_EQ(cheap->rectTransform()->rect().h, 250);
    EXPECT_FLOAT_EQ(cheap->rectTransform()->anchoredPosition.y, y + 25);
    EXPECT_EQ(child(cheap, 1)->GetComponent<engine::Text>()->text, "40");
    EXPECT_TRUE(child(cheap, 1)->activeSelf());
    EXPECT_TRUE(child(cheap, 2)->activeSelf());
    EXPECT_FALSE(child(cheap, 3)->activeSelf());
    // The call names no button, so the manager has to remember which one it last switched, along
    // with its former size and place.
    manager->SwitchBackToNormalButton();
    EXPECT_FLOAT_EQ(cheap->rectTransform()->rect().h, 175);
    EXPECT_FLOAT_EQ(cheap->rectTransform()->anchoredPosition.y, y);
    EXPECT_FALSE(child(cheap, 1)->activeSelf());

    auto* dear = make("Dear");
    manager->SwitchButtonToCost(*dear, 41);
    EXPECT_TRUE(child(dear, 3)->activeSelf());
    EXPECT_FALSE(child(dear, 1)->activeSelf());
    EXPECT_EQ(child(dear, 1)->GetComponent<engine::Text>()->text, "");
}

// The second pause arrives when the volume is already 0. If it stored the volume again, 0 would
// replace 0.8 and the music would stay silent after resuming.
TEST_F(ScenarioServicesTest, MusicPausedTwiceComesBackAtItsFormerVolume) {
    manager->audioSource->volume = 0.8f;
    engine.ads().onPauseGameMusic.Invoke(true);
    engine.ads().onPauseGameMusic.Invoke(true);
    EXPECT_FLOAT_EQ(manager->audioSource->volume, 0);
    engine.ads().onPauseGameMusic.Invoke(false);
    EXPECT_FLOAT_EQ(manager->audioSource->volume, 0.8f);
}

TEST_F(ScenarioServicesTest, SpeedUpTogglesBetweenOneAndFive) {
    manager->SpeedUp();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 5);
    manager->SpeedUp();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace verdict
