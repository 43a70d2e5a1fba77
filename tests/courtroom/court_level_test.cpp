// The trial on the shipped court template: the intro's length, the characters' placement, who
// speaks and who objects, sustain and overrule, the evidence choice with its second chance and
// the size of the shown item, the sentence (arrest timing, execution paid or by video), muting.
#include "courtroom/court_level.h"

#include <gtest/gtest.h>

#include "courtroom/court_fixture.h"
#include "platform/sdk/house_ads.h"

namespace verdict::testing {
namespace {

using Outcome = engine::HouseAds::RewardedOutcome;

// Adds two probes of a running trial to the fixture: what a balloon has shown so far, and whether
// the hearing has begun.
struct CourtLevelTest : CourtFixture {
    // Every distinct text a balloon showed, in order.
    std::vector<std::string> Watch(engine::Text* text, std::function<bool()> until, double limit = 60) {
        std::vector<std::string> seen;
        SecondsUntil(
            [&] {
                // Only a repeat of the last recorded text is dropped: A, B, A gives three entries,
                // while A, a blank balloon and A again give one.
                if (text && !text->text.empty() && (seen.empty() || seen.back() != text->text))
                    seen.push_back(text->text);
                // Asked after the recording, so a text that is showing in the final frame still
                // counts.
                return until();
            },
            limit);
        // The list also comes back when the limit runs out, so a caller that needs the condition
        // has to check it again.
        return seen;
    }
    // Read from the ad records: the request for this interstitial serves as the sign that the
    // testimony is over.
    bool HearingStarted() { return Requested("courtLevelInter") > 0; }
};

TEST_F(CourtLevelTest, TheIntroLastsItsStepsWithAndWithoutTapToSkip) {
    struct Case {
        bool tapToSkip;
        double seconds;
    };
    // The switch is set before Build, and the time runs until the gavel game is enabled. The
    // tolerance of 0.06 s is between three and four frames at 60 per second.
    for (const Case c : {Case{true, 4.55}, Case{false, 8.0}}) {
        SCOPED_TRACE(c.tapToSkip ? "TapToSkip on" : "TapToSkip off");
        GroupHandler::TapToSkip = c.tapToSkip;
        Build();
        EXPECT_NEAR(SecondsUntil([&] { return game->enabled(); }), c.seconds, 0.06);
        EXPECT_EQ(court->Text_Attacker->text, attackerLine.text);
        EXPECT_EQ(court->Text_Defender->text, defenderLine.text);
        EXPECT_EQ(manager->currentCrowd.get(), court->crowdSound.get());
        EXPECT_FLOAT_EQ(court->crowdSound->volume, 0) << "sound is off";
        // The finished trial is removed and a frame stepped before the next round builds its own,
        // because the fixture's phase, court and game point at one trial at a time.
        engine::Destroy(phase);
        engine.Step();
    }
}

TEST_F(CourtLevelTest, TheFirstCaseOfTheSnappierGroupSkipsStraightToTheGavelStage) {
    GroupHandler::CurrentSnappierLevels = true;
    Build();
    engine.Step();
    EXPECT_FALSE(court->crowdSound->isPlaying());
    EXPECT_EQ(court->AttackerAnimator->CurrentClipName(), "telloff");
    // With the 0.6 s tolerance, anything from 1.9 to 3.1 s passes. The clock stops when the
    // calling side's first line is in the balloon.
    EXPECT_NEAR(SecondsUntil([&] { return court->Text_Attacker->text == witness.lawyerDialog[0].text; }),
                0.5 + 1 + 1, 0.6);
    EXPECT_TRUE(court->Text_Defender->text.empty()) << "no statements";
}

TEST_F(CourtLevelTest, CharactersStandOnTheirSpotsAndChildrenKeepTheirOwnScale) {
    // Tags go on the templates before Build hands them to the court. Templates 0 and 1 are the
    // accused and the witness, who keep the template's 0.7; the two lawyers stay untagged and take
    // the scale of their spawn spots.
    templates[0]->SetTag("Child");
    templates[1]->SetTag("Child");
    prefs->SetInt(prefs::kSelectedExecution, 3);
    Build();
    ASSERT_TRUE(court->criminalObject && court->witnessObject && court->attackerObject &&
                court->defenderObject);
    EXPECT_FLOAT_EQ(court->criminalObject->transform().localScale.x, 0.7f);
    EXPECT_FLOAT_EQ(court->witnessObject->transform().localScale.x, 0.7f);
    EXPECT_FLOAT_EQ(court->attackerObject->transform().localScale.x,
                    court->SpawnPositionAttacker->localScale.x);
    EXPECT_FLOAT_EQ(court->defenderObject->transform().localScale.x,
                    court->SpawnPositionDefender->localScale.x);
    // Only x and z are compared, so the height of the figure over its spot is left open.
    const engine::Vec3 at = court->criminalObject->transform().position(),
                       spot = court->SpawnPositionCriminal->position();
    EXPECT_NEAR(at.x, spot.x, 1e-4);
    EXPECT_NEAR(at.z, spot.z, 1e-4);
    EXPECT_EQ(court->CriminalAnimator.get(), court->criminalObject->GetComponent<engine::Animator>());
    // Execution kinds count from 1 and the sprites from 0, so kind 3 shows sprite 2.
    EXPECT_EQ(court->executionIcon->sprite, tuning.executionSprites[2]);
}

TEST_F(CourtLevelTest, TheCallingSideSpeaksAndTheOtherSideObjects) {
    SkipGavelGame();
    // The {objection} mark sends a line to the balloon of the side that did not call the witness,
    // and is itself stripped from the shown text.
    witness.dialog = {Line("I saw it."), Line("{objection}Objection! Speculation.")};
    for (bool isDefender : {true, false}) {
        SCOPED_TRACE(isDefender ? "the defence calls" : "the prosecution calls");
        witness.isDefender = isDefender;
        Build();
        engine::Text* calling = isDefender ? court->Text_Defender.get() : court->Text_Attacker.get();
        engine::Text* objecting = isDefender ? court->Text_Attacker.get() : court->Text_Defender.get();
        const auto said = Watch(calling, [&] { return Shown(court->witnessButtons); });
        // A search instead of an exact list, since the same balloon may also have shown that
        // side's opening statement.
        EXPECT_NE(std::find(said.begin(), said.end(), witness.lawyerDialog[0].text), said.end());
        EXPECT_EQ(objecting->text, "Objection! Speculation.");
        engine::Destroy(phase);
        engine.Step();
    }
}

TEST_F(CourtLevelTest, SustainingTheFirstObjectionEndsTheTestimony) {
    SkipGavelGame();
    witness.dialog = {Line("One."), Line("{objection}First!"), Line("Two."), Line("{objection}Second!"),
                      Line("Three.")};
    Build();
    auto said = Watch(court->Text_Witness.get(), [&] { return Shown(court->witnessButtons); });
    EXPECT_EQ(said, std::vector<std::string>{"One."});
    court->SustainButton();
    // Watch takes its first sample before stepping a frame, so an empty list means both that
    // "Two." and "Three." never came up and that "One." had left the balloon by the time the
    // button call returned.
    said = Watch(
        court->Text_Witness.get(), [&] { return HearingStarted(); }, 10);
    EXPECT_TRUE(HearingStarted());
    // front() is evaluated only when the check fails, which is when the list has an element.
    EXPECT_TRUE(said.empty()) << said.front();
    EXPECT_FALSE(Shown(court->witnessButtons));
}

TEST_F(CourtLevelTest, OverrulingLetsTheWitnessGoOnAfterEachObjection) {
    SkipGavelGame();
    // With this switch on each overruling asks for an interstitial, so two rulings give the two
    // requests counted at the end.
    GroupHandler::InterEveryClick = true;
    witness.dialog = {Line("One."), Line("{objection}First!"), Line("Two."), Line("{objection}Second!"),
                      Line("Three.")};
    Build();
    std::vector<std::string> witnessSaid, objections;
    // OverruleButton has to hide the buttons before it returns. Were they still up, the second
    // Watch would end on its first sample and "First!" would be collected twice.
    for (int ruling = 0; ruling < 2; ++ruling) {
        auto said = Watch(court->Text_Witness.get(), [&] { return Shown(court->witnessButtons); });
        witnessSaid.insert(witnessSaid.end(), said.begin(), said.end());
        objections.push_back(court->Text_Defender->text);
        court->OverruleButton();
    }
    auto said = Watch(court->Text_Witness.get(), [&] { return HearingStarted(); });
    witnessSaid.insert(witnessSaid.end(), said.begin(), said.end());
    EXPECT_EQ(witnessSaid, (std::vector<std::string>{"One.", "Two.", "Three."}));
    EXPECT_EQ(objections, (std::vector<std::string>{"First!", "Second!"}));
    EXPECT_EQ(Requested("courtOverruleButtonInter"), 2);
}

TEST_F(CourtLevelTest, AnOverruledObjectionOnTheLastLineGoesToTheHearing) {
    SkipGavelGame();
    witness.dialog = {Line("One."), Line("{objection}Last!")};
    Build();
    SecondsUntil([&] { return Shown(court->witnessButtons); });
    // SecondsUntil returns on a timeout too, so the buttons are checked before one is pressed.
    ASSERT_TRUE(Shown(court->witnessButtons));
    court->OverruleButton();
    // fades, the look back at the witness (0.6 s), then the closing wait (1 s without TapToSkip)
    EXPECT_NEAR(SecondsUntil([&] { return HearingStarted(); }, 10), 0.6 + 1, 0.1);
}

TEST_F(CourtLevelTest, AShownItemIsScaledSoItsLargerSideIsAThirdOfAUnit) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = "plank";
    prefab->build = [](engine::GameObject& root) {
        engine::GameObject::Create("Body", &root.transform())->AddComponent<engine::MeshRenderer>().size = {
            1.5f, 0.6f, 0.1f};
    };
    // Both names share one prefab, so the expected scale is the same whichever side the right item
    // lands on.
    manager->evidences["plank"] = {prefab, "plank"};
    manager->evidences["nail"] = {prefab, "nail"};
    evidence = EvidenceC{{"plank", "nail"}, true};
    Build(false);
    court->ShowEvidenceUI();
    // The argument says whether the left button was pressed, so passing the flag itself picks the
    // right item on either side.
    court->EvidenceButtonFunction(court->isLeftCorrectEvidence);
    ASSERT_TRUE(court->clickedEvidence);
    // The longest side is 1.5, and 1.5 * 0.2 gives 0.3 units.
    EXPECT_NEAR(court->clickedEvidence->transform().localScale.x, 0.2f, 1e-5);
    EXPECT_TRUE(court->win);
}

TEST_F(CourtLevelTest, AWrongPickIsFollowedByTheRightEvidenceAloneThenTheSentence) {
    SkipGavelGame();
    manager->evidenceImages["knife"] = "icon/knife";
    manager->evidenceImages["rope"] = "icon/rope";
    evidence = EvidenceC{{"knife", "rope"}, true};
    // Without testimony there is no objection to rule on, so the trial reaches the evidence
    // without a button press.
    witness.dialog.clear();
    Build();
    SecondsUntil([&] { return Shown(court->Evidence1Button); });
    ASSERT_TRUE(Shown(court->Evidence1Button) && Shown(court->Evidence2Button));
    // The side is drawn at random, so it is read once the buttons are up. The first name, the
    // knife, is the right one here, and the negated flag below picks the rope.
    const bool leftIsRight = court->isLeftCorrectEvidence;
    EXPECT_EQ(court->LeftButtonImage->sprite, leftIsRight ? "icon/knife" : "icon/rope");
    court->EvidenceButtonFunction(!leftIsRight);
    const auto lost = Watch(court->Text_Criminal.get(), [&] { return Shown(court->Evidence3Button); });
    EXPECT_EQ(lost, std::vector<std::string>{"Ha, not mine."});
    EXPECT_EQ(court->MiddleButtonImage->sprite, "icon/knife");
    EXPECT_FALSE(Shown(court->ArrestButton));
    court->MiddleEvidenceButton();
    const auto won = Watch(court->Text_Criminal.get(), [&] { return Shown(court->ArrestButton); });
    ASSERT_FALSE(won.empty());
    // Only the last text is compared, because the accused's balloon may still hold the losing line
    // when this Watch takes its first sample.
    EXPECT_EQ(won.back(), "That is mine.");
    EXPECT_TRUE(Shown(court->ForgiveButton) && Shown(court->ExecuteButton));
}

TEST_F(CourtLevelTest, OverManyTrialsTheRightEvidenceIsOnTheLeftAboutHalfTheTime) {
    evidence = EvidenceC{{"knife", "rope"}, true};
    Build(false);
    int left = 0;
    for (int i = 0; i < 400; ++i) {
        court->ShowEvidenceUI();
        // The flag adds 1 for left and 0 for right. For 400 fair draws the mean is 200 and the
        // standard deviation 10, so the bounds lie four deviations out and a fair draw very rarely
        // fails.
        left += court->isLeftCorrectEvidence;
    }
    EXPECT_GT(left, 160);
    EXPECT_LT(left, 240);
}

TEST_F(CourtLevelTest, AnArrestClosesTheBarsAndEndsThePhaseAfterTheirTimes) {
    punishmentReaction.win.clear();  // the reaction ends at once
    BuildPastTheIntro();
    court->ShowPunishmentUI();
    court->ArrestButtonFunction();
    EXPECT_FALSE(Shown(court->ArrestButton));
    // The three waits add up to 3.35 s. The end of the phase is seen as the level index going from
    // 0 to 1.
    EXPECT_NEAR(SecondsUntil([&] { return PhasesFinished() == 1; }, 10), 0.6 + 2 + 0.75, 0.06);
    EXPECT_FLOAT_EQ(court->PrisonBarIMG->fillAmount, 1);
}

TEST_F(CourtLevelTest, ForgivingPlaysTheLosingLinesAndEndsWithoutBars) {
    BuildPastTheIntro();
    court->ShowPunishmentUI();
    court->ForgiveButtonFunction();
    const auto said = Watch(
        court->Text_Criminal.get(), [&] { return PhasesFinished() == 1; }, 10);
    // The accused speaks the lose lines of the punishment reaction, because going free is a loss
    // for the prosecution's case.
    EXPECT_EQ(said, std::vector<std::string>{"Thank you!"});
    EXPECT_FLOAT_EQ(court->PrisonBarIMG->fillAmount, 0);
}

TEST_F(CourtLevelTest, AnExecutionIsPaidFromTheBalanceOrByAWatchedVideo) {
    struct Case {
        const char* name;
        int balance;
        bool affordable;
        int balanceAfter;
        int videos;
    };
    // The price is 50: a balance of 50 drops to 0 without a video, while 40 stays untouched and
    // one video is shown instead.
    for (const Case c : {Case{"exactly the price", 50, true, 0, 0}, Case{"ten short", 40, false, 40, 1}}) {
        SCOPED_TRACE(c.name);
        prefs->SetInt(prefs::kMoneyAmount, c.balance);
        // Put back to 0 because each round waits for the index to reach 1.
        prefs->SetInt(prefs::kLevelIndex, 0);
        ads().SetRewardedOutcome(Outcome::kWatched);
        // The count runs on from round to round, so each round compares the difference.
        const int videosBefore =
            ads().ShownCount(engine::HouseAds::AdKind::kRewardedVideo, "CourtLevel_Execution");
        Build(false);
        court->ShowPunishmentUI();
        engine::Transform& button = court->ExecuteButton->transform();
        // Children 3 and 4 of the button are alternatives: the first shows when the balance covers
        // the price, the second when it does not.
        EXPECT_EQ(button.GetChild(3)->gameObject().activeSelf(), c.affordable);
        EXPECT_EQ(button.GetChild(4)->gameObject().activeSelf(), !c.affordable);
        court->ExecuteButtonFunction();
        SecondsUntil([&] { return PhasesFinished() == 1; }, 20);
        EXPECT_EQ(PhasesFinished(), 1);
        EXPECT_EQ(Balance(), c.balanceAfter);
        EXPECT_EQ(
            ads().ShownCount(engine::HouseAds::AdKind::kRewardedVideo, "CourtLevel_Execution") - videosBefore,
            c.videos);
        EXPECT_TRUE(court->Execution_ElectricFX->isPlaying());
        EXPECT_FALSE(Shown(court->ExecuteButton));
        engine::Destroy(phase);
        engine.Step();
    }
}

TEST_F(CourtLevelTest, EachExecutionBringsOnItsPropThenItsEffectAndAnUnknownOneJustEnds) {
    struct Case {
        int kind;
        const char* clip;
        // Member pointers let the table name fields of a court that does not exist yet; they are
        // applied to the new court of each round.
        engine::Handle<engine::ParticleEffect> CourtLevel::*effect;
        engine::Handle<engine::GameObject> CourtLevel::*prop;
    };
    const Case cases[] = {{2, "execute_electric", &CourtLevel::fire_FX, nullptr},
                          {3, "hang", &CourtLevel::rope_FX, &CourtLevel::ropePos},
                          {4, "die1", &CourtLevel::pill_FX, &CourtLevel::pillPos},
                          {5, "die2", &CourtLevel::tnt_FX, &CourtLevel::tntPos},
                          {6, "die1", &CourtLevel::gunShot_FX, &CourtLevel::gunPos},
                          {9, "", nullptr, nullptr}};
    prefs->SetInt(prefs::kMoneyAmount, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        prefs->SetInt(prefs::kSelectedExecution, c.kind);
        prefs->SetInt(prefs::kLevelIndex, 0);
        BuildPastTheIntro();
        court->ShowPunishmentUI();
        court->ExecuteButtonFunction();
        // Checked before any frame is stepped, so the index must go up within the button call. The
        // phase object stays alive, which lets the effect be watched afterwards.
        EXPECT_EQ(PhasesFinished(), 1) << "the phase ends at once";
        if (c.prop) {
            EXPECT_TRUE(((*court).*c.prop)->activeSelf());
            engine.Step(20);  // 0.33 s: on its way
            EXPECT_FALSE(((*court).*c.effect)->isPlaying());
        }
        // With a prop this makes 40 frames, about 0.67 s, since the button. Kind 2 has no prop and
        // skips the earlier steps, so its effect must be playing after 0.33 s.
        engine.Step(20);
        if (c.effect) {
            EXPECT_TRUE(((*court).*c.effect)->isPlaying());
            EXPECT_EQ(court->CriminalAnimator->CurrentClipName(), c.clip);
        } else {
            // For a kind the court does not know, the accused may have no clip at all or still be
            // idling.
            EXPECT_TRUE(court->CriminalAnimator->CurrentClipName().empty() ||
                        court->CriminalAnimator->CurrentClipName() == "idle");
        }
        engine::Destroy(phase);
        engine.Step();
    }
}

TEST_F(CourtLevelTest, ASecondPauseKeepsTheVolumesOfTheFirst) {
    Build(false);
    court->crowdSound->volume = 0.8f;
    court->PauseGameMusicHandler(true);
    EXPECT_FLOAT_EQ(court->crowdSound->volume, 0);
    // The volume is already 0 here. If this call stored it again, the 0.8 would be lost and the
    // resume below would bring back silence.
    court->PauseGameMusicHandler(true);
    court->PauseGameMusicHandler(false);
    EXPECT_FLOAT_EQ(court->crowdSound->volume, 0.8f);
}

}  // namespace
}  // namespace verdict::testing
