// Input: queued pointer and key events become per-frame polls, one press or release a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/log/log.h"

using namespace engine;

namespace {

// The reference is initialised from engine, so engine has to stay declared first. Every test gets
// a fresh engine and so starts with an empty event queue.
struct InputTest : ::testing::Test {
    Engine engine;
    Input& input = engine.input();
};

TEST_F(InputTest, TapQueuedAtOnceIsSeenDownInOneFrameAndUpInTheNext) {
    input.QueuePointer(PointerPhase::Down, {100, 200});
    input.QueuePointer(PointerPhase::Up, {100, 200});

    // Both events are already queued, but a frame shows at most one press or release. The first
    // step applies Down and leaves Up waiting, so even an instant tap is visible to code that
    // polls once a frame.
    engine.Step();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FALSE(input.pointerUp());

    engine.Step();
    EXPECT_FALSE(input.pointerDown());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.pointerUp());
    EXPECT_EQ(input.pointerPosition(), (Vec2{100, 200}));

    engine.Step();
    EXPECT_FALSE(input.pointerUp());
    EXPECT_EQ(input.pendingEvents(), 0u);
}

TEST_F(InputTest, PressIsSeenWhereItHappenedAndLaterMovesWaitForTheNextFrame) {
    input.QueuePointer(PointerPhase::Move, {10, 10});
    input.QueuePointer(PointerPhase::Down, {50, 60});
    input.QueuePointer(PointerPhase::Move, {70, 90});
    input.QueuePointer(PointerPhase::Move, {80, 100});

    // This step takes the Move to {10, 10} and the Down together, then stops, so the press is
    // reported at {50, 60} and not at the later {80, 100}.
    engine.Step();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), (Vec2{50, 60}));
    EXPECT_EQ(input.pointerDelta(), (Vec2{0, 0})) << "a press may jump; it carries no delta";

    engine.Step();  // both moves merged into one frame
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FALSE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), (Vec2{80, 100}));
    // The delta runs from the press to the last merged move: 80 - 50 = 30 and 100 - 60 = 40. The
    // stop at {70, 90} is never seen.
    EXPECT_EQ(input.pointerDelta(), (Vec2{30, 40}));

    engine.Step();
    EXPECT_EQ(input.pointerDelta(), (Vec2{0, 0}));
}

TEST_F(InputTest, TwoTapsQueuedTogetherTakeFourFrames) {
    for (int i = 0; i < 2; ++i) {
        input.QueuePointer(PointerPhase::Down, {1, 1});
        input.QueuePointer(PointerPhase::Up, {1, 1});
    }
    std::string seen;
    // The fifth frame proves the queue has run dry, since four events use up four frames.
    for (int frame = 0; frame < 5; ++frame) {
        engine.Step();
        seen += input.pointerDown() ? 'D' : input.pointerUp() ? 'U' : '-';
    }
    EXPECT_EQ(seen, "DUDU-");
}

TEST_F(InputTest, ReleaseWithoutPressAndPressWhileHeldAreOnlyMoves) {
    input.QueuePointer(PointerPhase::Up, {5, 5});
    engine.Step();
    EXPECT_FALSE(input.pointerUp());
    EXPECT_EQ(input.pointerPosition(), (Vec2{5, 5}));

    input.QueuePointer(PointerPhase::Down, {6, 6});
    engine.Step();
    // A second Down without an Up between them gives no new press edge, yet its position still
    // counts.
    input.QueuePointer(PointerPhase::Down, {7, 7});
    engine.Step();
    EXPECT_FALSE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), (Vec2{7, 7}));
}

TEST_F(InputTest, NonFinitePositionIsRejectedWithAWarning) {
    // Taking the index first keeps lines logged during engine start-up out of the check on
    // front().
    uint64_t since = Log::NextIndex();
    input.QueuePointer(PointerPhase::Down, {std::nanf(""), 3});
    engine.Step();
    EXPECT_FALSE(input.pointerDown());
    auto lines = Log::Lines(since);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().level, LogLevel::kWarning);
}

TEST_F(InputTest, KeysAreSeenOnlyInTheFrameTheyApplyAndARepeatWaitsAFrame) {
    input.QueueKey(Key::Escape);
    input.QueueKey(Key::Back);
    // Different keys can share a frame, so Escape and Back arrive together. The second Escape
    // would be lost if merged with the first, so it waits for the next step.
    input.QueueKey(Key::Escape);

    engine.Step();
    EXPECT_TRUE(input.KeyDown(Key::Escape));
    EXPECT_TRUE(input.KeyDown(Key::Back));
    EXPECT_FALSE(input.KeyDown(Key::Backspace));

    engine.Step();
    EXPECT_TRUE(input.KeyDown(Key::Escape));
    EXPECT_FALSE(input.KeyDown(Key::Back));

    engine.Step();
    EXPECT_FALSE(input.KeyDown(Key::Escape));
}

}  // namespace
