// Routines: the clocks their waits read, nesting, stopping, and what happens to them when
// their owner is disabled or destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log/log.h"

using namespace engine;

namespace {

struct Runner : Component {};

struct RoutineTest : ::testing::Test {
    Engine engine;
    Runner* runner = nullptr;
    std::vector<std::string> trace;
    void SetUp() override { runner = &GameObject::Create("runner")->AddComponent<Runner>(); }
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

TEST_F(RoutineTest, OneSecondIsSixtyFramesAtAnyStartingFrame) {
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
        co_await Until{[f] { return *f; }};
        t->Mark("second");
    }(this, &flag));
    EXPECT_EQ(trace, (std::vector<std::string>{"first@0"}));
    engine.Step(5);
    flag = true;
    engine.Step();
    EXPECT_EQ(trace.back(), "second@6");
}

Routine Child(RoutineTest* t) {
    t->Mark("child start");
    co_await WaitSeconds{0.1f};
    t->Mark("child end");
}

TEST_F(RoutineTest, AwaitingAChildRunsItToTheEndFirst) {
    runner->StartCoroutine([](RoutineTest* t) -> Routine {
        co_await Child(t);
        t->Mark("parent");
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
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerStopsItsRoutines) {
    auto loop = [](RoutineTest* t, std::string tag) -> Routine {
        for (;;) {
            t->Mark(tag);
            co_await NextFrame{};
        }
    };
    auto* other = &GameObject::Create("other")->AddComponent<Runner>();
    RoutineHandle a = runner->StartCoroutine(loop(this, "a"));
    RoutineHandle b = other->StartCoroutine(loop(this, "b"));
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
    Log::Clear();
    bool otherRan = false;
    RoutineHandle bad = runner->StartCoroutine(
        []() -> Routine {
            co_await NextFrame{};
            throw std::runtime_error("broken content");
        }(),
        "LoadingRoutine");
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

TEST_F(RoutineTest, AnInactiveComponentCannotStartARoutine) {
    runner->gameObject().SetActive(false);
    RoutineHandle h = runner->StartCoroutine([]() -> Routine { co_await NextFrame{}; }());
    EXPECT_FALSE(h.IsRunning());
}

}  // namespace
