// Tween timing and life: complete versus kill, delay and the start value, real time, loops,
// targets that die, kills from inside callbacks, stale handles, co_await, and bad options.
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/widgets.h"

using namespace engine;

namespace {

// Counters for the three callbacks that Watch installs. The lambdas hold a reference, so a Calls
// has to stay alive through every Step that may still run its tween.
struct Calls {
    int update = 0, complete = 0, kill = 0;
};

// Chains the three counting callbacks onto the tween and hands the handle back, so a test can go
// on with SetEase or SetLoops. A later OnUpdate or OnComplete on the same tween takes the place of
// the counting one, which is why some tests below count in their own handler.
Tween Watch(Tween t, Calls& c) {
    return t.OnUpdate([&c] { ++c.update; }).OnComplete([&c] { ++c.complete; }).OnKill([&c] { ++c.kill; });
}

struct TweenTest : ::testing::Test {
    // Has to stay above box: members are built in order of declaration, and the object needs the
    // engine's world to be created in.
    Engine engine;
    GameObject* box = GameObject::Create("box");
    Transform& t() { return box->transform(); }

    // Looks at lines from index since onward. Tests take Log::NextIndex() first, so that a message
    // left by earlier work can't satisfy the check. Errors match too, because the level is
    // compared with >=.
    bool LoggedWarningContaining(std::string_view part, uint64_t since) {
        for (const LogLine& l : Log::Lines(since))
            if (l.level >= LogLevel::kWarning && l.text.find(part) != std::string::npos) return true;
        return false;
    }
};

// Empty component whose one use is to give the co_await test something to call StartCoroutine on.
struct Runner : Component {};

// A step is 1/60 s, so a tween of one second takes 60 steps: 30 give the middle of 0 to 10, the
// 59th leaves it running and the 60th ends it. The last value is compared exactly, since the end
// has to be written as given and not as a sum of rounded steps.
TEST_F(TweenTest, MovesOnTheFramesAfterItWasCreatedAndEndsOnTheFrameItsTimeIsSpent) {
    float v = -1;
    Tween tw = DoValue(*box, 0.f, 10.f, 1.f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    EXPECT_EQ(v, -1);  // nothing happens in the frame of creation
    engine.Step(30);
    EXPECT_NEAR(v, 5.f, 1e-4);
    engine.Step(29);
    EXPECT_TRUE(tw.IsActive());
    engine.Step(1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(v, 10.f);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

// Compares with Evaluate on the constant and not with a literal, so the test still holds when
// another default ease is chosen.
TEST_F(TweenTest, TweenWithoutAnEaseSetUsesTheDefaultEase) {
    float v = 0;
    DoValue(*box, 0.f, 1.f, 1.f, [&](float x) { v = x; });
    engine.Step(30);
    EXPECT_NEAR(v, Evaluate(kDefaultEase, 0.5f), 1e-4);
}

// To() takes a getter, and the start is read through it when the tween first steps, not when it is
// created. The integer case tells rounding from cutting off: after 20 of 60 frames the value is 50
// + 50 * 20/60 = 66.67, which has to arrive as 67 and not 66.
TEST_F(TweenTest, GetterSetterTweenReadsItsStartAtStartAndKeepsIntegersWhole) {
    int percent = 0;
    float volume = 1;
    To(
        *box, [&] { return percent; }, [&](int v) { percent = v; }, 100, 1.f)
        .SetEase(Ease::Linear);
    To(
        *box, [&] { return volume; }, [&](float v) { volume = v; }, 0.f, 1.f)
        .SetEase(Ease::Linear);
    percent = 50;  // before the first step: this is the start
    engine.Step(20);
    EXPECT_EQ(percent, 67);  // 50 + 50 / 3, rounded
    EXPECT_NEAR(volume, 2.f / 3.f, 1e-4);
    // Frames 21 to 60, so both tweens spend exactly their second and land on their ends.
    engine.Step(40);
    EXPECT_EQ(percent, 100);
    EXPECT_EQ(volume, 0.f);
}

// Three ways to stop halfway, at value 5. A plain Kill leaves the value at 5 and skips OnComplete;
// Kill(true) and Complete() write the end value 10 and run it once. OnKill runs once in all three,
// so it can serve as the one place for clean-up.
TEST_F(TweenTest, KillStopsInPlaceWhileCompleteJumpsToTheEnd) {
    enum class Stop { Kill, KillCompleting, Complete };
    struct Case {
        Stop stop;
        float value;  // where the value stays
        int completes;
    };
    for (Case c :
         {Case{Stop::Kill, 5.f, 0}, Case{Stop::KillCompleting, 10.f, 1}, Case{Stop::Complete, 10.f, 1}}) {
        SCOPED_TRACE(int(c.stop));
        float v = 0;
        Calls calls;
        Tween tw = Watch(DoValue(*box, 0.f, 10.f, 1.f, [&](float x) { v = x; }).SetEase(Ease::Linear), calls);
        engine.Step(30);
        if (c.stop == Stop::Kill) tw.Kill();
        if (c.stop == Stop::KillCompleting) tw.Kill(true);
        if (c.stop == Stop::Complete) tw.Complete();
        EXPECT_FALSE(tw.IsActive());
        EXPECT_NEAR(v, c.value, 1e-4);
        EXPECT_EQ(calls.complete, c.completes);
        EXPECT_EQ(calls.kill, 1);
        // As long as the whole tween, so one that was merely paused would show movement here.
        engine.Step(60);
        EXPECT_NEAR(v, c.value, 1e-4);  // never moves again
        // A second stop on a finished tween must not run its callbacks again, hence the unchanged
        // counts below.
        tw.Complete();
        EXPECT_EQ(calls.complete, c.completes);
        EXPECT_EQ(calls.kill, 1);
    }
}

// No Step runs here, so Complete() itself has to do what a first step would do and then jump to
// the end. The jump counts as one update, and OnUpdate runs once along with OnComplete.
TEST_F(TweenTest, CompletingBeforeTheFirstStepStillReadsTheStartValue) {
    t().localPosition = {3, 0, 0};
    Calls calls;
    Watch(DoLocalMoveX(t(), 10.f, 1.f), calls).Complete();
    EXPECT_EQ(t().localPosition.x, 10.f);
    EXPECT_EQ(calls.update, 1);
    EXPECT_EQ(calls.complete, 1);
}

// The delay of 0.5 s takes 30 frames and the run another 60. The start value is read when the
// delay is over, so the tween goes from 4 to 10, and halfway it stands at 4 + 6 * 0.5 = 7. Reading
// it at creation would give 5 there.
TEST_F(TweenTest, DelayWaitsThenReadsTheStartValueWhenItStarts) {
    Tween tw = DoLocalMoveX(t(), 10.f, 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
    engine.Step(15);
    EXPECT_EQ(t().localPosition.x, 0.f);
    t().localPosition.x = 4;  // something else moved it during the delay
    engine.Step(15);          // 0.5 s: starts here, from 4
    EXPECT_NEAR(t().localPosition.x, 4.f, 1e-4);
    engine.Step(30);
    EXPECT_NEAR(t().localPosition.x, 7.f, 1e-4);
    engine.Step(29);
    EXPECT_TRUE(tw.IsActive());
    engine.Step(1);  // 1.5 s in all
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(t().localPosition.x, 10.f);
}

// Two pairs on the two clocks: SetUpdate(true) and the last argument of DelayedCall choose real
// time. At time scale 0 the 60 steps still add up to a second of real time, enough for both
// real-time items, while the game-time pair gains nothing.
TEST_F(TweenTest, RealTimeTweensAndCallsRunAtTimeScaleZeroWhileGameTimeOnesHalt) {
    float game = 0, real = 0;
    Calls gameCalls;
    bool realCall = false, gameCall = false;
    Watch(DoValue(*box, 0.f, 1.f, 1.f, [&](float x) { game = x; }), gameCalls);
    DoValue(*box, 0.f, 1.f, 1.f, [&](float x) { real = x; }).SetUpdate(true);
    DelayedCall(
        *box, 0.5f, [&] { realCall = true; }, true);
    DelayedCall(*box, 0.5f, [&] { gameCall = true; });
    // Set before the first step, so the game-time tween has no frame in which it could start, and
    // its update count stays at 0.
    Time::SetTimeScale(0);
    engine.Step(60);
    EXPECT_EQ(real, 1.f);
    EXPECT_TRUE(realCall);
    EXPECT_EQ(game, 0.f);
    EXPECT_EQ(gameCalls.update, 0);  // not even started
    EXPECT_FALSE(gameCall);
    Time::SetTimeScale(1);
    // 30 frames are the 0.5 s of the delayed call; the 30 after them complete the one-second
    // tween. The halted steps must not count towards either.
    engine.Step(30);
    EXPECT_TRUE(gameCall);
    engine.Step(30);
    EXPECT_EQ(game, 1.f);
    EXPECT_EQ(gameCalls.complete, 1);
}

// Each run lasts 60 frames. Restart begins again at 0, so frame 75, a quarter into the second run,
// gives 2.5. Yoyo runs the second one backwards, so the same frame gives 10 - 2.5 = 7.5. Hence the
// yoyo of two loops ends at 0 and the one of three at 10.
TEST_F(TweenTest, LoopsRestartOrGoBackAndForthAndEndWhereTheLastRunEnds) {
    struct Case {
        int loops;
        LoopType type;
        // Frames are counted from the creation of the tween and must rise within a case, since the
        // loop below steps by the difference from the sample before.
        std::vector<std::pair<int, float>> samples;  // frame, value
        int endFrame;
        float end;
    };
    const std::vector<Case> cases = {
        {3, LoopType::Restart, {{30, 5}, {75, 2.5f}, {150, 5}}, 180, 10},
        {2, LoopType::Yoyo, {{30, 5}, {75, 7.5f}, {90, 5}}, 120, 0},
        {3, LoopType::Yoyo, {{75, 7.5f}, {135, 2.5f}, {165, 7.5f}}, 180, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        float v = -1;
        Calls calls;
        Tween tw = Watch(DoValue(*box, 0.f, 10.f, 1.f, [&](float x) { v = x; }), calls)
                       .SetEase(Ease::Linear)
                       .SetLoops(c.loops, c.type);
        int frame = 0;
        for (auto [at, expected] : c.samples) {
            engine.Step(at - frame);
            frame = at;
            EXPECT_NEAR(v, expected, 1e-3) << "frame " << at;
        }
        // Stops one frame short of the end, to show that OnComplete waits for the last run and
        // doesn't fire at the end of the earlier ones.
        engine.Step(c.endFrame - 1 - frame);
        EXPECT_TRUE(tw.IsActive());
        EXPECT_EQ(calls.complete, 0);
        engine.Step(1);
        EXPECT_FALSE(tw.IsActive());
        EXPECT_EQ(v, c.end);
        EXPECT_EQ(calls.complete, 1);
    }
}

// 3630 frames are 60.5 s: sixty runs are over and the 61st, a forward one, is half done.
// Completing a tween without a last run therefore writes 10, the end of a forward run. The
// tolerance on elapsed() leaves room for rounding over thousands of steps.
TEST_F(TweenTest, InfiniteLoopsRunUntilCompletedAtTheEndOfAForwardRun) {
    float v = 0;
    Tween tw =
        DoValue(*box, 0.f, 10.f, 1.f, [&](float x) { v = x; }).SetLoops(kInfiniteLoops, LoopType::Yoyo);
    engine.Step(60 * 60 + 30);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_NEAR(tw.elapsed(), 60.5f, 1e-2);
    tw.Complete();
    EXPECT_EQ(v, 10.f);
    EXPECT_FALSE(tw.IsActive());
}

// A paused tween is active but not playing. The 100 frames of pause are more than the half second
// it has left, so it would be over if they counted. After Play the remaining 30 frames bring it to
// the end.
TEST_F(TweenTest, PausedTweenHoldsItsPlaceUntilPlayed) {
    Tween tw = DoLocalMoveX(t(), 10.f, 1.f).SetEase(Ease::Linear);
    engine.Step(30);
    tw.Pause();
    EXPECT_FALSE(tw.IsPlaying());
    EXPECT_TRUE(tw.IsActive());
    engine.Step(100);
    EXPECT_NEAR(t().localPosition.x, 5.f, 1e-4);
    tw.Play();
    engine.Step(30);
    EXPECT_EQ(t().localPosition.x, 10.f);
}

// Destruction differs from Kill(): neither OnComplete nor OnKill runs, so code that must react to
// a dying target can't rely on them.
TEST_F(TweenTest, DestroyedTargetKillsItsTweensWithoutAnyCallback) {
    // Destroying an object or a component marks it at once, and it is freed at the end of the
    // frame. Both tweens must stop without touching freed memory (ASan watches).
    auto* label = GameObject::CreateUI("label");
    Text& text = label->AddComponent<Text>();
    Calls moveCalls, fadeCalls;
    Tween move = Watch(DoMove(t(), {5, 0, 0}, 1.f), moveCalls);
    Tween fade = Watch(DoFade(text, 0.f, 1.f), fadeCalls);
    engine.Step(10);
    Destroy(box);
    // Destroys the component alone; its object lives on. The fade is tied to the Text, so that has
    // to be enough to stop it.
    Destroy(&text);
    engine.Step(2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    // One update for each of the ten steps before the Destroy calls, and none in the frame in
    // which the objects were marked.
    EXPECT_EQ(moveCalls.update, 10);
    EXPECT_EQ(fadeCalls.update, 10);
    EXPECT_EQ(moveCalls.complete + moveCalls.kill + fadeCalls.complete + fadeCalls.kill, 0);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, ATweenFollowsItsTargetInAndOutOfADestroyedParent) {
    // The mark of a destroyed parent covers what is under it at the moment; a child moved out
    // before the end of the frame lives on with its tween, one moved in goes with it.
    auto* doomed = GameObject::Create("doomed");
    auto* leaving = GameObject::Create("leaving", &doomed->transform());
    auto* joining = GameObject::Create("joining");
    Tween out = DoLocalMove(leaving->transform(), {10, 0, 0}, 1.f).SetEase(Ease::Linear);
    Tween in = DoLocalMove(joining->transform(), {10, 0, 0}, 1.f);
    engine.Step(6);
    Destroy(doomed);
    leaving->transform().SetParent(nullptr);
    joining->transform().SetParent(&doomed->transform());
    // This one frame decides both cases: the parent is marked, and the children have already
    // changed places when the tweens are stepped.
    engine.Step();
    EXPECT_TRUE(out.IsActive());
    EXPECT_FALSE(in.IsActive());
    // Six steps before the move and one after it: 7/60 of the way to 10, about 1.17. A step
    // skipped because of the old parent's mark would leave it at 1.
    EXPECT_NEAR(leaving->transform().localPosition.x, 7 * 10.f / 60, 1e-3f);
    engine.Step(60);
    EXPECT_EQ(leaving->transform().localPosition.x, 10.f);
}

// Passing a component kills the tweens on that component alone. Passing the object takes those on
// its components, here the move on the transform, and those bound to the object itself, such as
// the DoValue. The return value is the number killed.
TEST_F(TweenTest, KillByTargetTakesTheObjectAndItsComponentsOrJustOneComponent) {
    auto* panel = GameObject::CreateUI("panel");
    Image& image = panel->AddComponent<Image>();
    Tween move = DoMove(panel->transform(), {1, 0, 0}, 1.f);
    Tween fade = DoFade(image, 0.f, 1.f);
    Tween other = DoMove(t(), {1, 0, 0}, 1.f);
    Calls bound;
    Tween value = Watch(DoValue(*panel, 0.f, 1.f, 1.f, [](float) {}), bound);

    EXPECT_EQ(Tweens::Kill(image), 1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(move.IsActive());

    // The fade is already gone, so two are left: the move and the bound value. With true both are
    // completed, which puts the panel at its target.
    EXPECT_EQ(Tweens::Kill(*panel, true), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(panel->transform().position(), (Vec3{1, 0, 0}));
    EXPECT_EQ(bound.complete, 1);
    EXPECT_FALSE(value.IsActive());
    EXPECT_TRUE(other.IsActive());

    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

// Owners sit at three depths: the screen itself, its child and a component on a grandchild. All
// three tweens are killed without being completed. The box lies outside the screen, so its call
// survives.
TEST_F(TweenTest, KillTreeTakesTheTweensOwnedInsideAnObjectAndNothingElse) {
    auto* screen = GameObject::CreateUI("screen");
    auto* part = GameObject::CreateUI("part", &screen->transform());
    Image& image = GameObject::CreateUI("deep", &part->transform())->AddComponent<Image>();
    Calls owned, outside;
    Watch(DoFade(image, 0.f, 1.f), owned);
    Watch(DelayedCall(*part, 1.f, [] {}), owned);
    Watch(DoValue(*screen, 0, 5, 1.f, [](int) {}), owned);
    Tween other = Watch(DelayedCall(*box, 1.f, [] {}), outside);
    EXPECT_EQ(Tweens::KillTree(*screen), 3);
    EXPECT_EQ(owned.kill, 3);
    EXPECT_EQ(owned.complete, 0);
    EXPECT_TRUE(other.IsActive());
    // The part lies within the screen, so its call went with the first KillTree and there is
    // nothing left to count.
    EXPECT_EQ(Tweens::KillTree(*part), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensAndNewOnesMoveFromTheNextFrame) {
    float a = 0, b = 0, c = -1;
    Calls aCalls, bCalls;
    // Declared ahead of the lambdas that capture them by reference, since third is assigned inside
    // a callback.
    Tween second;
    Tween third;
    // `first` kills itself on its fifth step and `second` (which comes later in the pass) on its tenth.
    Tween first = Watch(DoValue(*box, 0.f, 1.f, 1.f, [&](float x) { a = x; }), aCalls);
    second = Watch(DoValue(*box, 0.f, 1.f, 1.f, [&](float x) { b = x; }), bCalls);
    // Replaces the handler from Watch, so this one has to do the counting. If both ran, the count
    // would rise by two in a step and the comparison with 5 would miss.
    first.OnUpdate([&] {
        ++aCalls.update;
        if (aCalls.update == 5) {
            // The tween dies while its own callback runs, and a new one is added in the same pass.
            // The pass has to cope with both without losing its place.
            first.Kill();
            third = DoValue(*box, 0.f, 1.f, 1.f, [&](float x) { c = x; });
        }
    });
    engine.Step(5);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(aCalls.complete, 0);
    EXPECT_EQ(aCalls.kill, 1);
    EXPECT_EQ(c, -1);  // created in the pass: waits for the next
    EXPECT_TRUE(third.IsActive());
    engine.Step(1);
    EXPECT_GT(c, 0);

    // second has had six updates by now, so its count reaches ten on the fourth of the next steps.
    // KillAll then runs in the middle of a pass and also takes third and second itself, without
    // completing them.
    second.OnComplete([&] { ++bCalls.complete; }).OnUpdate([&] {
        if (++bCalls.update == 10) Tweens::KillAll();
    });
    engine.Step(10);
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(third.IsActive());
    EXPECT_EQ(bCalls.complete, 0);
    float frozen = b;
    engine.Step(60);
    EXPECT_EQ(b, frozen);
}

// tw is captured by reference and is assigned before the first Step, so the callback finds a valid
// handle. A Complete() that ran the callback again would recurse and add "first done" more than
// once. The chained tween reads its start where the first ended, at x = 1.
TEST_F(TweenTest, OnCompleteMayStartTheNextTweenOrCompleteItselfAgain) {
    std::vector<std::string> order;
    Tween chained;
    Tween tw = DoLocalMoveX(t(), 1.f, 0.5f).OnComplete([&] {
        order.push_back("first done");
        tw.Complete();  // already over: nothing happens
        chained = DoLocalMoveX(t(), 2.f, 0.5f).OnComplete([&] { order.push_back("second done"); });
    });
    engine.Step(30);
    EXPECT_EQ(order, (std::vector<std::string>{"first done"}));
    EXPECT_EQ(t().localPosition.x, 1.f);
    engine.Step(30);
    EXPECT_EQ(order, (std::vector<std::string>{"first done", "second done"}));
    EXPECT_EQ(t().localPosition.x, 2.f);
}

// A handle has to know more than its index, otherwise the old one would act on whichever tween
// holds the slot now.
TEST_F(TweenTest, HandleOfADeadTweenStaysInertAfterItsSlotIsReused) {
    Tween old = DoValue(*box, 0.f, 1.f, 1.f, [](float) {});
    old.Kill();
    engine.Step();  // the slot is released here
    float v = 0;
    Tween fresh = DoValue(*box, 0.f, 1.f, 1.f, [&](float x) { v = x; });
    // An ASSERT, because without reuse of the slot the rest would pass and prove nothing.
    ASSERT_EQ(fresh.index, old.index);
    old.Kill();
    // Infinite loops are a sharp probe: had they reached the new tween, it would still be active
    // after its 60 frames.
    old.SetEase(Ease::InExpo).SetLoops(kInfiniteLoops);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    engine.Step(60);
    EXPECT_FALSE(fresh.IsActive());
    EXPECT_EQ(v, 1.f);
}

// A throw ends the tween with neither OnComplete nor OnKill. The other tween is stepped in the
// same passes and must still reach 1, so the exception may not leave the pass. The warning names
// the object's path and the callback, which is what one needs to find the culprit.
TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndStopsOnlyItsTween) {
    uint64_t since = Log::NextIndex();
    float other = 0;
    Calls calls;
    Tween bad = Watch(DoMove(t(), {1, 0, 0}, 1.f), calls).OnUpdate([] { throw std::runtime_error("boom"); });
    DoValue(*box, 0.f, 1.f, 1.f, [&](float x) { other = x; });
    engine.Step(60);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(calls.complete + calls.kill, 0);
    EXPECT_EQ(other, 1.f);
    EXPECT_TRUE(LoggedWarningContaining("/box: OnUpdate failed: boom", since));
}

// Both ends of a tween wake its waiter: reaching its time, and being killed. A routine left asleep
// after a kill would hang for good.
TEST_F(TweenTest, RoutineAwaitingATweenResumesWhenItCompletesOrIsKilled) {
    auto& runner = box->AddComponent<Runner>();
    uint64_t completedAt = 0, killedAt = 0;
    // Ten seconds long, so within this test only the Kill can end it.
    Tween victim = DoValue(*box, 0.f, 1.f, 10.f, [](float) {});
    // The routine gets its data as parameters and captures nothing. Parameters are copied into the
    // coroutine frame, while captures live in the lambda object, a temporary that is gone before
    // the routine resumes.
    runner.StartCoroutine([](uint64_t* at, Transform* tr) -> Routine {
        co_await DoLocalMoveX(*tr, 1.f, 1.f);
        *at = Time::frameCount();
    }(&completedAt, &t()));
    runner.StartCoroutine([](uint64_t* at, Tween tw) -> Routine {
        co_await tw;
        *at = Time::frameCount();
    }(&killedAt, victim));
    engine.Step(20);
    // The kill comes between frames 20 and 21, so the waiter resumes in frame 21 and not inside
    // Kill().
    victim.Kill();
    engine.Step(1);
    EXPECT_EQ(killedAt, 21u);
    engine.Step(39);
    EXPECT_EQ(completedAt, 60u);  // the frame the tween reached its end
    EXPECT_EQ(t().localPosition.x, 1.f);
}

// Bad values are reported when they are set, before a step runs. A negative duration then ends on
// the first step with the end value, a loop count of 0 means one run, and a NaN delay means none:
// the second tween is over after 1 + 29 = 30 frames, its plain 0.5 s.
TEST_F(TweenTest, BadOptionsAreReportedAndFallBackToSafeValues) {
    uint64_t since = Log::NextIndex();
    float negative = 0, noLoops = 0;
    Tween instant = DoValue(*box, 0.f, 1.f, -2.f, [&](float x) { negative = x; });
    Tween once =
        DoValue(*box, 0.f, 1.f, 0.5f, [&](float x) { noLoops = x; }).SetLoops(0).SetDelay(std::nanf(""));
    EXPECT_TRUE(LoggedWarningContaining("duration -2", since));
    EXPECT_TRUE(LoggedWarningContaining("loop count 0", since));
    EXPECT_TRUE(LoggedWarningContaining("delay nan", since));
    engine.Step(1);
    EXPECT_FALSE(instant.IsActive());
    EXPECT_EQ(negative, 1.f);
    engine.Step(29);
    EXPECT_FALSE(once.IsActive());
    EXPECT_EQ(noLoops, 1.f);

    Tween running = DoValue(*box, 0.f, 1.f, 1.f, [](float) {});
    engine.Step(1);
    // A delay can't be put in front of a run that has begun, so this logs a warning.
    running.SetDelay(5.f);
    EXPECT_TRUE(LoggedWarningContaining("SetDelay set after the tween started", since));
}

// A plain TEST and not the fixture, which would start an Engine. The factory still returns a
// handle, and chaining, Complete and Kill on it have to do nothing, so that callers needn't check
// first.
TEST(TweenWithoutEngineTest, FactoriesGiveAnInertHandleAndSayWhy) {
    World world;  // objects, but no tween manager
    GameObject& owner = *GameObject::Create("owner");
    uint64_t since = Log::NextIndex();
    Tween tw = DoValue(owner, 0.f, 1.f, 1.f, [](float) {}).SetEase(Ease::Linear).OnComplete([] {});
    EXPECT_FALSE(tw.IsActive());
    tw.Complete();
    tw.Kill();
    bool said = false;
    for (const LogLine& l : Log::Lines(since))
        said = said || l.text.find("no engine running") != std::string::npos;
    EXPECT_TRUE(said);
}

}  // namespace
