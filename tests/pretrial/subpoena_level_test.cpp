// The subpoena: typing times with and without voice, the trailing spaces, the ignored clicks, the
// reaction effects running out, a phrase typed faster than the buttons fade, the ways to the
// signing, and the desk reset.
#include "pretrial/subpoena_level.h"

#include <gtest/gtest.h>

#include "pretrial/pretrial_fixture.h"
#include "scenes/ui_kit.h"

namespace verdict::testing {
namespace {

using ui_kit::Place;

// Tests the writing of the subpoena from the first choice to the signing, and the reset of the
// desk. Build wires a level by hand, gives it its lines and clips, and activates it; the tests
// then tap the two buttons or call their functions, and measure in engine time how long the level
// takes to offer the next pair. After the last line either the camera moves and the signing object
// becomes active, or the phase count in the prefs goes up. Flags and prefs that a case depends on
// are set before Build, because the level starts running there.
struct SubpoenaLevelTest : PretrialFixture {
    engine::GameObject* phase = nullptr;
    SubpoenaLevel* level = nullptr;
    engine::GameObject* screen = nullptr;
    engine::GameObject* signing = nullptr;
    engine::Camera* signatureMarker = nullptr;
    engine::Text* paper = nullptr;
    std::vector<engine::ParticleEffect*> effects;

    // Lines "G<i>" / "R<i>" with the given clips (null: none), the screen already open.
    void Build(int lines, float clipSeconds = 0, int effectCount = 5) {
        phase = engine::GameObject::Create("Phase");
        // Inactive until the lines are handed over, so the level does not start with half of its
        // references missing.
        phase->SetActive(false);
        level = &phase->AddComponent<SubpoenaLevel>();
        // The times that the tests expect rest on these two values, such as the 2 s for a phrase
        // without a voice. Change them together.
        level->fadeDurationOfButtons = 0.3f;
        level->subpoenaWriteDuration = 2.f;
        screen = ui_kit::MakeCanvas("SubpoenaUI", 4, &phase->transform());
        auto* good = ui_kit::MakeButton("Green", screen, Place::Bottom({0, 400}, {900, 160}), "",
                                        {0, 1, 0, 1}, 40, [this] { level->GoodButtonFunction(); });
        auto* bad = ui_kit::MakeButton("Red", screen, Place::Bottom({0, 200}, {900, 160}), "", {1, 0, 0, 1},
                                       40, [this] { level->BadButtonFunction(); });
        // The pair starts hidden and the level itself must show it, which is what PairShown looks
        // for.
        good->SetActive(false);
        bad->SetActive(false);
        level->GoodButton = good;
        level->BadButton = bad;
        level->goodButtonText = ui_kit::LabelOf(good);
        level->badButtonText = ui_kit::LabelOf(bad);
        level->TutorialWriteSubpoena =
            ui_kit::MakeText("Hint", screen, Place::Center({0, 0}, {600, 80}), "hint");
        paper = ui_kit::MakeText("Paper", screen, Place::Center({0, 300}, {900, 400}), "")
                    ->GetComponent<engine::Text>();
        level->subpoenaText = paper;
        signing = engine::GameObject::Create("Signing", &phase->transform());
        signing->SetActive(false);
        level->signatureObjects = signing;
        auto* marker = engine::GameObject::Create("SignatureCamera", &phase->transform());
        // Height 2 and field of view 40 differ from the main camera's values in the tests, so a
        // finished camera move can be told from none.
        marker->transform().localPosition = {0, 2, 0};
        signatureMarker = &marker->AddComponent<engine::Camera>();
        signatureMarker->SetEnabled(false);
        signatureMarker->fieldOfView = 40;
        level->signatureCamera = signatureMarker;
        for (int i = 0; i < effectCount; ++i) {
            effects.push_back(&engine::GameObject::Create("Fx", &phase->transform())
                                   ->AddComponent<engine::ParticleEffect>());
            // The fixture keeps its own list because the level takes effects out of this one as it
            // plays them.
            level->emojis.push_back(effects.back());
        }
        std::vector<std::string> green, red;
        std::vector<ClipRef> greenClips, redClips;
        for (int i = 0; i < lines; ++i) {
            green.push_back("G" + std::to_string(i));
            red.push_back("R" + std::to_string(i));
            greenClips.push_back(clipSeconds > 0 ? Clip("g" + std::to_string(i), clipSeconds) : nullptr);
            redClips.push_back(clipSeconds > 0 ? Clip("r" + std::to_string(i), clipSeconds) : nullptr);
        }
        // The level must have its lines before the activation below.
        level->InitJsonData(green, red, greenClips, redClips, "photo/s1", "info", "crime", "story");
        phase->SetActive(true);
        engine.Step();
    }
    engine::GameObject* Green() { return level->GoodButton.get(); }
    engine::GameObject* Red() { return level->BadButton.get(); }
    // Looks at the active flags and not at the fade, so it is already true while the buttons are
    // still fading in.
    bool PairShown() { return Green()->activeSelf() && Red()->activeSelf(); }
    // Seconds from now until the pair has gone and come back.
    double SecondsUntilNextPair() {
        // The old pair is still active while it fades out. Without this first wait the second
        // would see it and return zero at once.
        const double gone = SecondsUntil([&] { return !PairShown(); });
        return gone + SecondsUntil([&] { return PairShown(); });
    }
};

TEST_F(SubpoenaLevelTest, APhraseIsTypedForItsClipOrForTheWriteDuration) {
    struct Case {
        const char* what;
        bool tapToSkip, soundOn, faster, voiceOvers;
        float clip;     // s, 0: no clip
        double typing;  // s
        bool voicePlays;
    };
    // TapToSkip cuts the clip's time to a quarter: 6 s becomes 1.5 s. With the sound off or no
    // clip the write duration of 2 s counts. With voice-overs off in the shorter game the clip
    // still sets the 6 s, though nothing is heard.
    const std::vector<Case> cases{
        {"a 6 s clip with TapToSkip", true, true, false, true, 6, 1.5, true},
        {"a 6 s clip without TapToSkip", false, true, false, true, 6, 6, true},
        {"sound off", false, false, false, true, 6, 2, false},
        {"no clip", false, true, false, true, 0, 2, false},
        {"voice-overs off in the shorter game: the clip's time, silent", false, true, true, false, 6, 6,
         false},
        {"voice-overs on in the shorter game", false, true, true, true, 6, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupHandler::TapToSkip = c.tapToSkip;
        GroupHandler::FasterGameplayByRemovals = c.faster;
        prefs->SetInt(prefs::kIsVoiceOversOn, c.voiceOvers ? 1 : 0);
        manager->isAudioOn = c.soundOn;
        Build(2, c.clip);
        Tap(Green());
        EXPECT_EQ(voice->isPlaying(), c.voicePlays);
        // The extra frame is the one in which the tap was handled, before the measuring began.
        EXPECT_NEAR(SecondsUntilNextPair() + 1 / 60.0, c.typing, 0.05);
        // The voice hangs under the manager and outlives the phase. After the first case the 6 s
        // clip would still be running and would spoil the check in a later, silent case.
        voice->Stop();
        engine::Destroy(phase);
        // These pointers belong to the phase just destroyed.
        effects.clear();
        engine.Step();
    }
}

TEST_F(SubpoenaLevelTest, EveryPhraseIsFollowedByASpaceAndBothColoursLeadOn) {
    Build(3);
    for (bool green : {true, false, true}) {
        // Waits for both conditions, since a choice made too early is dropped and its line would
        // be missing from the text.
        SecondsUntil([&] { return PairShown() && !level->isWriting; });
        Tap(green ? Green() : Red());
    }
    SecondsUntil([&] { return signing->activeSelf(); });
    // The position in the text picks the line and the button picks the colour, so a red choice in
    // second place gives R1, not R0.
    EXPECT_EQ(paper->text, "G0 R1 G2 ");
    EXPECT_EQ(level->index, 3);
    EXPECT_FALSE(level->TutorialWriteSubpoena->activeSelf());
}

TEST_F(SubpoenaLevelTest, ClicksWhileAPhraseIsTypedOrThePairFadesInAreIgnored) {
    Build(3);
    Tap(Green());
    // Called directly, so the test does not depend on whether a fading button still takes a tap.
    level->GoodButtonFunction();  // while typing (the buttons fade out)
    level->BadButtonFunction();
    EXPECT_EQ(level->index, 1);
    SecondsUntilNextPair();
    level->BadButtonFunction();  // the new pair is still fading in
    EXPECT_EQ(level->index, 1);
    // The fade-in lasts 0.3 s, which is 18 frames, so the next click comes just after it.
    engine.Step(20);
    level->BadButtonFunction();
    EXPECT_EQ(level->index, 2);
}

TEST_F(SubpoenaLevelTest, EachChoicePlaysADifferentEffectAndRunningOutOfThemLosesNothing) {
    // Three choices but two effects, so the last choice finds the list empty.
    Build(3, 0, 2);
    for (int line = 0; line < 3; ++line) {
        SecondsUntil([&] { return !level->isWriting; });
        level->GoodButtonFunction();
    }
    SecondsUntil([&] { return signing->activeSelf(); });
    // An effect may have finished by now; time elapsed on it is also proof that it was started.
    EXPECT_TRUE(effects[0]->isPlaying() || effects[0]->elapsed() > 0);
    EXPECT_TRUE(effects[1]->isPlaying() || effects[1]->elapsed() > 0);
    // A played effect leaves the list, which is why no effect comes twice.
    EXPECT_TRUE(level->emojis.empty());
    EXPECT_EQ(paper->text, "G0 G1 G2 ");
    EXPECT_TRUE(signing->activeSelf());
}

TEST_F(SubpoenaLevelTest, APhraseTypedFasterThanTheButtonsFadeStillGetsItsNextPair) {
    Build(2);
    level->fadeDurationOfButtons = 1.f;
    level->subpoenaWriteDuration = 0.2f;
    // More than the 1 s fade, so the first pair is fully in before the tap, whichever fade time it
    // was started with.
    engine.Step(70);
    Tap(Green());
    engine.Step(150);  // typing ends at 0.2 s, the fade-out at 1 s, the next fade-in at 2 s
    EXPECT_TRUE(PairShown());
    EXPECT_FALSE(level->isWriting);
    EXPECT_EQ(level->goodButtonText->text, "G1");
}

TEST_F(SubpoenaLevelTest, AfterTheLastPhraseTheGameSignsOrEndsThePhase) {
    struct Case {
        const char* what;
        // Fields that a case leaves out take these defaults: scenario 3, signing expected, a
        // camera move of 1 s. CurrentSnappierLevels skips the signing in scenario 0, while
        // scenario 1 still signs.
        bool tapToSkip = false, removeSigning = false, snappier = false;
        int scenarioIndex = 3;
        bool signs = true;
        double cameraMove = 1;  // s
    };
    const std::vector<Case> cases{
        {"default"},
        {"TapToSkip moves the camera in half the time", true, false, false, 3, true, 0.5},
        {"RemoveSigningMiniGame", false, true, false, 3, false},
        {"the first case under CurrentSnappierLevels", false, false, true, 0, false},
        {"a later case under CurrentSnappierLevels", false, false, true, 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupHandler::TapToSkip = c.tapToSkip;
        GroupHandler::RemoveSigningMiniGame = c.removeSigning;
        GroupHandler::CurrentSnappierLevels = c.snappier;
        prefs->SetInt(prefs::kScenarioIndex, c.scenarioIndex);
        // A case that skips the signing raises this count, so it must go back to zero for the next
        // one.
        prefs->SetInt(prefs::kLevelIndex, 0);
        // An earlier case may have left the camera at the signing view, where the checks on its
        // position would pass without a move.
        mainCamera->transform().localPosition = {};
        mainCamera->fieldOfView = 60;
        Build(1);
        Tap(Red());
        // Waits for the end of the typing, so the time measured next covers the camera move alone.
        SecondsUntil([&] {
            return level->choiceAmountCount == 0 && paper->maxVisibleCharacters == -1 && paper->text == "R0 ";
        });
        // Either outcome ends the wait, so a wrong one fails the checks at once and does not run
        // into the 30 s limit.
        const double move = SecondsUntil([&] { return signing->activeSelf() || PhasesFinished() == 1; });
        if (c.signs) {
            EXPECT_EQ(PhasesFinished(), 0);
            EXPECT_NEAR(move, c.cameraMove, 0.05);
            EXPECT_FLOAT_EQ(mainCamera->fieldOfView, 40);
            EXPECT_NEAR(mainCamera->transform().position().y, 2, 1e-3);
        } else {
            EXPECT_EQ(PhasesFinished(), 1);
            EXPECT_LT(move, 0.05);
            // 1.5 s is longer than the camera move, so a signing that still followed would show up
            // here.
            engine.Step(90);
            EXPECT_FALSE(signing->activeSelf());
        }
        engine::Destroy(phase);
        effects.clear();
        engine.Step();
    }
}

TEST(ResetSubpoenaLevelTest, TheResetPutsTheDeskBackAtOnce) {
    // This test uses no fixture, so it makes its own engine before the first object is created.
    engine::Engine engine;
    auto* camera = engine::GameObject::Create("Cam");
    auto& main = camera->AddComponent<engine::Camera>();
    auto* home = engine::GameObject::Create("Home");
    home->transform().localPosition = {1, 2, 3};
    auto& homeCam = home->AddComponent<engine::Camera>();
    homeCam.fieldOfView = 33;
    auto* stampHome = engine::GameObject::Create("StampHome");
    stampHome->transform().localPosition = {5, 0, 0};
    auto* stamp = engine::GameObject::Create("Stamp");
    auto* paperHome = engine::GameObject::Create("PaperHome");
    paperHome->transform().localRotation = engine::Quat::Euler({0, 90, 0});
    auto* paperObject = engine::GameObject::Create("Paper");
    auto* textObject = engine::GameObject::CreateUI("Text");
    auto& text = textObject->AddComponent<engine::Text>();
    text.text = "written";
    auto& reset = engine::GameObject::Create("Reset")->AddComponent<ResetSubpoenaLevel>();
    reset.subpoenaTextWritedByUser = &text;
    reset.MainCamera = &main;
    reset.DefaultMainCamera = &homeCam;
    reset.currentStampPos = &stamp->transform();
    reset.defaultStampPos = &stampHome->transform();
    reset.stamp = stamp;
    reset.SubpoenaPos = &paperObject->transform();
    reset.DefaultSubpoenaPos = &paperHome->transform();
    // No step follows, so the checks below hold only if the reset does its work within the call
    // and not over later frames.
    reset.Reset();
    EXPECT_EQ(text.text, "");
    EXPECT_EQ(camera->transform().position(), (engine::Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(main.fieldOfView, 33);
    EXPECT_EQ(stamp->transform().position(), (engine::Vec3{5, 0, 0}));
    EXPECT_FALSE(stamp->activeSelf());
    // Compares by angle because rounding, or a quaternion of opposite sign, can give different
    // numbers for the same rotation.
    EXPECT_LT(engine::AngleBetween(paperObject->transform().rotation(), engine::Quat::Euler({0, 90, 0})),
              0.1f);
}

}  // namespace
}  // namespace verdict::testing
