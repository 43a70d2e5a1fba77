// The secretary: her walk in and out, the end of the phase in the shorter game, the desk move and
// the subpoena screen with its interstitial, and the mission-started event.
#include "pretrial/talk_with_sekreter.h"

#include <gtest/gtest.h>

#include "dialogue/talking_script.h"
#include "platform/render/renderer.h"
#include "pretrial/pretrial_fixture.h"

namespace verdict::testing {
namespace {

// Tests the secretary's visit, from her walk in to the opening of the subpoena screen or the early
// end of the phase. SetUp builds an inactive phase with marker objects for her two paths, the desk
// and the desk view. StartAndTalk activates it and waits until the speech balloon goes, the moment
// she turns to leave, and the timed tests measure from there. Options such as the shorter game or
// a special case must be set before the phase is activated.
struct TalkWithSekreterTest : PretrialFixture {
    engine::GameObject* phase = nullptr;
    TalkWithSekreter* talk = nullptr;
    engine::GameObject* secretary = nullptr;
    engine::GameObject* balloon = nullptr;
    engine::GameObject* caseFile = nullptr;
    engine::GameObject* desk = nullptr;
    engine::GameObject* screen = nullptr;
    engine::Camera* deskView = nullptr;

    void SetUp() override {
        PretrialFixture::SetUp();
        auto* runner = engine::GameObject::Create("Dialogue");
        // No dialogue is set up for it, so the conversation ends as soon as it starts and adds no
        // time to the walk.
        manager->talkingScript = &runner->AddComponent<TalkingScript>();

        phase = engine::GameObject::Create("Phase");
        phase->SetActive(false);
        talk = &phase->AddComponent<TalkWithSekreter>();
        // The times in the tests rest on this one second, for the walk in and for the walk out.
        talk->walkDuration = 1;
        talk->walkPathType = engine::PathType::Linear;
        secretary = engine::GameObject::Create("Secretary", &phase->transform());
        secretary->transform().localPosition = {3, 0, 5};
        talk->Secretary = secretary;
        talk->SecretaryAnimator = &secretary->AddComponent<engine::Animator>();
        // The last point is where a walk ends: she comes in to (0, 0, 2) and leaves, by the second
        // list, to (4, 0, 6).
        for (engine::Vec3 p : {engine::Vec3{2, 0, 4}, engine::Vec3{0, 0, 2}}) {
            auto* marker = engine::GameObject::Create("Walk", &phase->transform());
            marker->transform().localPosition = p;
            talk->WalkTransforms.push_back(&marker->transform());
        }
        for (engine::Vec3 p : {engine::Vec3{1, 0, 3}, engine::Vec3{4, 0, 6}}) {
            auto* marker = engine::GameObject::Create("Exit", &phase->transform());
            marker->transform().localPosition = p;
            talk->ExitTransforms.push_back(&marker->transform());
        }
        balloon = engine::GameObject::Create("Balloon", &secretary->transform());
        balloon->AddComponent<engine::SpriteRenderer>().color.a = 0;
        talk->SecretaryBaloon = balloon;
        auto* text = engine::GameObject::CreateUI("Text", &phase->transform());
        talk->SecretaryText = &text->AddComponent<engine::Text>();
        caseFile = engine::GameObject::Create("CaseFile", &secretary->transform());
        // A child of the secretary at first, so it travels with her until it is moved to the desk.
        caseFile->transform().localPosition = {0, 1, 0.3f};
        talk->Case_CurrentPosition = &caseFile->transform();
        auto* deskObject = engine::GameObject::Create("Desk", &phase->transform());
        desk = engine::GameObject::Create("CaseOnDesk", &deskObject->transform());
        desk->transform().localPosition = {-0.3f, 0.8f, 0.2f};
        // Half size, so the test can tell that the case file takes over the marker's scale as well
        // as its place.
        desk->transform().localScale = {0.5f, 0.5f, 0.5f};
        talk->Case_DeskPositon = &desk->transform();
        auto* marker = engine::GameObject::Create("SubpoenaCamera", &phase->transform());
        marker->transform().localPosition = {0, 1.5f, -0.5f};
        deskView = &marker->AddComponent<engine::Camera>();
        // A marker for the desk view; the main camera is expected to end up with its position and
        // field of view.
        deskView->SetEnabled(false);
        deskView->fieldOfView = 50;
        talk->SubpoenaCamera = deskView;
        screen = engine::GameObject::Create("SubpoenaUI", &phase->transform());
        screen->SetActive(false);
        talk->SubpoenaUI = screen;
    }
    // Activates the phase with a conversation that ends at once; returns the seconds until she
    // starts to walk out.
    double StartAndTalk() {
        phase->SetActive(true);
        // Should the balloon never go, this returns after the 30 s limit instead of hanging, and
        // the checks on the time then fail.
        return SecondsUntil([&] { return !balloon->activeSelf(); });
    }
};

TEST_F(TalkWithSekreterTest, AConversationThatEndsAtOnceStillMakesHerWalkOut) {
    const double walkIn = StartAndTalk();
    EXPECT_NEAR(walkIn, 1, 0.05);
    EXPECT_FALSE(talk->SecretaryText->gameObject().activeSelf());
    // About 1.2 s, a little more than the walk out takes.
    engine.Step(70);
    EXPECT_LT(engine::Distance(secretary->transform().position(), {4, 0, 6}), 1e-3f);
    EXPECT_EQ(talk->SecretaryAnimator->CurrentClipName(), "walk");
}

TEST_F(TalkWithSekreterTest, TheShorterGameEndsThePhaseHalfASecondAfterSheStartsToLeave) {
    GroupHandler::FasterGameplayByRemovals = true;
    StartAndTalk();
    // Measured from the start of her walk out, which itself takes a second, so the phase ends
    // while she is still on her way.
    EXPECT_NEAR(SecondsUntil([&] { return PhasesFinished() == 1; }), 0.5, 0.02);
    // Two more seconds, past the 1.5 s after which the full game opens the screen, so a step that
    // was not cancelled would show here or count the phase twice.
    engine.Step(120);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(Requested("secretaryLevelInter"), 0);
    EXPECT_EQ(PhasesFinished(), 1);
}

TEST_F(TalkWithSekreterTest, TheSubpoenaScreenOpensWithItsInterstitialOnceTheCaseFileLiesOnTheDesk) {
    StartAndTalk();
    EXPECT_NEAR(SecondsUntil([&] { return screen->activeSelf(); }), 1.5, 0.03);
    // Interstitials are switched off in the fixture, but the request is still recorded and can be
    // counted.
    EXPECT_EQ(Requested("secretaryLevelInter"), 1);
    EXPECT_EQ(PhasesFinished(), 0);
    // The case file becomes a sibling of the marker, a child of the desk, and so no longer follows
    // her as she walks away.
    EXPECT_EQ(caseFile->transform().parent(), desk->transform().parent());
    EXPECT_LT(engine::Distance(caseFile->transform().position(), desk->transform().position()), 1e-3f);
    EXPECT_LT(engine::Distance(caseFile->transform().localScale, {0.5f, 0.5f, 0.5f}), 1e-3f);
    EXPECT_LT(engine::Distance(mainCamera->transform().position(), {0, 1.5f, -0.5f}), 1e-3f);
    EXPECT_FLOAT_EQ(mainCamera->fieldOfView, 50);
    // Called twice on purpose: a second report would raise the level index again and skip a phase.
    talk->LevelFinished();
    talk->LevelFinished();
    EXPECT_EQ(PhasesFinished(), 1) << "the phase is reported once";
}

TEST_F(TalkWithSekreterTest, ASpecialCaseSendsNoMissionStartedEvent) {
    for (bool special : {false, true}) {
        SCOPED_TRACE(special ? "special case" : "normal case");
        // Without this the line logged in the first pass would still be found in the second, where
        // none is expected.
        engine::Log::Clear();
        // Has to be set before the activation, which is what sends the event.
        manager->specialCaseSelected = special;
        phase->SetActive(true);
        bool started = false;
        for (auto& line : engine::Log::Lines())
            started |= line.text.starts_with("LEVEL STARTED IN LEVEL NUMBER");
        EXPECT_EQ(started, !special);
        // Switched off again so that the next pass activates the phase anew.
        phase->SetActive(false);
    }
}

}  // namespace
}  // namespace verdict::testing
