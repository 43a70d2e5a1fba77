// Routines: the clocks their waits read, nesting, stopping, and what happens to them when
// their owner is disabled or destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log/log.h"

using namespace engine;

namespace {

// Drives coroutines through engine frames and checks the exact frame in which a wait ends. Most
// tests start a routine on the fixture's runner, advance with engine.Step(n) at 1/60 s a frame,
// and compare trace entries or recorded frame numbers; one test feeds frames to a Scheduler of its
// own. The coroutine lambdas capture nothing and take pointers as parameters: a coroutine keeps
// copies of its parameters, but not of the closure, which is usually a temporary that dies with
// the statement starting the routine.
struct Runner : Component {};

struct RoutineTest : ::testing::Test {
    Engine engine;
    Runner* runner = nullptr;
    std::vector<std::string> trace;
    void SetUp() override { runner = &GameObject::Create("runner")->AddComponent<Runner>(); }
    // The frame number is read at the moment of the call, so an entry proves when a body ran as
    // well as in what order. Before the first Step it is 0.
    void Mark(std::string s) { trace.push_back(std::move(s) + "@" + std::to_string(Time::frameCount())); }
};

TEST_F(RoutineTest, StartsAtOnceAndResumesEachFrame) {
    runner->StartCoroutine([](RoutineTest* t) -> Routine {
        t->Mark("a");
        co_await NextFrame{};
        t->Mark("b");
        co_await NextFrame{};
        t->Mark("c");
    }(this));
    // StartCoroutine runs the body up to its first wait before it returns, so "a" is there without
    // a Step.
    EXPECT_EQ(trace, (std::vector<std::string>{"a@0"}));
    engine.Step(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"a@0", "b@1", "c@2"}));
}

TEST_F(RoutineTest, GameTimeWaitHaltsAtTimeScaleZeroWhileRealTimeWaitPasses) {
    bool gameDone = false, realDone = false;
    runner->StartCoroutine([](bool* d) -> Routine {
        co_await WaitSeconds{0.5f};
        *d = true;
    }(&gameDone));
    runner->StartCoroutine([](bool* d) -> Routine {
        co_await WaitRealtime{0.5f};
        *d = true;
    }(&realDone));
    // Both waits began at scale 1 but no frame has passed yet, so the game-time wait still has its
    // whole 0.5 s to go when the scale returns. The 120 frames are 2 s of real time, well past the
    // other wait.
    Time::SetTimeScale(0);
    engine.Step(120);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);
    Time::SetTimeScale(1);
    engine.Step(29);
    EXPECT_FALSE(gameDone);
    engine.Step(1);  // 30 frames of 1/60 s make exactly 0.5 s
    EXPECT_TRUE(gameDone);
}

// A held clock stops both kinds of wait (and tweens) where they are; each hold is released by
// its own name, and the time scale the game set survives the pause.
TEST_F(RoutineTest, AHeldClockStopsGameAndRealTimeWaitsUntilEveryHoldIsReleased) {
    bool gameDone = false, realDone = false;
    runner->StartCoroutine([](bool* d) -> Routine {
        co_await WaitSeconds{0.5f};
        *d = true;
    }(&gameDone));
    runner->StartCoroutine([](bool* d) -> Routine {
        co_await WaitRealtime{0.5f};
        *d = true;
    }(&realDone));
    // 15 frames use up 0.25 s, half of each wait; the held frames must add nothing to that.
    engine.Step(15);
    engine.clock().Hold("focus");
    engine.clock().Hold("overlay");
    engine.clock().Hold("focus");  // one name holds once
    engine.Step(120);
    EXPECT_FALSE(gameDone);
    EXPECT_FALSE(realDone);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    // One release has to undo both "focus" calls. If holds were counted, the clock would still
    // stand after the overlay lets go and the last checks would fail.
    engine.clock().Release("focus");
    engine.Step(60);
    EXPECT_FALSE(realDone) << "the overlay still holds";
    engine.clock().Release("overlay");
    // 15 + 14 = 29 frames make 0.483 s, just short of 0.5 s. The two steps after that reach frame
    // 30 of running time with one to spare.
    engine.Step(14);
    EXPECT_FALSE(realDone);
    engine.Step(2);
    EXPECT_TRUE(gameDone);
    EXPECT_TRUE(realDone);
}

TEST_F(RoutineTest, OneSecondIsSixtyFramesAtAnyStartingFrame) {
    // Starting away from frame 0 shows whether rounding in the wake time costs a frame: 7 + 60
    // must give 67, not 68.
    engine.Step(7);
    uint64_t resumedAt = 0;
    runner->StartCoroutine([](uint64_t* at) -> Routine {
        co_await WaitSeconds{1.f};
        *at = Time::frameCount();
    }(&resumedAt));
    engine.Step(60);
    EXPECT_EQ(resumedAt, 67u);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterUpdateInTheSameFrame) {
    runner->StartCoroutine([](RoutineTest* t) -> Routine {
        co_await EndOfFrame{};
        t->Mark("end1");
        // A second wait begun at the end of frame 1 must not be met by that same end of frame,
        // hence "end2" in frame 2.
        co_await EndOfFrame{};
        t->Mark("end2");
    }(this));
    engine.Step(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"end1@1", "end2@2"}));
}

TEST_F(RoutineTest, UntilContinuesAtOnceWhenAlreadyTrueAndOtherwiseWhenItTurns) {
    bool flag = true;
    runner->StartCoroutine([](RoutineTest* t, bool* f) -> Routine {
        co_await Until{[f] { return *f; }};
        t->Mark("first");
        *f = false;
        // The body has just cleared the flag itself, so this wait really suspends. The flag turns
        // between frames 5 and 6, and the condition is next seen true in frame 6.
        co_await Until{[f] { return *f; }};
        t->Mark("second");
    }(this, &flag));
    EXPECT_EQ(trace, (std::vector<std::string>{"first@0"}));
    engine.Step(5);
    flag = true;
    engine.Step();
    EXPECT_EQ(trace.back(), "second@6");
}

// Used in two ways below: awaited directly as part of the parent, and started as a routine of its
// own. Its 0.1 s wait is 6 frames either way.
Routine Child(RoutineTest* t) {
    t->Mark("child start");
    co_await WaitSeconds{0.1f};
    t->Mark("child end");
}

TEST_F(RoutineTest, AwaitingAChildRunsItToTheEndFirst) {
    runner->StartCoroutine([](RoutineTest* t) -> Routine {
        // A directly awaited child hands control back in the frame it ends, so the parent goes on
        // in frame 6, not 7.
        co_await Child(t);
        t->Mark("parent");
        // The second child starts at once in frame 6, which adds trace[3], and ends in frame 12.
        RoutineHandle other = t->runner->StartCoroutine(Child(t));
        co_await other;
        t->Mark("after other");
    }(this));
    engine.Step(30);
    ASSERT_EQ(trace.size(), 6u);
    EXPECT_EQ(trace[0], "child start@0");
    EXPECT_EQ(trace[1], "child end@6");
    EXPECT_EQ(trace[2], "parent@6");
    EXPECT_EQ(trace[4], "child end@12");
    // A wait on another routine sees it ended at the next pass.
    EXPECT_EQ(trace[5], "after other@13");
}

TEST_F(RoutineTest, StoppedByHandleNeverResumes) {
    RoutineHandle h = runner->StartCoroutine([](RoutineTest* t) -> Routine {
        for (;;) {
            t->Mark("tick");
            co_await NextFrame{};
        }
    }(this));
    engine.Step(2);
    EXPECT_TRUE(h.IsRunning());
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    size_t n = trace.size();
    engine.Step(5);
    EXPECT_EQ(trace.size(), n);
    // The count must fall to zero, so a stopped routine does not linger in the scheduler as a
    // suspended entry.
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerStopsItsRoutines) {
    // The tag is taken by value so that the coroutine owns its string; a reference would dangle
    // once the temporary made from the literal is gone.
    auto loop = [](RoutineTest* t, std::string tag) -> Routine {
        for (;;) {
            t->Mark(tag);
            co_await NextFrame{};
        }
    };
    auto* other = &GameObject::Create("other")->AddComponent<Runner>();
    RoutineHandle a = runner->StartCoroutine(loop(this, "a"));
    RoutineHandle b = other->StartCoroutine(loop(this, "b"));
    // Disabling stops the routine within the call, while Destroy below takes effect at the end of
    // the next frame. That is why one handle is checked before a Step and the other after it.
    runner->SetEnabled(false);
    EXPECT_FALSE(a.IsRunning());
    Destroy(&other->gameObject());
    engine.Step();  // b still ticks this frame; the object goes at the end of it
    EXPECT_FALSE(b.IsRunning());
    trace.clear();
    engine.Step(3);
    EXPECT_TRUE(trace.empty());
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectDoesNotResumeAgain) {
    RoutineHandle h = runner->StartCoroutine([](RoutineTest* t) -> Routine {
        co_await NextFrame{};
        // The body is executing while its owner goes inactive, so its frame cannot be torn down on
        // the spot. It runs on to the following co_await and is dropped there.
        t->runner->gameObject().SetActive(false);
        t->Mark("still running until the next wait");
        co_await NextFrame{};
        t->Mark("never");
    }(this));
    engine.Step(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"still running until the next wait@1"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, AnExceptionStopsOnlyThatRoutineAndIsLoggedWithItsName) {
    // The search below reads the whole log without a start index, so older lines have to go first.
    Log::Clear();
    bool otherRan = false;
    RoutineHandle bad = runner->StartCoroutine(
        []() -> Routine {
            co_await NextFrame{};
            throw std::runtime_error("broken content");
        }(),
        "LoadingRoutine");
    // This routine needs frame 2, one frame after the throw in frame 1, so it shows that the
    // scheduler keeps working after the exception.
    runner->StartCoroutine([](bool* ran) -> Routine {
        co_await NextFrame{};
        co_await NextFrame{};
        *ran = true;
    }(&otherRan));
    engine.Step(3);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(otherRan);
    bool logged = false;
    for (auto& line : Log::Lines())
        if (line.text.find("LoadingRoutine") != std::string::npos &&
            line.text.find("broken content") != std::string::npos)
            logged = true;
    EXPECT_TRUE(logged);
}

TEST_F(RoutineTest, SleepersOnBothClocksWakeInTheFrameTheirTimeComesWhateverOrderTheyStartedIn) {
    struct Case {
        float seconds;
        bool realTime;
        uint64_t expectedFrame;  // started at frame 3; the time scale is 0 for frames 4..33
    };
    // Real time counts from frame 3: 0.5 s is 30 frames, so frame 33. Game time stands still until
    // frame 33: 0.25 s is 15 frames, so frame 48. A wait of 0 s still takes one frame and ends in
    // frame 4 even at scale 0.
    const Case cases[] = {
        {0.f, false, 4},   {0.f, true, 4},      {0.5f, true, 33},   {0.25f, false, 48},
        {1.f, false, 93},  {1.f, true, 63},     {0.01f, false, 34}, {2.f, true, 123},
        {0.5f, false, 63}, {1.f / 60, true, 4}, {0.75f, false, 78}, {0.75f, true, 48},
    };
    engine.Step(3);
    // Sized before the routines start, because they hold pointers to its elements and a later
    // reallocation would leave those dangling.
    std::vector<uint64_t> woke(std::size(cases), 0);
    for (size_t i = 0; i < std::size(cases); ++i)
        runner->StartCoroutine([](Case c, uint64_t* at) -> Routine {
            if (c.realTime) {
                co_await WaitRealtime{c.seconds};
            } else {
                co_await WaitSeconds{c.seconds};
            }
            *at = Time::frameCount();
        }(cases[i], &woke[i]));
    Time::SetTimeScale(0);
    engine.Step(30);
    Time::SetTimeScale(1);
    // The run ends at frame 133, past the latest expected wake at 123.
    engine.Step(100);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(woke[i], cases[i].expectedFrame)
            << cases[i].seconds << " s of " << (cases[i].realTime ? "real" : "game") << " time";
}

TEST_F(RoutineTest, AStoppedSleeperLeavesNothingBehindThatWakesTheRoutineTakingItsPlace) {
    std::vector<RoutineHandle> stopped;
    for (int i = 0; i < 50; ++i)
        stopped.push_back(runner->StartCoroutine([]() -> Routine { co_await WaitSeconds{0.1f}; }()));
    for (RoutineHandle h : stopped) h.Stop();
    int early = 0;
    // These take the freed slots; the stopped routines' wake times (frame 6) must not wake them.
    for (int i = 0; i < 50; ++i)
        runner->StartCoroutine([](int* count) -> Routine {
            co_await WaitSeconds{1.f};
            // Rightful wakes come at frame 60. A leftover entry of a stopped sleeper would wake
            // its successor around frame 6 and be counted.
            if (Time::frameCount() < 60) ++*count;
        }(&early));
    engine.Step(70);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, WaitsAreMeasuredOnTheSchedulersFrameNotOnAnotherClock) {
    // The engine's clock stands at 0 s; this scheduler runs frames of its own, 100 s on.
    Scheduler scheduler;
    // The routine starts inside this frame, so its wait must count from 100 s. Counted from the
    // engine's 0 s, it would already be over by frame 101.
    scheduler.BeginFrame({100, 100.0, 100.0});
    bool done = false;
    scheduler.Start(
        [](bool* d) -> Routine {
            co_await WaitSeconds{1.f};
            *d = true;
        }(&done),
        nullptr, "other clock");
    for (uint64_t frame = 101; frame <= 106 && !done; ++frame) {
        // The second value grows by 0.2 s a frame and the third stands still. Frame 105 reads 100
        // + 0.2 * 5 = 101 s, exactly one second on, so the routine must end there and not in 104.
        scheduler.BeginFrame({frame, 100.0 + 0.2 * double(frame - 100), 100.0});
        scheduler.ResumeAfterUpdate();
        EXPECT_EQ(done, frame == 105) << "frame " << frame;
    }
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, AnInactiveComponentCannotStartARoutine) {
    runner->gameObject().SetActive(false);
    // The call still returns a handle that can be asked; it simply reports a routine that is not
    // running.
    RoutineHandle h = runner->StartCoroutine([]() -> Routine { co_await NextFrame{}; }());
    EXPECT_FALSE(h.IsRunning());
}

}  // namespace
