/*
 * Checks the in-memory log: lines go in through the level calls, pick up an index and a clock
 * stamp, and are read back by index. The log is static state shared by the whole process, so the
 * fixture resets clock, capacity and contents around each test. Output to stderr is a separate
 * path behind the verbose switch and does not affect what memory keeps.
 */
#include "platform/log/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::HasSubstr;

class LogTest : public ::testing::Test {
protected:
    // Verbose is only switched back off afterwards, so a test sees the default (ctest runs each test in
    // its own process).
    void SetUp() override { Reset(); }
    // The clock must be dropped here because a test may install a lambda that refers to one of its
    // own locals, which is gone once the body returns.
    void TearDown() override {
        Reset();
        Log::SetVerbose(false);
    }

    // Clearing also restarts the numbering at 0, which the tests that compare exact indices depend
    // on.
    static void Reset() {
        Log::SetClock(nullptr);
        Log::SetCapacity(Log::kDefaultCapacity);
        Log::Clear();
    }

    static std::vector<std::string> Texts(std::uint64_t since = 0) {
        std::vector<std::string> texts;
        for (const LogLine& line : Log::Lines(since)) texts.push_back(line.text);
        return texts;
    }
};

TEST_F(LogTest, LinesCarryTheClockStampOrZerosWithoutOne) {
    Log::Info("before any clock");
    LogStamp now{12, 3.5, 4.25};
    Log::SetClock([&now] { return now; });
    Log::Warn("first");
    // The lambda reads now by reference, so this changes the stamp of later lines only; "first"
    // keeps frame 12.
    now = {13, 3.5 + 1.0 / 60, 4.25 + 1.0 / 60};
    Log::Error("second");

    const std::vector<LogLine> lines = Log::Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].frame, 0u);
    EXPECT_EQ(lines[0].gameTime, 0.0);
    EXPECT_EQ(lines[0].realTime, 0.0);
    EXPECT_EQ(lines[1].frame, 12u);
    EXPECT_EQ(lines[1].gameTime, 3.5);
    EXPECT_EQ(lines[1].realTime, 4.25);
    EXPECT_EQ(lines[2].frame, 13u);
    EXPECT_EQ(lines[2].gameTime, 3.5 + 1.0 / 60);
}

TEST_F(LogTest, TextIsKeptExactlyAndLevelsAreNamed) {
    Log::Debug("Fresh start");
    Log::Info("Scenario Number => {}", 3);
    // With no arguments the text is not treated as a format string, so braces survive.
    Log::Warn("{} braces stay {0} when nothing is formatted");
    Log::Error("multi\nline\ttext");

    const std::vector<LogLine> lines = Log::Lines();
    // The size must be asserted, as the loop below uses it to index expected.
    ASSERT_EQ(lines.size(), 4u);
    const struct {
        std::string text;
        const char* level;
    } expected[] = {
        {"Fresh start", "debug"},
        {"Scenario Number => 3", "info"},
        {"{} braces stay {0} when nothing is formatted", "warning"},
        {"multi\nline\ttext", "error"},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].index, i);
        EXPECT_EQ(lines[i].text, expected[i].text);
        EXPECT_EQ(LogLevelName(lines[i].level), expected[i].level);
    }
}

TEST_F(LogTest, LinesSinceAnIndexAndOldestDropWhenFull) {
    Log::SetCapacity(3);
    for (int i = 0; i < 5; ++i) Log::Info("line {}", i);

    EXPECT_EQ(Log::NextIndex(), 5u);
    const std::vector<LogLine> kept = Log::Lines();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.front().index, 2u);  // indices keep counting past dropped lines
    EXPECT_EQ(kept.front().text, "line 2");

    EXPECT_THAT(Texts(4), ::testing::ElementsAre("line 4"));
    EXPECT_THAT(Texts(1), ::testing::ElementsAre("line 2", "line 3", "line 4"));  // dropped ones are gone
    EXPECT_TRUE(Texts(5).empty());
    EXPECT_TRUE(Texts(99).empty());

    // Indices start over after this, so one saved earlier no longer marks the same place.
    Log::Clear();
    Log::Info("after clear");
    EXPECT_EQ(Log::Lines().at(0).index, 0u);
}

TEST_F(LogTest, StderrStaysQuietUnlessVerbose) {
    ::testing::internal::CaptureStderr();  // default: quiet
    Log::Error("quiet line");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    Log::SetVerbose(true);
    // The values show the format: times print with three decimals, so 0.5 becomes 0.500s.
    Log::SetClock([] { return LogStamp{7, 0.125, 0.5}; });
    ::testing::internal::CaptureStderr();
    Log::Info("Scenario Number => {}", 3);
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(out, HasSubstr("info: Scenario Number => 3\n"));
    EXPECT_THAT(out, HasSubstr("frame 7 game 0.125s real 0.500s"));

    Log::SetVerbose(false);
    ::testing::internal::CaptureStderr();
    Log::Warn("quiet again");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    // The three are "quiet line", the scenario line and "quiet again".
    EXPECT_EQ(Log::Lines().size(), 3u);  // memory keeps every line either way
}

}  // namespace
}  // namespace engine
