/*
 * A helper thread turns the bytes of a descriptor into lines and appends them to lines_, while the
 * owner takes them from the front. One mutex guards lines_, inputOver_ and stopping_, and the
 * reader signals arrived_ after each change a waiting owner must see. The reader ends either
 * because the destructor set stopping_ or because the input is over; only the second sets
 * inputOver_.
 */
#include "platform/driver/line_queue.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace engine::driver {

namespace {

constexpr int kPollMilliseconds = 20;  // how soon the reader notices it should stop

}  // namespace

LineQueue::LineQueue(int fd) : reader_([this, fd] { Read(fd); }) {}

LineQueue::~LineQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    reader_.join();
}

void LineQueue::Read(int fd) {
    std::string partial;
    char buffer[4096];
    // Takes the mutex itself, so it must be called while the reader does not hold it. An
    // unfinished last line is queued before inputOver_ becomes visible, so ended() cannot be true
    // ahead of it.
    auto finish = [&] {
        std::lock_guard lock(mutex_);
        if (!partial.empty()) lines_.push_back(std::move(partial));
        inputOver_ = true;
        arrived_.notify_all();
    };
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, kPollMilliseconds);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return finish();
        if (ready == 0) continue;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return finish();
        std::lock_guard lock(mutex_);
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] != '\n') {
                partial += buffer[i];
                continue;
            }
            lines_.push_back(std::move(partial));
            partial.clear();
        }
        arrived_.notify_all();
    }
}

std::optional<std::string> LineQueue::Pop() {
    return WaitPop(std::chrono::steady_clock::time_point::min());
}

std::optional<std::string> LineQueue::WaitPop(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(mutex_);
    // Lines still queued after the end of input are handed out first. An empty answer means a
    // timeout or the end; ended() tells which.
    arrived_.wait_until(lock, until, [&] { return !lines_.empty() || inputOver_; });
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

bool LineQueue::ended() const {
    std::lock_guard lock(mutex_);
    return inputOver_ && lines_.empty();
}

}  // namespace engine::driver
