/*
 * Stamps each log line with the engine's time and passes it through one spdlog logger to two
 * sinks, a bounded list in memory and stderr. Write puts the stamp and level into the shared
 * LogState, and the sinks read them back from there while the logger call runs. One mutex guards
 * that state, so lines from several threads are written one at a time. Lines reads the kept ones
 * back by index.
 */
#include "platform/log/log.h"

#include <spdlog/details/null_mutex.h>
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct LogState;

// Keeps lines for Lines(). Runs inside Write, under the state's mutex, hence no lock of its own.
class MemorySink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    explicit MemorySink(LogState& state) : state_(state) {}

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override {}

private:
    LogState& state_;
};

// "%*" in the stderr pattern: the stamp of the line being written.
class StampFlag final : public spdlog::custom_flag_formatter {
public:
    explicit StampFlag(const LogState& state) : state_(state) {}
    void format(const spdlog::details::log_msg&, const std::tm&, spdlog::memory_buf_t& dest) override;
    // spdlog calls this when a pattern formatter is copied; the copy refers to the same LogState
    // and so prints the same stamp.
    std::unique_ptr<custom_flag_formatter> clone() const override {
        return std::make_unique<StampFlag>(state_);
    }

private:
    const LogState& state_;
};

// Everything the log shares between threads. The Log methods take the mutex before touching it,
// which is why the sinks can be the variants without locks.
struct LogState {
    std::mutex mutex;
    std::function<LogStamp()> clock;
    LogStamp pending;  // stamp of the line the sinks are writing
    LogLevel pendingLevel = LogLevel::kInfo;
    std::deque<LogLine> lines;
    std::uint64_t nextIndex = 0;
    std::size_t capacity = Log::kDefaultCapacity;
    std::shared_ptr<spdlog::sinks::stderr_sink_st> stderrSink;
    std::unique_ptr<spdlog::logger> logger;

    LogState() {
        stderrSink = std::make_shared<spdlog::sinks::stderr_sink_st>();
        auto formatter = std::make_unique<spdlog::pattern_formatter>();
        formatter->add_flag<StampFlag>('*', *this).set_pattern("[%*] %l: %v");
        stderrSink->set_formatter(std::move(formatter));
        // Off at the sink and not at the logger, so the memory sink keeps receiving lines while
        // stderr is silent. SetVerbose switches this level alone.
        stderrSink->set_level(spdlog::level::off);
        auto memory = std::make_shared<MemorySink>(*this);
        logger = std::make_unique<spdlog::logger>("verdict", spdlog::sinks_init_list{memory, stderrSink});
        // A spdlog logger starts at info level, which would drop debug lines before they reach
        // either sink.
        logger->set_level(spdlog::level::trace);
    }

    // Dropping from the front leaves nextIndex alone, so the kept lines always have consecutive
    // indices ending at nextIndex - 1. Lines relies on that.
    void Trim() {
        while (lines.size() > capacity) lines.pop_front();
    }
};

// Never destroyed: a line written from a static destructor must still find the log.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::kDebug:
            return spdlog::level::debug;
        case LogLevel::kInfo:
            return spdlog::level::info;
        case LogLevel::kWarning:
            return spdlog::level::warn;
        case LogLevel::kError:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

// Runs under the mutex held by Write. The level comes from pendingLevel, so no mapping back from
// spdlog's levels is needed. The text is copied because the payload is only a view. Trimming
// follows the push, so a capacity of 0 keeps nothing although indices still advance.
void MemorySink::sink_it_(const spdlog::details::log_msg& msg) {
    LogLine line;
    line.index = state_.nextIndex++;
    line.level = state_.pendingLevel;
    line.text.assign(msg.payload.data(), msg.payload.size());
    line.frame = state_.pending.frame;
    line.gameTime = state_.pending.gameTime;
    line.realTime = state_.pending.realTime;
    state_.lines.push_back(std::move(line));
    state_.Trim();
}

void StampFlag::format(const spdlog::details::log_msg&, const std::tm&, spdlog::memory_buf_t& dest) {
    fmt::format_to(std::back_inserter(dest), "frame {} game {:.3f}s real {:.3f}s", state_.pending.frame,
                   state_.pending.gameTime, state_.pending.realTime);
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::kDebug:
            return "debug";
        case LogLevel::kInfo:
            return "info";
        case LogLevel::kWarning:
            return "warning";
        case LogLevel::kError:
            return "error";
    }
    return "info";
}

void Log::SetClock(std::function<LogStamp()> clock) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.clock = std::move(clock);
}

void Log::SetVerbose(bool verbose) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrSink->set_level(verbose ? spdlog::level::trace : spdlog::level::off);
}

void Log::SetCapacity(std::size_t lines) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.capacity = lines;
    // Trims at once, so a smaller capacity takes effect without waiting for the next line.
    s.Trim();
}

// Locks twice: once to copy the clock, once to write. In between, another thread may get its line
// in first, so index order follows the second lock and stamps from different threads can be
// slightly out of order.
void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::function<LogStamp()> clock;
    {
        std::lock_guard lock(s.mutex);
        clock = s.clock;
    }
    // The clock is engine code; other threads' lines need not wait for it.
    const LogStamp stamp = clock ? clock() : LogStamp{};
    std::lock_guard lock(s.mutex);
    // Must be set before the log call and under the same lock, because both sinks read them during
    // that call.
    s.pending = stamp;
    s.pendingLevel = level;
    s.logger->log(ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
}

std::vector<LogLine> Log::Lines(std::uint64_t since) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const std::uint64_t first = s.nextIndex - s.lines.size();
    // With nextIndex 12 and 5 lines kept, first is 7: since 9 skips 2 lines, since 3 skips none,
    // and since 20 is capped at 5 and returns an empty list.
    const std::size_t skip =
        since <= first ? 0 : static_cast<std::size_t>(std::min(since - first, std::uint64_t{s.lines.size()}));
    return std::vector<LogLine>(s.lines.begin() + static_cast<std::ptrdiff_t>(skip), s.lines.end());
}

std::uint64_t Log::NextIndex() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.nextIndex;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
    // Reset together with the lines, so that nextIndex minus the number of lines stays the index
    // of the oldest one.
    s.nextIndex = 0;
}

}  // namespace engine
