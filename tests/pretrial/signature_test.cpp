// Signing and stamping: the 70 % rule with 10 and 3 dashes, a failed try resetting pen, dashes and
// ink, the pen erasing the dashes it is dragged over, the outline chosen by case, and the stamp's
// trigger and timing.
#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "pretrial/pretrial_fixture.h"
#include "pretrial/signature_script.h"
#include "pretrial/stamp_script.h"
#include "pretrial/talk_with_sekreter.h"
#include "ui/choice_mark.h"

namespace verdict::testing {
namespace {

// Tests signing and stamping on a desk rig built in code, driven by queued pointer events and
// engine steps. The main camera looks straight down at the start, so a world point on the paper
// can be turned into a screen point and pressed there. Sign hands the outlines to the script and
// activates the group; a signed outline brings out the stamp about a second later, and a tap on
// the stamp ends the phase, which shows in the prefs. BuildRig fills the pointers that the tests
// share, so a test with several cases calls NewRig between them.
constexpr int kPaperLayer = 9;

// A row of `dashes` dashes across the paper, 2.2 cm apart.
engine::PrefabRef Outline(int dashes, std::string name = "Outline") {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = std::move(name);
    // The count is captured by value because the prefab keeps this function and runs it after
    // Outline has returned.
    prefab->build = [dashes](engine::GameObject& root) {
        for (int i = 0; i < dashes; ++i) {
            auto* dash = engine::GameObject::Create("Dash" + std::to_string(i), &root.transform());
            dash->SetTag("Dash");
            // Spreads the row from x = -0.1 to 0.1: three dashes stand at -0.1, 0 and 0.1. The max
            // keeps a single dash from dividing zero by zero; it lands at -0.1.
            dash->transform().localPosition = {-0.1f + 0.2f * float(i) / float(std::max(1, dashes - 1)), 0,
                                               0};
            auto& box = dash->AddComponent<engine::BoxCollider>();
            box.isTrigger = true;
            // Ten dashes are 2.2 cm apart and 1.2 cm wide, which leaves a 1 cm gap, so neighbours
            // do not overlap.
            box.size = {0.012f, 0.012f, 0.012f};
        }
    };
    return prefab;
}

struct SignatureTest : PretrialFixture {
    engine::GameObject* group = nullptr;
    SignatureScript* script = nullptr;
    engine::GameObject* penObject = nullptr;
    FollowMouseWithRaycast* follower = nullptr;
    engine::PaintLayer* ink = nullptr;
    engine::GameObject* idle = nullptr;
    engine::GameObject* stamp = nullptr;
    StampScript* stampScript = nullptr;
    engine::GameObject* print = nullptr;
    TalkWithSekreter* sekreter = nullptr;
    engine::GameObject* rig = nullptr;

    void SetUp() override {
        PretrialFixture::SetUp();
        mainCamera->transform().localPosition = {0, 0.6f, 0};
        mainCamera->transform().localRotation = engine::Quat::LookRotation({0, -1, 0}, {0, 0, 1});
        BuildRig();
    }
    // Without a parent the object hangs under the rig, so the single Destroy in NewRig takes it
    // away too.
    engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, &(parent ? parent : rig)->transform());
    }
    // The paper, the signing group with its pen, the stamp and the markers, under one root.
    void BuildRig() {
        rig = engine::GameObject::Create("Rig");
        auto* paper = Make("Paper");
        paper->SetLayer(kPaperLayer);
        paper->AddComponent<engine::BoxCollider>().size = {0.3f, 0.01f, 0.4f};
        // One layer shared by the painter, the script and the tests, so the ink the tests look at
        // is the ink being drawn.
        ink = &paper->AddComponent<engine::PaintLayer>();

        auto* phase = Make("Phase");
        sekreter = &phase->AddComponent<TalkWithSekreter>();
        // The stamp needs this object for the end of the phase. It stays disabled because none of
        // the fields for the secretary's walk are set in this rig.
        sekreter->SetEnabled(false);

        group = Make("Signing");
        // Inactive while its references are filled in; Sign activates it once the outlines are set
        // too.
        group->SetActive(false);
        script = &group->AddComponent<SignatureScript>();
        auto& painter = group->AddComponent<HitScreenPainter>();
        painter.paintLayer = ink;
        painter.surfaceLayer = engine::LayerBit(kPaperLayer);
        script->signatureTexture = ink;
        auto* spawn = Make("Spawn", paper);
        // The paper is 1 cm thick and centred on its origin, so its top is at 0.005 and the
        // outline starts 1 mm above it.
        spawn->transform().localPosition = {0, 0.006f, 0};
        script->signatureSpawnPosition = &spawn->transform();

        penObject = Make("Pen", group);
        penObject->transform().localRotation = engine::Quat::LookRotation({0, 1, 0}, {0, 0, 1});
        penObject->AddComponent<engine::SphereCollider>().isTrigger = true;
        penObject->GetComponent<engine::SphereCollider>()->radius = 0.01f;
        auto& body = penObject->AddComponent<engine::Rigidbody>();
        // The pen is moved through its transform by the follower, so forces and gravity must not
        // act on it.
        body.isKinematic = true;
        body.useGravity = false;
        script->penScript = &penObject->AddComponent<SignaturePen>();
        follower = &penObject->AddComponent<FollowMouseWithRaycast>();
        follower->faceLayer = engine::LayerBit(kPaperLayer);
        follower->instantFollow = true;
        // Starts switched off, so the outline test can tell that the start of the signing is what
        // switches it on.
        follower->SetEnabled(false);
        painter.pen = follower;
        script->kalemskript = follower;
        script->pen = penObject;
        script->SignaturePenTransform = &penObject->transform();
        idle = Make("PenIdle");
        // The paper ends at x = 0.15, so the resting pen lies beside it. The pen starts at this
        // place and must be back here after a failed try.
        idle->transform().localPosition = {0.25f, 0.01f, 0};
        penObject->transform().localPosition = idle->transform().localPosition;
        script->SignaturePen_IdlePos = &idle->transform();
        script->tutorialobj = Make("Hint");
        script->InfinityHandTutorial = Make("Hand");

        auto* marker = Make("StampCamera");
        marker->transform().localPosition = {0, 0.8f, -0.2f};
        // The direction is the stamp's raised position minus the marker's own: (0.08, 0.12, -0.1)
        // - (0, 0.8, -0.2). The stamp is therefore in the middle of the view; if either object
        // moves, this vector must change with it.
        marker->transform().localRotation =
            engine::Quat::LookRotation(engine::Vec3{0.08f, -0.68f, 0.1f}, {0, 0, 1});
        auto& markerCam = marker->AddComponent<engine::Camera>();
        // A disabled camera that serves as a marker. Its field of view of 45 is what the main
        // camera is expected to have taken over when the stamp comes out.
        markerCam.SetEnabled(false);
        markerCam.fieldOfView = 45;
        script->StampCamera = &markerCam;

        stamp = Make("Stamp", group);
        // Same place as StampUp below, so the stamp starts raised and travels 9 cm to reach
        // StampDown.
        stamp->transform().localPosition = {0.08f, 0.12f, -0.1f};
        stamp->AddComponent<engine::BoxCollider>().size = {0.06f, 0.06f, 0.06f};
        stampScript = &stamp->AddComponent<StampScript>();
        stamp->SetActive(false);
        auto* down = Make("StampDown");
        down->transform().localPosition = {0.08f, 0.03f, -0.1f};
        auto* up = Make("StampUp");
        up->transform().localPosition = {0.08f, 0.12f, -0.1f};
        print = Make("Print");
        print->SetActive(false);
        stampScript->Stamp_CurrentPosition = &stamp->transform();
        stampScript->Stamp_DownPosition = &down->transform();
        stampScript->Stamp_UpPosition = &up->transform();
        stampScript->Pict = print;
        stampScript->Kalem = penObject;
        stampScript->kalemscript = follower;
        stampScript->sekreter = sekreter;
        stampScript->TutorialHand = Make("TapHint");
        script->stampObject = stamp;
    }

    void Sign(std::vector<engine::PrefabRef> outlines) {
        // The outlines have to be in place before the group becomes active. The step then lets the
        // script create its Signature, which Dashes reads.
        script->OldSignatureTemplates = outlines;
        group->SetActive(true);
        engine.Step();
    }
    void NewRig() {
        // One frame passes between removal and rebuilding. Pointers a test took from the old rig
        // are dead afterwards. The main camera is not part of the rig and keeps the view that the
        // last case gave it.
        engine::Destroy(rig);
        engine.Step();
        BuildRig();
    }
    std::vector<engine::GameObject*> Dashes() {
        std::vector<engine::GameObject*> out;
        // Needs a Signature, so call it after Sign. Erased dashes stay in the list as inactive
        // children, which lets Erased count them.
        for (auto* t : script->Signature->transform().children()) out.push_back(&t->gameObject());
        return out;
    }
    int Erased() {
        int n = 0;
        for (auto* d : Dashes()) n += d->activeSelf() ? 0 : 1;
        return n;
    }
    engine::Vec2 ScreenOf(engine::Vec3 world) {
        // Uses the camera as it stands now, so a point must be worked out again once the view has
        // moved to the stamp.
        engine::Vec3 s = mainCamera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Press(engine::Vec2 at) {
        // Each pointer event gets a frame of its own, so a press and the release after it are seen
        // one after the other.
        engine.input().QueuePointer(engine::PointerPhase::Down, at);
        engine.Step();
    }
    void Release(engine::Vec2 at) {
        engine.input().QueuePointer(engine::PointerPhase::Up, at);
        engine.Step();
    }
    // Drags over the paper from one world point to another in `frames` frames.
    void Drag(engine::Vec3 from, engine::Vec3 to, int frames) {
        // The pointer stays down at the end, so a test can look at the stroke before it calls
        // Release. The frame count sets the stride: 11.5 cm in 40 frames is about 3 mm a frame,
        // well under the 1.2 cm of a dash, so the pen does not jump over one.
        Press(ScreenOf(from));
        for (int i = 1; i <= frames; ++i) {
            engine.input().QueuePointer(engine::PointerPhase::Move,
                                        ScreenOf(engine::Lerp(from, to, float(i) / float(frames))));
            engine.Step();
        }
        // A few frames with the pointer at rest let the last contacts register before the dashes
        // are counted.
        engine.Step(3);
    }
};

TEST_F(SignatureTest, AReleaseSignsWithSeventyPercentOfTheDashesErased) {
    struct Case {
        int dashes, erased;
        bool signs;
    };
    // 7 of 10 is exactly 70 % and signs, 6 of 10 does not. With three dashes, 2 of 3 is about 67
    // %, so all three are needed.
    for (const Case& c : std::vector<Case>{{10, 7, true}, {10, 6, false}, {3, 3, true}, {3, 2, false}}) {
        SCOPED_TRACE(::testing::Message() << c.erased << " of " << c.dashes);
        Sign({Outline(c.dashes)});
        // Switched off by hand, so the case tests the decision on release and does not depend on
        // the pen's path.
        for (int i = 0; i < c.erased; ++i) Dashes()[size_t(i)]->SetActive(false);
        // On the paper but 15 cm from the row of dashes, so the tap itself erases none and the
        // count stays as set.
        const engine::Vec2 away = ScreenOf({0.12f, 0, 0.15f});
        Press(away);
        Release(away);
        if (c.signs) {
            EXPECT_EQ(Erased(), c.dashes) << "a signed outline has every dash erased";
            // One second at 60 frames a second, and one frame to spare.
            engine.Step(61);
            EXPECT_TRUE(stamp->activeSelf());
            EXPECT_FLOAT_EQ(mainCamera->fieldOfView, 45);
        } else {
            EXPECT_EQ(Erased(), 0) << "a failed try brings every dash back";
            EXPECT_FALSE(stamp->activeSelf());
        }
        NewRig();
    }
}

TEST_F(SignatureTest, AShortTapOnAFreshOutlineFailsAndPutsThePenBack) {
    Sign({Outline(10)});
    const engine::Vec2 onPaper = ScreenOf({0.05f, 0, 0.1f});
    Press(onPaper);
    EXPECT_FALSE(script->tutorialobj->activeSelf()) << "the first press hides the hints";
    EXPECT_FALSE(script->InfinityHandTutorial->activeSelf());
    Release(onPaper);
    EXPECT_EQ(Erased(), 0);
    // Within a tenth of a millimetre of the resting place, right after the frame of the release.
    EXPECT_LT(engine::Distance(penObject->transform().position(), idle->transform().position()), 1e-4f);
    EXPECT_TRUE(ink->empty());
    EXPECT_FALSE(stamp->activeSelf());
}

TEST_F(SignatureTest, ThePenErasesTheDashesItIsDraggedOverAndTheInkFollowsTheFinger) {
    Sign({Outline(10)});
    const engine::Vec3 spawn = script->signatureSpawnPosition->position();
    // With ten dashes the sixth is centred at x = 0.011, so its left edge is at 0.005, where the
    // stroke ends. The seventh starts at 0.027, out of reach of the pen's 1 cm radius.
    Drag(spawn + engine::Vec3{-0.11f, 0, 0}, spawn + engine::Vec3{0.005f, 0, 0}, 40);
    EXPECT_EQ(Erased(), 6) << "the left six dashes lie under the stroke";
    EXPECT_FALSE(ink->empty());
    Release(ScreenOf(spawn + engine::Vec3{0.005f, 0, 0}));
    EXPECT_EQ(Erased(), 0) << "six of ten is not enough";
    EXPECT_TRUE(ink->empty());

    // The same outline is used again, which shows that a failed try leaves it ready for another.
    // This stroke runs 1 cm past both end dashes.
    Drag(spawn + engine::Vec3{-0.11f, 0, 0}, spawn + engine::Vec3{0.11f, 0, 0}, 60);
    EXPECT_EQ(Erased(), 10);
    Release(ScreenOf(spawn + engine::Vec3{0.11f, 0, 0}));
    EXPECT_FALSE(ink->empty()) << "a signature keeps its ink";
    engine.Step(61);
    EXPECT_TRUE(stamp->activeSelf());
}

// Space or Enter (through the outline's KeyboardTap) sign as a drag along the dashes would.
TEST_F(SignatureTest, TheKeyLeadsThePenAlongTheDashesAndTheStrokeWaitsWhileTheGameIsHeld) {
    Sign({Outline(10)});
    auto* key = script->Signature->GetComponent<KeyboardTap>();
    ASSERT_TRUE(key && key->onKey);
    // Calls the handler itself in place of a key press.
    key->onKey();
    engine.Step(12);
    const int early = Erased();
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 10);
    EXPECT_FALSE(key->isActiveAndEnabled()) << "one stroke at a time";
    engine.clock().Hold("test");
    // Frames go on while the clock is held, so a stroke that counted frames instead of game time
    // would erase more dashes here.
    engine.Step(60);
    EXPECT_EQ(Erased(), early) << "the stroke stands while the game is held";
    engine.clock().Release("test");
    engine.Step(90);
    EXPECT_FALSE(ink->empty()) << "the stroke left its ink";
    engine.Step(61);
    EXPECT_TRUE(stamp->activeSelf()) << "signed: the stamp is out";
}

TEST_F(SignatureTest, SuccessiveCasesCycleThroughTheOutlinesOfTheirGroup) {
    struct Case {
        int scenarioIndex;
        bool fineTuning;
        const char* expected;
    };
    // The outline is the scenario index modulo the size of the list in use. Of four old outlines,
    // 5 gives 1, 4 gives 0 and 7 gives 3; of three new ones, 5 gives 2. The lists differ in length
    // so that a mix-up shows.
    for (const Case& c :
         std::vector<Case>{{5, false, "old1"}, {4, false, "old0"}, {7, false, "old3"}, {5, true, "new2"}}) {
        SCOPED_TRACE(c.expected);
        GroupHandler::OverallFineTuning = c.fineTuning;
        prefs->SetInt(prefs::kScenarioIndex, c.scenarioIndex);
        script->NewSignatureTemplates = {Outline(1, "new0"), Outline(2, "new1"), Outline(3, "new2")};
        Sign({Outline(1, "old0"), Outline(2, "old1"), Outline(3, "old2"), Outline(4, "old3")});
        ASSERT_TRUE(script->Signature);
        EXPECT_EQ(script->Signature->name(), c.expected);
        EXPECT_TRUE(follower->enabled()) << "the pen follows once the signing starts";
        NewRig();
    }
}

struct StampTest : SignatureTest {
    void OpenStamp() {
        // Both lists are filled because OverallFineTuning, which one test switches on, makes the
        // script choose from the new one.
        script->NewSignatureTemplates = {Outline(1)};
        Sign({Outline(1)});
        // The outline has a single dash, so this makes it complete and the tap below signs.
        Dashes()[0]->SetActive(false);
        Press(ScreenOf({0.12f, 0, 0.15f}));
        Release(ScreenOf({0.12f, 0, 0.15f}));
        engine.Step(61);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(stamp->activeSelf());
        EXPECT_FALSE(penObject->activeSelf()) << "the pen is put away";
        EXPECT_FALSE(follower->enabled());
    }
    engine::Vec2 StampOnScreen() { return ScreenOf(stamp->transform().position()); }
};

TEST_F(StampTest, ThePrintShowsAfterOneSecondAndThePhaseEndsAfterTwo) {
    OpenStamp();
    Press(StampOnScreen());
    ASSERT_TRUE(stampScript->isAnimating);
    Release(StampOnScreen());
    // The press and the release have each used one frame before the measuring starts, hence the
    // two frames added.
    const double printAt = SecondsUntil([&] { return print->activeSelf(); }) + 2 / 60.0;
    EXPECT_NEAR(printAt, 1.0, 0.02);
    EXPECT_EQ(PhasesFinished(), 0);
    const double endAt = printAt + SecondsUntil([&] { return PhasesFinished() == 1; });
    EXPECT_NEAR(endAt, 2.0, 0.02);
    EXPECT_GT(engine::Distance(stamp->transform().position(), stampScript->Stamp_UpPosition->position()),
              1e-3f)
        << "the upward move is still running";
}

TEST_F(StampTest, TheTapHintPulsesUntilTheStampIsPressedAndThenGoes) {
    OpenStamp();
    engine::Transform& hint = stampScript->TutorialHand->transform();
    ASSERT_TRUE(hint.gameObject().activeSelf());
    // Keeps the largest scale seen, since the pulse may be shrinking again by the last frame.
    float largest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step();
        largest = std::max(largest, hint.localScale.x);
    }
    EXPECT_NEAR(largest, StampScript::kPulseScale, 0.05f) << "one second to 1.5 times its size";
    Press(StampOnScreen());
    Release(StampOnScreen());
    EXPECT_FALSE(hint.gameObject().activeSelf());
}

TEST_F(StampTest, OnlyATapOnTheStampStampsUnlessTheGroupTakesATapAnywhere) {
    for (bool anywhere : {false, true}) {
        SCOPED_TRACE(anywhere ? "OverallFineTuning" : "default");
        GroupHandler::OverallFineTuning = anywhere;
        OpenStamp();
        const engine::Vec2 elsewhere = ScreenOf({-0.12f, 0, -0.15f});
        Press(elsewhere);
        Release(elsewhere);
        EXPECT_EQ(stampScript->isAnimating, anywhere);
        // In the second round the stamp is already moving when this tap comes, so it tests that a
        // running stamp is not started again.
        Press(StampOnScreen());
        Release(StampOnScreen());
        EXPECT_TRUE(stampScript->isAnimating);
        // Three seconds, past the two that a stamping takes, so the phase has had time to end.
        engine.Step(180);
        EXPECT_EQ(PhasesFinished(), 1) << "a second tap does not stamp again";
        // The count lives in the prefs, which a new rig does not reset.
        prefs->SetInt(prefs::kLevelIndex, 0);
        NewRig();
    }
}

}  // namespace
}  // namespace verdict::testing
