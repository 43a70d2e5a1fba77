// The lawyer's phase on the shipped entrance: the three routes and the lift, the security camera's
// turns and rests, and the finish reported as the lawyer starts to walk out.
#include "courtroom/lawyer_level.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/character_template.h"
#include "dialogue/talking_script.h"
#include "platform/store/errors.h"
#include "platform/store/json_reader.h"
#include "pretrial/pretrial_fixture.h"
#include "scenes/case_characters.h"
#include "scenes/lawyer_prefab.h"
#include "support/test_data.h"

namespace verdict::testing {
namespace {

// The absolute value is there because q and -q are the same rotation; for unit quaternions the
// result is 1 when both turn alike.
float QuatDot(engine::Quat a, engine::Quat b) {
    return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
}
// Compares raw components instead of an angle, so a slow start or end of a turn still counts as
// movement; 1e-7 leaves room for rounding alone.
bool Moved(engine::Quat a, engine::Quat b) {
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) + std::fabs(a.w - b.w) > 1e-7f;
}

struct LawyerLevelTest : PretrialFixture {
    LawyerTuning tuning;
    engine::GameObject* lawyerTemplate = nullptr;
    TalkingScript* talking = nullptr;
    // The manager keeps a pointer to this member, so a test changes the case by editing it in
    // place, and has to do so before MakePhase hands the data on.
    Scenario scenario;

    void SetUp() override {
        PretrialFixture::SetUp();
        tuning = ReadLawyerTuning();
        talking = &engine::GameObject::Create("Dialogue")->AddComponent<TalkingScript>();
        manager->talkingScript = talking;
        lawyerTemplate = MakeCharacterTemplate(MakeCharacterPrefab("Lawyer", {}), &manager->transform());
        // One line that ends the conversation after a tap.
        scenario.LawyerDialog = engine::ParseJsonAs<DialogEventC>(
            R"({"dialog": [{"text": "See you in court.", "locButton": -99}]})", "test");
        scenario.lawyer = lawyerTemplate;
        manager->currentScenario = &scenario;
    }

    // A fresh phase copy handed the case's data, as the sequencer makes it.
    LawyerLevel* MakePhase(bool comeFromElevator = false) {
        // Works on a copy, so the lift switch set for one phase does not leak into the tuning that
        // later phases and the expected routes are read from.
        LawyerTuning t = tuning;
        t.comeFromElevator = comeFromElevator;
        auto* copy = engine::Instantiate(*MakeLawyerPhasePrefab(t), &manager->transform(), false);
        // MakeLawyerSetup returns a function bound to the manager, which is then called on the
        // copy. This happens before the test activates the phase, so the data is in place when the
        // phase starts.
        MakeLawyerSetup (*manager)(*copy);
        return copy->GetComponent<LawyerLevel>();
    }
    // Indexes without checks: ReadLawyerTuning refuses a route with no points or a point without
    // three numbers, as the last test here shows.
    static engine::Vec3 Start(const std::vector<std::vector<float>>& route) {
        return {route[0][0], route[0][1], route[0][2]};
    }
    engine::Vec3 LawyerAt(const LawyerLevel& level) const { return level.Lawyer->transform().position(); }
};

TEST_F(LawyerLevelTest, WithTheLiftSwitchEveryLawyerComesThroughTheLiftAndWalksOneSecondAfterTheDoorsOpen) {
    // Were the route still drawn from three, twelve lift starts in a row would come up about once
    // in 531441 runs, so a dozen copies are enough to prove the switch.
    for (int i = 0; i < 12; ++i) {
        LawyerLevel* level = MakePhase(true);
        level->gameObject().SetActive(true);
        EXPECT_LT(engine::Distance(LawyerAt(*level), Start(tuning.liftRoute)), 1e-4f);
        engine::Destroy(&level->gameObject());
        engine.Step();
    }
    LawyerLevel* level = MakePhase(true);
    // Read before the phase is activated, while the door is still shut. The check for more than
    // 0.3 of travel below needs it: without that, a door whose opened place equals its closed one
    // would pass.
    const engine::Vec3 closed = level->LeftElevatorDoor->position();
    level->gameObject().SetActive(true);
    const double walk =
        SecondsUntil([&] { return engine::Distance(LawyerAt(*level), Start(tuning.liftRoute)) > 1e-4f; });
    // Two frames of slack at 60 frames a second, since the lawyer is seen to have moved only after
    // the step in which he does.
    EXPECT_NEAR(walk, 1.0, 2.0 / 60);
    EXPECT_LT(engine::Distance(level->LeftElevatorDoor->position(), level->LeftElevatorOpenedPos->position()),
              1e-3f);
    EXPECT_GT(engine::Distance(closed, level->LeftElevatorOpenedPos->position()), 0.3f);
    EXPECT_EQ(level->LawyerMixer->CurrentClipName(), "walk");
}

TEST_F(LawyerLevelTest, WithoutItTheThreeRoutesComeAboutEquallyOften) {
    const engine::Vec3 starts[] = {Start(tuning.liftRoute), Start(tuning.leftRoute),
                                   Start(tuning.rightRoute)};
    int counts[3] = {0, 0, 0};
    // With 300 cases each route is expected 100 times, with a standard deviation near 8. The
    // accepted band of 66 to 134 is over four deviations wide on either side, so chance rarely
    // breaks it.
    constexpr int kCases = 300;
    for (int i = 0; i < kCases; ++i) {
        LawyerLevel* level = MakePhase();
        level->gameObject().SetActive(true);
        int matched = 0;
        for (int r = 0; r < 3; ++r)
            if (engine::Distance(LawyerAt(*level), starts[r]) < 1e-4f) ++counts[r], ++matched;
        // Exactly one match also proves that the three starting points differ; two routes sharing
        // a start would count twice and fail here.
        EXPECT_EQ(matched, 1) << "case " << i;
        engine::Destroy(&level->gameObject());
        engine.Step();
    }
    for (int r = 0; r < 3; ++r) {
        EXPECT_GT(counts[r], kCases / 3 - 35) << "route " << r;
        EXPECT_LT(counts[r], kCases / 3 + 35) << "route " << r;
    }
}

TEST_F(LawyerLevelTest, TheSecurityCameraTurnsAtMostTwoSecondsAndRestsAtLeastThreeQuartersOfASecond) {
    LawyerLevel* level = MakePhase();
    level->gameObject().SetActive(true);
    engine::Transform& camera = *level->SecurityCamera;
    engine::Quat last = camera.rotation();
    // Both turning and resting are lengths of the current run in frames, and one is zeroed as the
    // other grows; turns counts the runs of movement.
    int turning = 0, resting = 0, turns = 0;
    int longestTurn = 0, shortestRest = 1 << 30;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        engine.Step();
        const engine::Quat now = camera.rotation();
        const bool moved = Moved(now, last);
        last = now;
        if (moved) {
            // A rest is measured when the next turn ends it. The wait before the first turn and a
            // rest cut off by the end of the loop are left out, as neither has its full length.
            if (resting && turns) shortestRest = std::min(shortestRest, resting);
            resting = 0;
            if (++turning == 1) ++turns;
            longestTurn = std::max(longestTurn, turning);
        } else {
            turning = 0;
            ++resting;
        }
    }
    // Two turns are always parted by a still frame, so more than 20 turns also means at least 20
    // measured rests; shortestRest can't pass on its huge starting value.
    EXPECT_GT(turns, 20);
    // Two seconds are 120 frames and three quarters of a second 45; each limit gives way by one
    // frame for where the step boundaries fall.
    EXPECT_LE(longestTurn, 2 * 60 + 1);
    EXPECT_GE(shortestRest, 45 - 1);
    // Every rest ends on one of the look rotations.
    bool onALook = false;
    for (const auto& look : level->SecurityCameraLookPositions)
        onALook |= QuatDot(look->rotation(), camera.rotation()) > 1 - 1e-5f;
    // Looks at the frame where the loop stopped, which may be in the middle of a turn. The dot
    // limit allows about half a degree between the camera and a look.
    EXPECT_TRUE(onALook || turning > 0);
}

TEST_F(LawyerLevelTest, AConversationThatEndsAtOnceLeadsToTheWalkOutAndTheFinishAsItBegins) {
    LawyerLevel* level = MakePhase();
    level->gameObject().SetActive(true);
    SecondsUntil([&] { return talking->finished; });
    // The wait above can also run out, so the flag is checked before the tap is sent.
    ASSERT_TRUE(talking->finished) << "the only line ends the conversation after a tap";
    EXPECT_EQ(PhasesFinished(), 0);
    const engine::Vec3 standing = LawyerAt(*level);
    // The tap: the fixture's manager is switched off, so its routine runs on the runner.
    talking->StartCoroutine(manager->currentTapFunc(), "tap to continue");
    engine.Step();
    EXPECT_EQ(PhasesFinished(), 1) << "reported as the walk out begins";
    // One frame into the walk he has hardly left his place, which tells a finish reported at the
    // start from one reported on arrival.
    EXPECT_LT(engine::Distance(LawyerAt(*level), standing), 0.1f);
    EXPECT_EQ(level->LawyerMixer->CurrentClipName(), "walk");
    EXPECT_FALSE(level->DialogueBaloon->activeSelf());
    Seconds(level->LawyerWalkDuration + 0.1);
    EXPECT_LT(engine::Distance(LawyerAt(*level), level->ExitPath.back()), 1e-3f);
    // Still one after he has reached the exit: arriving must not report the finish a second time.
    EXPECT_EQ(PhasesFinished(), 1);
}

TEST_F(LawyerLevelTest, ACaseWithoutALawyerConversationStillWalksInAndOut) {
    scenario.LawyerDialog.reset();
    LawyerLevel* level = MakePhase();
    level->gameObject().SetActive(true);
    const double finished = SecondsUntil([&] { return PhasesFinished() == 1; });
    EXPECT_GE(finished, level->LawyerWalkDuration);  // one walk in, plus a second for the lift
    // The upper bound has room for one walk and the lift's second, plus 0.1 s. A finish reported
    // after the walk out would add a second walk and miss it.
    EXPECT_LE(finished, level->LawyerWalkDuration + 1.1);
    EXPECT_EQ(level->LawyerMixer->CurrentClipName(), "walk");
}

TEST(LawyerTuningFile, ABrokenRouteNamesTheFileAndThePlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"liftRoute":[[0,0]],"leftRoute":[[0,0,0]],"rightRoute":[[0,0,0]],"exitRoute":[[0,0,0]]})",
         "tuning/lawyer.json: $.liftRoute[0]: expected three numbers"},
        {R"({"liftRoute":[[0,0,0]],"leftRoute":[],"rightRoute":[[0,0,0]],"exitRoute":[[0,0,0]]})",
         "tuning/lawyer.json: $.leftRoute: the route needs at least one point"},
        {R"({"liftRoute":[[0,0,0]],"leftRoute":[[0,0,0]],"rightRoute":[[0,0,0]],"exitRoute":[[0,0,0]],)"
         R"("balloonSize":[1.9]})",
         "tuning/lawyer.json: $.balloonSize: expected two sizes above 0"},
    };
    for (const auto& [json, message] : cases) {
        // Made anew for each case, so one broken file is replaced by the next and none outlives
        // its turn.
        TestData data;
        data.Write("tuning/lawyer.json", json);
        try {
            ReadLawyerTuning();
            ADD_FAILURE() << json;
        } catch (const engine::ContentError& e) {
            // Looks for the message as a part of what() so that text around it does not matter;
            // another exception type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace verdict::testing
