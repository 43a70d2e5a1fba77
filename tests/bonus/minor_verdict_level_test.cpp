// The minor-verdict queue played through its real template: when the bribe is offered, a watched,
// closed or missing bribe video, the times of the verdict and the queue move, the line tables,
// where the offenders end up, and the empty and overfull offender lists.
#include "bonus/minor_verdict_level.h"

#include <gtest/gtest.h>

#include <set>

#include "bonus/bonus_fixture.h"
#include "bonus/character_clips.h"
#include "platform/store/errors.h"
#include "scenes/bonus_people.h"
#include "scenes/minor_verdict_prefab.h"

namespace verdict::testing {
namespace {

// The two sets share no name, so the name of a played clip alone tells which table it was drawn
// from.
const std::set<std::string> kArrestClips{"damn", "go", "to", "you"};
const std::set<std::string> kForgiveClips{"consider", "dont", "i", "youre"};

// All eight clips get the same length, so the timing of a verdict does not depend on which line is
// drawn.
std::vector<ClipRef> VerdictVoices(float seconds) {
    std::vector<ClipRef> voices;
    for (const auto* table : {&kArrestClips, &kForgiveClips})
        for (const auto& name : *table) voices.push_back(BonusFixture::Clip(name, seconds));
    return voices;
}

struct MinorVerdictTest : BonusFixture {
    engine::GameObject* phase = nullptr;
    MinorVerdictLevel* level = nullptr;

    // Without voices the level has no clip to play for a verdict. The prefab, the records and the
    // offenders' looks are all in place before the phase is activated.
    void Build(int offenders, std::vector<ClipRef> voices = {}) {
        if (phase) engine::Destroy(phase);
        phase = engine::Instantiate(*MakeMinorVerdictPhasePrefab(tuning.minorVerdict, std::move(voices)),
                                    nullptr, false);
        level = phase->GetComponent<MinorVerdictLevel>();
        std::vector<CriminalC> records(static_cast<size_t>(offenders));
        for (int i = 0; i < offenders; ++i) {
            records[size_t(i)].fullName = "Offender " + std::to_string(i);
            records[size_t(i)].crime = "Crime " + std::to_string(i);
            records[size_t(i)].narrative = "What offender " + std::to_string(i) + " did.";
        }
        // Four looks are passed whatever the number of offenders. This call also turns away a list
        // that is longer than the queue has places.
        level->InitJsonData(records, MakeOffenderPrefabs(4));
    }
    // Wakes the level with the bribe due at `bribeAt` offenders left.
    void Activate(int bribeAt) {
        phase->SetActive(true);
        // Set after SetActive, so the value from the test replaces whatever the level put there
        // while waking.
        level->randomBribeLocation = bribeAt;
    }
    engine::GameObject* At(std::string_view path) const {
        auto* t = phase->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    engine::GameObject* Arrest() const { return At("VerdictUI/Buttons/ArrestButton"); }
    engine::GameObject* Forgive() const { return At("VerdictUI/Buttons/ForgiveButton"); }
    engine::GameObject* Bribe() const { return At("VerdictUI/TakeBribeButton"); }
    bool Waiting() const { return Shown(Arrest()); }
    // The index is the offender's original place in the queue. It stays valid after a verdict, as
    // judged offenders remain in convictArray; tests use it to see where they went.
    engine::GameObject* Person(size_t i) const { return level->convictArray[i].PersonObject.get(); }
    float DistanceTo(size_t person, const engine::Transform* place) const {
        return (Person(person)->transform().position() - place->position()).Length();
    }
};

TEST_F(MinorVerdictTest, TheBribeIsOfferedOnlyWhenTheRemainingCountMatches) {
    struct Case {
        int offenders, bribeAt;
        bool bribeRv;
        std::vector<bool> offered;  // per offender, in queue order
    };
    // The remaining count includes the offender now standing before the judge. With four offenders
    // and the bribe at 3, the first sees 4 left and the second sees 3, so the second gets the
    // offer. Two offenders never reach a count of 3, and with BribeRv off no count brings an
    // offer.
    const Case cases[] = {
        {4, 1, true, {false, false, false, true}},   {4, 3, true, {false, true, false, false}},
        {4, 2, true, {false, false, true, false}},   {2, 3, true, {false, false}},
        {4, 1, false, {false, false, false, false}},
    };
    GroupHandler::TapToSkip = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.offenders << " offenders, bribe at " << c.bribeAt);
        GroupHandler::BribeRv = c.bribeRv;
        // Finished phases are counted across all the cases, so each case compares with the number
        // it started from.
        const int finished = PhasesFinished();
        Build(c.offenders);
        Activate(c.bribeAt);
        std::vector<bool> offered;
        for (int i = 0; i < c.offenders; ++i) {
            ASSERT_LT(SecondsUntil([&] { return Waiting(); }), 30);
            EXPECT_EQ(level->crimeType->text, "Crime " + std::to_string(i));
            // Read before the tap, while the buttons of this offender are still up.
            offered.push_back(Shown(Bribe()));
            Tap(Arrest());
        }
        EXPECT_EQ(offered, c.offered);
        EXPECT_LT(SecondsUntil([&] { return PhasesFinished() == finished + 1; }), 30);
    }
}

TEST_F(MinorVerdictTest, AWatchedBribeAddsFiveHundredAndLetsTheOffenderGoWithTheForgiveVoice) {
    GroupHandler::BribeRv = true;
    GroupHandler::TapToSkip = true;
    GroupHandler::InterEveryClick = true;
    Build(4, VerdictVoices(0.5f));
    Activate(3);  // three left: the second offender
    ASSERT_LT(SecondsUntil([&] { return Waiting(); }), 30);
    Tap(Arrest());
    // With InterEveryClick on, each verdict shows one interstitial. The count stands at 1 after
    // this arrest and must reach 2 after the bribe.
    EXPECT_EQ(Interstitials("QuickJudgeButtonInter"), 1);
    ASSERT_LT(SecondsUntil([&] { return Waiting(); }), 30);
    ASSERT_TRUE(Shown(Bribe()));
    const int before = Balance();

    // A video closed early changes nothing; with no video at all the notice shows over the level.
    ads().SetRewardedOutcome(engine::HouseAds::RewardedOutcome::kClosed);
    Tap(Bribe());
    Seconds(0.2);
    EXPECT_TRUE(Waiting() && Shown(Bribe()));
    // The ad is made unavailable only after the early close was tried, so the two failures are
    // tested apart. Neither may hide the buttons or change the balance.
    ads().SetRewardedReady(false);
    Tap(Bribe());
    EXPECT_TRUE(Shown(ui->noAdsAvailableUI.get()));
    ui->OnClickCloseNoAdsAvailableUI();
    EXPECT_TRUE(Waiting() && Shown(Bribe()));
    EXPECT_EQ(Balance(), before);

    ads().SetRewardedReady(true);
    ads().SetRewardedOutcome(engine::HouseAds::RewardedOutcome::kWatched);
    Tap(Bribe());
    Seconds(0.2);
    EXPECT_EQ(Balance(), before + 500);
    EXPECT_TRUE(level->moneyFX->isPlaying());
    // The arrest of the first offender had left this flag true, so the bribe itself must have
    // cleared it.
    EXPECT_FALSE(level->arrested);
    ASSERT_TRUE(voice->clip());
    EXPECT_TRUE(kForgiveClips.contains(voice->clip()->name())) << voice->clip()->name();
    EXPECT_FALSE(Waiting() || Shown(Bribe()));
    EXPECT_EQ(Interstitials("QuickJudgeButtonInter"), 2) << "the bribe ends as a forgive";

    // The arrested one went to the cells, the bribed one out; the others moved up one place each.
    ASSERT_LT(SecondsUntil([&] { return Waiting(); }), 30);
    // An extra second gives everybody time to arrive before the distances are measured.
    Seconds(1);
    EXPECT_LT(DistanceTo(0, level->exitLocationArrested.get()), 0.01f);
    EXPECT_LT(DistanceTo(1, level->exitLocationForgiven.get()), 0.01f);
    // Two verdicts have been given, so the third and fourth offenders now stand on places 0 and 1.
    EXPECT_LT(DistanceTo(2, level->spawnLocations[0].get()), 0.01f);
    EXPECT_LT(DistanceTo(3, level->spawnLocations[1].get()), 0.01f);
    EXPECT_EQ(Balance(), before + 500) << "the reward is paid once";
}

TEST_F(MinorVerdictTest, AVerdictTakesItsVoiceTheSheetAndTheGavelThenTheQueueMoves) {
    struct Case {
        bool tapToSkip;
        float voice;       // s of every verdict clip; 0: the sound is off
        double toMove;     // s from the tap to the happy walk
        double walkLayer;  // s the happy walk plays
    };
    // The silent sums come to 1.0 s with tapToSkip and 1.9 s without. A voice of 1 s is added in
    // front of them: in full without tapToSkip, giving 2.9 s, but only 0.9 s of it with tapToSkip,
    // giving 1.9 s.
    const Case cases[] = {
        {true, 0, 0.25 + 0.15 + 0.2 + 0.125 + 0.15 + 0.125, 0.1},
        {false, 0, 0.5 + 0.3 + 0.3 + 0.25 + 0.3 + 0.25, 1.5},
        {true, 1, 0.9 + 1.0, 0.1},
        {false, 1, 1 + 1.9, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tapToSkip " << c.tapToSkip << ", voice " << c.voice);
        GroupHandler::TapToSkip = c.tapToSkip;
        manager->isAudioOn = c.voice > 0;
        // The silent cases get clips of 1 s as well. That way the missing voice time comes from
        // the sound being off and not from a lack of clips.
        Build(2, VerdictVoices(c.voice > 0 ? c.voice : 1));
        // Two offenders never make a remaining count of 3, so no bribe button appears in this
        // test.
        Activate(3);
        ASSERT_LT(SecondsUntil([&] { return Waiting(); }), 30);
        Tap(Arrest());
        engine::Animator* mixer = MixerOf(Person(0));
        // The walk plays on layer 1, above the idle clip of layer 0, so its start there marks the
        // end of the verdict steps.
        const double toMove = SecondsUntil([&] { return mixer->CurrentClipName(1) == "happywalk"; });
        EXPECT_NEAR(toMove, c.toMove, 0.05);
        EXPECT_EQ(MixerOf(Person(1))->CurrentClipName(1), "happywalk") << "the whole queue walks";
        // Counting starts where the last wait ended, so this measures only the walk layer.
        const double walking = SecondsUntil([&] { return mixer->CurrentClip(1) == nullptr; });
        EXPECT_NEAR(walking, c.walkLayer, 0.05);
        EXPECT_EQ(mixer->CurrentClipName(0), "idle") << "the base layer shows again";
        EXPECT_EQ(voice->clip() != nullptr, c.voice > 0);
        // The voice source outlives the rebuilt phase. A clip left on it would make the check
        // above pass or fail for the wrong case.
        voice->SetClip(nullptr);
    }
}

TEST_F(MinorVerdictTest, FiveArrestsUseFourDifferentLinesAndThenTheRefilledTable) {
    Build(1, VerdictVoices(0.5f));
    // The flag selects the table that DrawVerdictClip draws from, so the test sets it directly and
    // gives no verdict.
    level->arrested = true;
    std::set<std::string> firstFour;
    // The set drops repeats, so four draws can match the four names only if every line came up
    // once.
    for (int i = 0; i < 4; ++i) firstFour.insert(level->DrawVerdictClip()->name());
    EXPECT_EQ(firstFour, kArrestClips);
    const ClipRef fifth = level->DrawVerdictClip();
    EXPECT_TRUE(kArrestClips.contains(fifth->name()));
    // The fifth draw finds the table used up, refills it with four lines and takes one, which
    // leaves three.
    EXPECT_EQ(level->tempArrests.size(), 3u);
    level->arrested = false;
    EXPECT_TRUE(kForgiveClips.contains(level->DrawVerdictClip()->name()));
    EXPECT_EQ(level->tempArrests.size(), 3u) << "each table keeps its own undrawn lines";

    // The verdict lines are still drawn here, but no clip answers to their names, so the result is
    // null.
    Build(1);  // no clips: a verdict plays nothing
    level->arrested = true;
    EXPECT_EQ(level->DrawVerdictClip(), nullptr);
}

TEST_F(MinorVerdictTest, AnEmptyQueueFinishesTheLevelAsItWakes) {
    GroupHandler::StartJusticeLevel = true;
    Build(0);
    Activate(1);
    // A single step is enough, as an empty queue has nobody to wait for. The level still reports
    // both its start and its completion.
    engine.Step();
    EXPECT_EQ(PhasesFinished(), 1);
    EXPECT_EQ(Missions("missionStarted"), std::vector<std::string>{"bonus"});
    EXPECT_EQ(Missions("missionComplete"), std::vector<std::string>{"bonus"});
    // StartJusticeLevel was set above, so finishing this level also records the start level as
    // played.
    EXPECT_EQ(prefs->GetInt(prefs::kPlayedStartLevel), 1);
    EXPECT_FALSE(Waiting());
}

TEST_F(MinorVerdictTest, MoreOffendersThanPlacesIsBrokenContent) {
    // One more offender than there are places is the smallest list that must be refused, and it is
    // refused before the phase wakes.
    EXPECT_THROW(Build(int(tuning.minorVerdict.places.size()) + 1), engine::ContentError);
}

}  // namespace
}  // namespace verdict::testing
