// The bonus scene content as shipped: both templates are wired, the offenders' looks are enough
// for a group, every dilemma level has a quarrel for each place, and broken tuning or quarrels are
// reported with the file and the place.
#include <gtest/gtest.h>

#include "bonus/dilemma_level.h"
#include "bonus/minor_verdict_level.h"
#include "platform/anim/animator.h"
#include "platform/render/figure.h"
#include "platform/store/errors.h"
#include "scenes/bonus_people.h"
#include "scenes/dilemma_prefab.h"
#include "scenes/minor_verdict_prefab.h"
#include "support/test_data.h"
#include "ui/hud_fixture.h"

namespace verdict::testing {
namespace {

// Adds nothing to HudCaseFixture; the name only groups the tests that need its manager and HUD.
struct BonusPrefabsTest : HudCaseFixture {};

TEST_F(BonusPrefabsTest, TheMinorVerdictCourtIsWiredWithAPlaceForEachOffenderOfAGroup) {
    // The clip is registered before the template is built, because happyWalk is among the
    // references that must be set on the copy below.
    manager->animations["happywalk"] = engine::AnimationClip::Create("happywalk", 1, true);
    const BonusTuning tuning = ReadBonusTuning();
    // The checks run on a copy rather than on the template, so a reference that did not survive
    // copying would fail here too.
    auto* copy = engine::Instantiate(*MakeMinorVerdictPhasePrefab(tuning.minorVerdict, {}), nullptr, false);
    auto* level = copy->GetComponent<MinorVerdictLevel>();
    ASSERT_NE(level, nullptr);
    // The bound comes from the size of CriminalGroup itself, so a larger group raises it without
    // an edit here. Spare places are allowed, too few are not.
    EXPECT_GE(level->spawnLocations.size(), std::tuple_size_v<CriminalGroup>);
    EXPECT_TRUE(level->exitLocationArrested && level->exitLocationForgiven && level->hitAudio &&
                level->crimeNarrativeText && level->crimeType && level->casePosition &&
                level->caseAppearPosition && level->caseDisappearPosition && level->gavelPosition &&
                level->gavelIdlePosition && level->gavelBeforeHitPosition && level->gavelHitPosition &&
                level->moneyFX && level->happyWalk);
    // activeSelf reads the object's own flag, so the button group and the bribe button must each
    // be switched off themselves; an inactive parent would not be enough.
    EXPECT_FALSE(level->buttons->activeSelf());
    EXPECT_FALSE(level->takeBribeButton->activeSelf());
    // The offenders stand in the place's parent, so every place must share one.
    for (const auto& place : level->spawnLocations)
        EXPECT_EQ(place->parent(), level->spawnLocations[0]->parent());

    // The people are built from the same tuning as the court. At least four looks are required,
    // however many the tuning lists.
    const auto people = MakeOffenderPrefabs(tuning.minorVerdict.offenderLooks);
    EXPECT_GE(people.size(), 4u);
    for (const auto& person : people) {
        // Each look is copied before it is checked. The Animator must sit on the person's root
        // object, while the Figure may also be on a child.
        auto* look = engine::Instantiate(*person, nullptr, false);
        EXPECT_NE(look->GetComponent<engine::Animator>(), nullptr) << person->name;
        EXPECT_NE(look->GetComponentInChildren<engine::Figure>(true), nullptr) << person->name;
    }
}

TEST_F(BonusPrefabsTest, TheDilemmaHallIsWiredAndEveryShippedLevelHasAQuarrelForEachPlace) {
    const BonusTuning tuning = ReadBonusTuning();
    const auto levels = ReadDilemmaLevels();
    // The count is asserted first, so a missing or extra level stops the test before the quarrels
    // are compared with the places.
    ASSERT_EQ(levels.size(), size_t(kDilemmaLevelCount));
    // The sizes must be equal, so a spare quarrel fails just as a missing one does. Comparing with
    // the left places is enough, because the right side must have the same number, as checked on
    // the copy below.
    for (const auto& level : levels) EXPECT_EQ(level.dilemmas.size(), tuning.dilemma.leftPlaces.size());

    auto* copy = engine::Instantiate(*MakeDilemmaPhasePrefab(tuning.dilemma, levels), nullptr, false);
    auto* level = copy->GetComponent<DilemmaLevel>();
    ASSERT_NE(level, nullptr);
    // Places are used in pairs, one for each side of a quarrel, so neither side may have more than
    // the other.
    EXPECT_EQ(level->leftPositions.size(), level->rightPositions.size());
    EXPECT_TRUE(level->leftExitPosition && level->rightExitPosition && level->hammer &&
                level->hammerIdlePosition && level->hammerUpPosition && level->hammerHitPosition &&
                level->leftTalkingBalloon && level->rightTalkingBalloon && level->leftTalkingTMP &&
                level->rightTalkingTMP && level->goodButtonText && level->badButtonText && level->typeSound &&
                level->hammerHitSound);
    // Both answer buttons start switched off by their own flag, as in the minor verdict court.
    EXPECT_FALSE(level->goodButton->activeSelf());
    EXPECT_FALSE(level->badButton->activeSelf());
}

// Each case feeds one broken file to its reader and expects a ContentError whose text contains the
// file name and the JSON path of the broken value.
TEST(BonusContentErrorsTest, BrokenTuningAndQuarrelsNameTheFileAndThePlace) {
    // The fields are plain pointers and own nothing, so any text put into a case must outlive the
    // list of cases.
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // The four texts of a quarrel without the enclosing braces, so they can be joined after the
    // "left" and "right" looks in the levels below.
    const std::string quarrel = R"("leftText": "a", "rightText": "b", "greenText": "c", "redText": "d")";
    // A valid level with a single quarrel. Both sides use look "a", the only one the test's
    // characters.json defines.
    const std::string level = R"({"dilemmas": [{"left": "a", "right": "a", )" + quarrel + "}]}";
    // Two valid levels where three are expected, so the count is the only thing wrong.
    const std::string twoLevels = R"({"dilemmaLevels": [)" + level + "," + level + "]}";
    // The bad level comes first and two valid ones follow. That keeps the count at three, so the
    // error must come from the look at dilemmas[0] of level 0.
    const std::string unknownLook = R"({"dilemmaLevels": [{"dilemmas": [{"left": "nobody", "right": "a", )" +
                                    quarrel + "}]}," + level + "," + level + "]}";
    // Here the looks are known but all four texts are absent; the error is expected at leftText,
    // the first of them.
    const std::string wordless =
        R"({"dilemmaLevels": [{"dilemmas": [{"left": "a", "right": "a"}]},)" + level + "," + level + "]}";
    // Each tuning text holds only the keys under test, so the error has to come from them. In the
    // first case places[1] has two numbers where its neighbour has three, and the path carries
    // that index. In the second the one place is well formed, so the list as a whole is named.
    const std::vector<Case> cases{
        {"tuning/bonus.json", R"({"minorVerdict": {"places": [[0, 0, 1], [0, 1]]}})",
         "tuning/bonus.json: $.minorVerdict.places[1]"},
        {"tuning/bonus.json", R"({"minorVerdict": {"places": [[0, 0, 1]]}})",
         "tuning/bonus.json: $.minorVerdict.places"},
        {"tuning/bonus.json", R"({"minorVerdict": {"sheetShown": [0, 0.3]}})",
         "tuning/bonus.json: $.minorVerdict.sheetShown"},
        {"tuning/bonus.json",
         R"({"dilemma": {"leftPlaces": [[0, 0, 1]], "rightPlaces": [[0, 0, 1], [0, 0, 2]]}})",
         "tuning/bonus.json: $.dilemma.rightPlaces"},
        {"tuning/bonus.json", R"({"dilemma": {"view": {"fieldOfView": 0}}})",
         "tuning/bonus.json: $.dilemma.view"},
        {"dilemmas.json", twoLevels.c_str(), "dilemmas.json: $.dilemmaLevels: expected 3 levels"},
        {"dilemmas.json", unknownLook.c_str(), "dilemmas.json: $.dilemmaLevels[0].dilemmas[0].left"},
        {"dilemmas.json", wordless.c_str(), "dilemmas.json: $.dilemmaLevels[0].dilemmas[0].leftText"},
        {"dilemmas.json", R"({"dilemmaLevels": {}})", "dilemmas.json: $.dilemmaLevels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new TestData for each case, filled with just the two files written here.
        TestData data;
        // Only look "a" exists, which is what makes "nobody" an unknown look.
        data.Write("characters.json", R"({"looks": {"a": {}}})");
        data.Write(c.file, c.text);
        try {
            // The file's path picks the reader: names beginning with "tuning" go to the tuning
            // reader, the others to the dilemma levels.
            if (std::string(c.file).starts_with("tuning")) {
                ReadBonusTuning();
            } else {
                ReadDilemmaLevels();
            }
            // Reached only if the reader returned normally. The failure is recorded without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& e) {
            // A substring is enough, so the message may go on to explain what was expected after
            // the place.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace verdict::testing
