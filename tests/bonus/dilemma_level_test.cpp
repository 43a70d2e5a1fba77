// The small dilemma played through its real template: who cheers and who cries for each answer,
// a level of the shipped quarrels from the first talk to the raised index, a level with fewer
// quarrels than places, the times of the talk and of the next talk with the sound on and off,
// and a level index with no level.
#include "bonus/dilemma_level.h"

#include <gtest/gtest.h>

#include "bonus/bonus_fixture.h"
#include "bonus/character_clips.h"
#include "platform/store/errors.h"
#include "scenes/bonus_people.h"
#include "scenes/dilemma_prefab.h"

namespace verdict::testing {
namespace {

// The number goes into all four texts, so a test can tell from the screen which quarrel is
// playing: Quarrel(1, false) shows "Left 1" and "Right 1" with the answers "Green 1" and "Red 1".
// The brace list follows the field order of DilemmaC, and leftGreen comes first.
DilemmaC Quarrel(int n, bool leftGreen) {
    auto person = [](const char* look) { return MakePersonPrefab(look, DilemmaLevel::kPersonScale, false); };
    const std::string id = std::to_string(n);
    return {leftGreen,     person("citizen1"), person("citizen2"), "Left " + id,
            "Right " + id, "Green " + id,      "Red " + id};
}

struct DilemmaTest : BonusFixture {
    engine::GameObject* phase = nullptr;
    DilemmaLevel* level = nullptr;

    // The shipped quarrels unless `levels` are given.
    void Build(int index, std::vector<DilemmaLevelC> levels = {}) {
        // A test may build several times. The old phase goes first, and `level`, which belonged to
        // it, is looked up again below.
        if (phase) engine::Destroy(phase);
        phase =
            engine::Instantiate(*MakeDilemmaPhasePrefab(tuning.dilemma, ReadDilemmaLevels()), nullptr, false);
        level = phase->GetComponent<DilemmaLevel>();
        // Replacing the quarrels has to come before PrepareLevel, which sets up the people of the
        // level at `index`.
        if (!levels.empty()) level->dilemmaLevels = std::move(levels);
        level->PrepareLevel(index);
    }
    // Gives null for a path the phase does not have, so a renamed child shows up in the tests as a
    // missing object.
    engine::GameObject* At(std::string_view path) const {
        auto* t = phase->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    engine::GameObject* Good() const { return At("AnswerUI/GoodButton"); }
    engine::GameObject* Bad() const { return At("AnswerUI/BadButton"); }
    bool Answering() const { return Shown(Good()) && Shown(Bad()); }
    // Reactions play on mixer layer 1.
    std::string Reaction(engine::GameObject* person) const { return MixerOf(person)->CurrentClipName(1); }
};

TEST_F(DilemmaTest, TheWinningSideCheersAndTheOtherCries) {
    struct Case {
        bool leftGreen, green;
        const char *left, *right;
    };
    // The left side wins exactly when leftGreen equals green. With leftGreen false, the red answer
    // therefore favours the left: the last row expects "cheer" on the left and "cry" on the right.
    const Case cases[] = {
        {true, true, "cheer", "cry"},
        {true, false, "cry", "cheer"},
        {false, true, "cry", "cheer"},
        {false, false, "cheer", "cry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "leftGreen " << c.leftGreen << ", green " << c.green);
        Build(0, {DilemmaLevelC{{Quarrel(0, c.leftGreen)}}});
        phase->SetActive(true);
        ASSERT_LT(SecondsUntil([&] { return Answering(); }), 30);
        // Both people are fetched before the tap, because the front of the lists passes to the
        // next pair once a quarrel is settled.
        engine::GameObject* left = level->leftPeople.front().get();
        engine::GameObject* right = level->rightPeople.front().get();
        Tap(c.green ? Good() : Bad());
        Seconds(0.5 + 0.25 + 0.1);  // the gavel is up and down
        EXPECT_EQ(Reaction(left), c.left);
        EXPECT_EQ(Reaction(right), c.right);
    }
}

TEST_F(DilemmaTest, AShippedLevelPlaysAQuarrelPerPlaceAndRaisesTheIndexByOne) {
    prefs->SetInt(prefs::kSmallDilemmaIndex, 1);
    Build(1);
    ASSERT_EQ(level->leftPeople.size(), tuning.dilemma.leftPlaces.size());
    phase->SetActive(true);
    std::vector<std::string> heard;
    // The limit of five bounds the loop should the phase never report its end.
    while (PhasesFinished() == 0 && heard.size() < 5) {
        // Waits for either event, since the last quarrel is followed by the end of the phase and
        // not by another pair of buttons. The break below then keeps the old talk text from being
        // recorded twice.
        ASSERT_LT(SecondsUntil([&] { return Answering() || PhasesFinished() > 0; }), 30);
        if (PhasesFinished() > 0) break;
        heard.push_back(level->leftTalkingTMP->text);
        // The text was pushed just above, so the current quarrel has the index heard.size() - 1.
        EXPECT_EQ(level->goodButtonText->text, level->dilemmaLevels[1].dilemmas[heard.size() - 1].greenText);
        Tap(Good());
    }
    EXPECT_EQ(heard.size(), tuning.dilemma.leftPlaces.size());
    for (size_t i = 0; i < heard.size(); ++i)
        EXPECT_EQ(heard[i], level->dilemmaLevels[1].dilemmas[i].leftText);
    EXPECT_EQ(prefs->GetInt(prefs::kSmallDilemmaIndex), 2);
    EXPECT_EQ(Missions("missionComplete"), std::vector<std::string>{"bonus"});
}

TEST_F(DilemmaTest, FewerQuarrelsThanPlacesFillTheFrontPlacesAndPlayThem) {
    Build(0, {DilemmaLevelC{{Quarrel(0, true), Quarrel(1, false)}}});
    // With only two places, two quarrels would fill the level and the case would show nothing
    // about a shortage.
    ASSERT_GT(tuning.dilemma.leftPlaces.size(), 2u);
    EXPECT_EQ(level->leftPeople.size(), 2u);
    EXPECT_EQ(level->rightPeople.size(), 2u);
    phase->SetActive(true);
    for (const char* said : {"Left 0", "Left 1"}) {
        ASSERT_LT(SecondsUntil([&] { return Answering(); }), 30);
        EXPECT_EQ(level->leftTalkingTMP->text, said);
        Tap(Bad());
    }
    EXPECT_LT(SecondsUntil([&] { return PhasesFinished() == 1; }), 30);

    Build(0, {DilemmaLevelC{}});  // no quarrel at all: nothing to settle
    phase->SetActive(true);
    // The count of finished phases carries over from the first level, so this one brings it to 2.
    // The limit of one second shows that no talk is waited for.
    EXPECT_LT(SecondsUntil([&] { return PhasesFinished() == 2; }), 1);
}

TEST_F(DilemmaTest, TheTalkTakesItsTimeWithOrWithoutSoundAndTheNextBeginsWhileThePairWalksOff) {
    for (bool sound : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "sound " << sound);
        manager->isAudioOn = sound;
        Build(0, {DilemmaLevelC{{Quarrel(0, true), Quarrel(1, true)}}});
        // Ten seconds is far longer than the talk of 2 * 1.15 = 2.3 s. If the sound is silent when
        // the buttons appear, the level has stopped it; the clip cannot have run out.
        level->typeSound->SetClip(Clip("typing", 10));
        phase->SetActive(true);
        bool typed = false;
        const double talk = SecondsUntil([&] {
            // The sound has stopped again by the time the answers show, so whether it ever played
            // is gathered on every step.
            typed = typed || level->typeSound->isPlaying();
            return Answering();
        });
        EXPECT_NEAR(talk, 2 * (0.4 + 0.5 + 0.25), 0.05) << "balloon, words and a pause for each side";
        EXPECT_EQ(typed, sound);
        EXPECT_FALSE(level->typeSound->isPlaying());
        EXPECT_EQ(level->typeSound->effectivePitch(), 2 * 0.5f);

        engine::GameObject* leaving = level->leftPeople.front().get();
        Tap(Good());
        const double next = SecondsUntil([&] { return level->dilemmaCount == 1; });
        // The parts add up to 2.55 s from the tap until dilemmaCount moves on to the second
        // quarrel.
        EXPECT_NEAR(next, 0.5 + 0.25 + 0.25 + 0.35 + 1.2, 0.05);
        EXPECT_GT((leaving->transform().position() - level->leftExitPosition->position()).Length(), 0.5f)
            << "still on the way out";
        EXPECT_EQ(level->leftPeople.front()->transform().position(), level->leftPositions[0]->position())
            << "the next one has stepped up";
    }
}

TEST_F(DilemmaTest, ALevelIndexWithoutALevelIsBrokenContent) {
    // Level indices start at 0, so the level count is the first index past the end. The error
    // comes while the phase is being built, before it is activated.
    EXPECT_THROW(Build(kDilemmaLevelCount), engine::ContentError);
}

}  // namespace
}  // namespace verdict::testing
