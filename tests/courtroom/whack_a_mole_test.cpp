// The gavel game on the shipped court template: struck blocks count only while lit and after
// the cooldown, the blow's pitch rises per block and the last blow is the final one, the row is
// picked by the case under fine tuning, and the end hands back to the court's gavel stage.
#include "courtroom/whack_a_mole.h"

#include <gtest/gtest.h>

#include "courtroom/court_fixture.h"

namespace verdict::testing {
namespace {

struct WhackAMoleTest : CourtFixture {
    void SetUp() override {
        CourtFixture::SetUp();
        manager->isAudioOn = true;
    }
    // Built and enabled straight away, without the intro.
    void StartGame(std::vector<int> rows) {
        tuning.blockRows = std::move(rows);
        Build(false);
        game->SetEnabled(true);
        phase->SetActive(true);
        court->StopAllCoroutines();  // no intro: the game alone
    }
    WoodScript* LitBlock() {
        for (auto& wood : game->woods)
            if (wood && wood->CompareTag(WhackAMole::kLitTag)) return wood->GetComponent<WoodScript>();
        return nullptr;
    }
    // Waits for a lit block and strikes it; false when none lit up in time.
    bool StrikeLit() {
        SecondsUntil(
            [&] { return game->canClick && LitBlock() && LitBlock()->gameObject().CompareTag("TrueWood"); },
            10);
        WoodScript* block = LitBlock();
        if (!block) return false;
        block->OnMouseDown();
        engine.Step(int(game->clickCooldown * 60) + 2);
        return true;
    }
};

TEST_F(WhackAMoleTest, EachCountedStrikeRaisesThePitchAndTheLastIsTheFinalBlow) {
    StartGame({10});
    ASSERT_EQ(game->woods.size(), 10u);
    const float start = voice->pitch;
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(StrikeLit()) << "strike " << i;
    EXPECT_EQ(game->woods.size(), 1u);
    EXPECT_NEAR(voice->pitch, start + 0.225f, 1e-4);
    EXPECT_EQ(voice->clip(), game->hitSound);
    ASSERT_TRUE(StrikeLit());
    EXPECT_TRUE(game->whackAmoleCompleted);
    EXPECT_EQ(voice->clip(), game->finalHitSound);
    EXPECT_FLOAT_EQ(voice->pitch, 1);
    // camera back to the judge (1 s), then the court's gavel stage and its witness
    EXPECT_LT(SecondsUntil([&] { return court->Text_Attacker->text == witness.lawyerDialog[0].text; }, 10),
              5);
}

TEST_F(WhackAMoleTest, TapsDuringTheCooldownAndOnDarkBlocksDoNotCount) {
    StartGame({4});
    SecondsUntil([&] { return LitBlock() != nullptr; }, 10);
    WoodScript* lit = LitBlock();
    ASSERT_NE(lit, nullptr);
    WoodScript* dark = nullptr;
    for (auto& wood : game->woods)
        if (wood.get() != &lit->gameObject()) dark = wood->GetComponent<WoodScript>();
    dark->OnMouseDown();
    lit->OnMouseDown();  // within the cooldown of the first tap: ignored
    engine.Step(int(game->clickCooldown * 60) + 2);
    EXPECT_EQ(game->woods.size(), 4u);
}

TEST_F(WhackAMoleTest, ABlockThatGoesDarkBeforeTheGavelLandsDoesNotCount) {
    StartGame({3});
    SecondsUntil([&] { return LitBlock() != nullptr; }, 10);
    WoodScript* lit = LitBlock();
    ASSERT_NE(lit, nullptr);
    lit->OnMouseDown();
    lit->gameObject().SetTag(WhackAMole::kDarkTag);  // its lit time runs out mid-swing
    engine.Step(int(game->clickCooldown * 60) + 2);
    EXPECT_EQ(game->woods.size(), 3u);
}

TEST_F(WhackAMoleTest, FineTuningPicksTheRowByTheCaseNumber) {
    GroupHandler::OverallFineTuning = true;
    prefs->SetInt(prefs::kScenarioIndex, 7);
    StartGame({2, 3, 4});
    EXPECT_EQ(game->Woods.get(), &game->woodVariations[1]->transform());
    EXPECT_EQ(game->woods.size(), 3u);
}

TEST_F(WhackAMoleTest, WithSoundOffNoBlowIsHeardAndTheGameStillEnds) {
    manager->isAudioOn = false;
    StartGame({2});
    ASSERT_TRUE(StrikeLit());
    EXPECT_FALSE(voice->isPlaying());
    ASSERT_TRUE(StrikeLit());
    EXPECT_TRUE(game->whackAmoleCompleted);
    SecondsUntil([&] { return manager->currentCrowdLevelDown; }, 3);
    EXPECT_TRUE(manager->currentCrowdLevelDown);
    EXPECT_FLOAT_EQ(court->crowdSound->volume, 1) << "the crowd is not faded";
}

TEST_F(WhackAMoleTest, UnderTheShorterGameTheBlocksNeverShowAndTheCourtSilencesTheRoom) {
    GroupHandler::FasterGameplayByRemovals = true;
    Build();
    SecondsUntil([&] { return manager->currentCrowdLevelDown; }, 15);
    EXPECT_TRUE(manager->currentCrowdLevelDown);
    EXPECT_FALSE(game->enabled());
    for (auto& row : game->woodVariations) EXPECT_FALSE(row->activeSelf());
    game->SetEnabled(true);  // enabling it does nothing in this group
    EXPECT_TRUE(game->woods.empty());
}

}  // namespace
}  // namespace verdict::testing
