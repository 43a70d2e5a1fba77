// Request lines read on a helper thread: whole lines in order however the bytes arrive, a wait
// that ends at its deadline, and an owner that never hangs on an input left open.
#include "platform/driver/line_queue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

using namespace engine::driver;
using Clock = std::chrono::steady_clock;

namespace {

struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        CloseWrite();
        close(read);
    }
    void Put(const std::string& bytes) const {
        EXPECT_EQ(::write(write, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    void CloseWrite() {
        if (write >= 0) close(write);
        write = -1;
    }
};

std::optional<std::string> Next(LineQueue& lines) {
    return lines.WaitPop(Clock::now() + std::chrono::seconds(5));
}

TEST(LineQueueTest, LinesArriveWholeAndInOrderHoweverTheBytesAreSplit) {
    Pipe input;
    LineQueue lines(input.read);
    input.Put("{\"cmd\":\"st");
    input.Put("ep\"}\n\n{\"cmd\":\"scene\"}\r\n{\"cmd\"");
    EXPECT_EQ(Next(lines), "{\"cmd\":\"step\"}");
    EXPECT_EQ(Next(lines), "") << "an empty line is a line (the driver answers it)";
    EXPECT_EQ(Next(lines), "{\"cmd\":\"scene\"}\r") << "the driver drops the carriage return itself";
    EXPECT_FALSE(lines.Pop()) << "half a line is not handed out";
    EXPECT_FALSE(lines.ended());
    input.Put(":\"quit\"}");
    input.CloseWrite();
    EXPECT_EQ(Next(lines), "{\"cmd\":\"quit\"}") << "a last line without a newline still counts";
    EXPECT_FALSE(Next(lines));
    EXPECT_TRUE(lines.ended());
}

TEST(LineQueueTest, AWaitEndsAtItsDeadlineAndTheOwnerStopsWithTheInputStillOpen) {
    Pipe input;
    const auto before = Clock::now();
    {
        LineQueue lines(input.read);
        EXPECT_FALSE(lines.WaitPop(Clock::now() + std::chrono::milliseconds(30)));
        EXPECT_GE(Clock::now() - before, std::chrono::milliseconds(30));
        EXPECT_FALSE(lines.ended()) << "nothing came, but the input is still open";
    }  // the writer never closes: the reader must still stop
    input.Put("{\"cmd\":\"step\"}\n");
    LineQueue again(input.read);
    EXPECT_EQ(Next(again), "{\"cmd\":\"step\"}") << "the first reader took nothing it did not hand out";
}

}  // namespace
