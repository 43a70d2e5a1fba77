// LineQueue: request lines read on a helper thread, so a loop that must keep its frames (the
// window) never waits for input. The thread reads the file descriptor until it ends; the owner
// takes complete lines on its own thread, in the order they came.
//
//   LineQueue lines(STDIN_FILENO);
//   while (auto line = lines.WaitPop(nextFrame)) Handle(*line);
//   if (lines.ended()) ...  // the input ended and every line was taken
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine::driver {

class LineQueue {
public:
    // Starts reading `fd` (not closed here). A last line without a newline still counts.
    explicit LineQueue(int fd);
    // Stops the reader; it looks up at least every few milliseconds, so this never hangs on an
    // input that stays open.
    ~LineQueue();
    LineQueue(const LineQueue&) = delete;
    LineQueue& operator=(const LineQueue&) = delete;

    // The oldest complete line without its newline, if one is there now.
    std::optional<std::string> Pop();
    // The same, waiting for one until `until` at the latest.
    std::optional<std::string> WaitPop(std::chrono::steady_clock::time_point until);
    // The input ended (end of file or a read error) and every line was taken.
    bool ended() const;

private:
    void Read(int fd);

    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::string> lines_;
    bool inputOver_ = false;
    bool stopping_ = false;
    std::thread reader_;  // last: it starts once everything above exists
};

}  // namespace engine::driver
