// The case scene as shipped hands the scenario manager the parts it changes: the answer buttons'
// price style (with the tuned layout) and the special-case offer's photo, texts and buttons.
#include "scenes/case_scene.h"

#include <gtest/gtest.h>

#include "dialogue/talking_script.h"
#include "ui/hud_fixture.h"

namespace verdict::testing {
namespace {

using AdKind = engine::HouseAds::AdKind;

// Builds the whole scene for location "s1" and keeps its manager, so the tests can call the
// manager directly and look at the resulting objects by path.
struct CaseSceneTest : EngineFixture {
    ScenarioManager* manager = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        ads().SetInterstitialsEnabled(false);
        // The entry must exist before the scene is built. Its first two strings are the name and
        // the job that the offer is expected to show.
        GroupHandler::rvCasesInfo["s1"] = {"Judge Test", "Tester", "Judge Test Person"};
        BuildCaseScene("s1");
        manager = ScenarioManager::_instance.get();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // manager without checking it again.
        ASSERT_NE(manager, nullptr);
        manager->SetEnabled(false);  // the parts, not the case
        // A balance of 100 lets the price tests use 30 as affordable and 101 as one too much.
        prefs->SetInt(prefs::kMoneyAmount, 100);
        engine.Step();
    }
    void TearDown() override {
        // The case info and the manager instance are static and would outlive the test, so they
        // are cleared before the base fixture is torn down.
        GroupHandler::rvCasesInfo.clear();
        ScenarioManager::_instance.Reset();
        EngineFixture::TearDown();
    }
    engine::GameObject* At(const char* path) { return engine::World::Get().Find(path); }
    // A path that finds nothing counts as not shown, and so does an object under an inactive
    // parent.
    bool Shown(const char* path) {
        auto* go = At(path);
        return go && go->activeInHierarchy();
    }
};

TEST_F(CaseSceneTest, AnAnswerButtonShowsItsPriceOrTheCannotAffordMark) {
    ASSERT_TRUE(manager->talkingScript);
    auto* green = manager->talkingScript->goodButton.get();
    ASSERT_NE(green, nullptr);
    // The button must be active, or its price and icon could never count as shown in the
    // hierarchy.
    green->SetActive(true);
    // The starting height on screen is remembered, since the price style moves the button relative
    // to it.
    const float y = green->rectTransform()->anchoredPosition.y;
    EXPECT_FLOAT_EQ(green->rectTransform()->rect().h, manager->priceStyle.normalHeight);

    manager->SwitchButtonToCost(*green, 30);
    // With a price the button grows from 175 to 250 and its anchored position moves up by 25.
    EXPECT_FLOAT_EQ(green->rectTransform()->rect().h, 250);
    EXPECT_FLOAT_EQ(green->rectTransform()->anchoredPosition.y, y + 25);
    EXPECT_EQ(At("/UI Manager/Dialogue/GreenButton/Price")->GetComponent<engine::Text>()->text, "30");
    EXPECT_TRUE(Shown("/UI Manager/Dialogue/GreenButton/GemIcon"));
    EXPECT_FALSE(Shown("/UI Manager/Dialogue/GreenButton/CannotAfford"));
    // Going back restores the height of 175 and hides the price, which gives the next price a
    // normal button to start from.
    manager->SwitchBackToNormalButton();
    EXPECT_FLOAT_EQ(green->rectTransform()->rect().h, 175);
    EXPECT_FALSE(Shown("/UI Manager/Dialogue/GreenButton/Price"));

    // 101 against a balance of 100: the mark takes the place of the price, so the two are not
    // shown together.
    manager->SwitchButtonToCost(*green, 101);
    EXPECT_TRUE(Shown("/UI Manager/Dialogue/GreenButton/CannotAfford"));
    EXPECT_FALSE(Shown("/UI Manager/Dialogue/GreenButton/Price"));
}

TEST_F(CaseSceneTest, TheSpecialCaseOfferShowsTheAccusedAndItsButtonsAct) {
    // The offer must open even though no rewarded ad is ready.
    ads().SetRewardedReady(false);
    manager->TriggerSpecialEventUI();
    auto* offer = manager->specialCaseUiObject.get();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(At("/UI Manager")->transform().GetChild(0), &offer->transform()) << "under everything else";
    EXPECT_TRUE(offer->activeInHierarchy());
    // Opening the offer stops game time; declining it must set the scale back to 1, as checked at
    // the end.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    auto* parts = offer->GetComponent<SpecialCaseOffer>();
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->photo->sprite, "photo/s1");
    EXPECT_EQ(parts->characterName->text, "Judge Test");
    EXPECT_EQ(parts->characterJob->text, "Tester");

    // Declining skips the special case, which shows as the stored scenario index going up by
    // exactly one.
    const int skippedBefore = prefs->GetInt(prefs::kScenarioIndex);
    parts->decline->onClick.Invoke();
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_EQ(prefs->GetInt(prefs::kScenarioIndex), skippedBefore + 1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace verdict::testing
