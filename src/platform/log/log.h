#pragma once

// The game's log: every line is kept in memory (for the automation driver and tests) with the frame
// number, game time and real time it was written at; with verbose on it also goes to stderr.
//
//   Log::Info("Fresh start");
//   Log::Info("Scenario Number => {}", n);   // fmt syntax, checked at compile time
//
// The text is stored exactly as given: a call without arguments is never formatted, so braces survive.

#include <spdlog/fmt/fmt.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { kDebug, kInfo, kWarning, kError };

std::string_view LogLevelName(LogLevel level);  // "debug", "info", "warning", "error"

struct LogStamp {
    std::uint64_t frame = 0;
    double gameTime = 0;  // s, scaled by the time scale
    double realTime = 0;  // s, unscaled
};

struct LogLine {
    std::uint64_t index = 0;  // 0 for the first line after start or Clear; keeps counting when old lines drop
    LogLevel level = LogLevel::kInfo;
    std::string text;
    std::uint64_t frame = 0;
    double gameTime = 0;  // s
    double realTime = 0;  // s
};

class Log {
public:
    static constexpr std::size_t kDefaultCapacity = 100000;  // lines kept; the oldest drop first

    // Stamps every line; the engine installs one reading its frame counter and clocks. Without one (or
    // with an empty function) lines carry zeros. The clock must not log.
    static void SetClock(std::function<LogStamp()> clock);
    static void SetVerbose(bool verbose);  // also write lines to stderr; off by default
    static void SetCapacity(std::size_t lines);

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::kDebug, text); }
    static void Info(std::string_view text) { Write(LogLevel::kInfo, text); }
    static void Warn(std::string_view text) { Write(LogLevel::kWarning, text); }
    static void Error(std::string_view text) { Write(LogLevel::kError, text); }

    template <class A, class... Rest>
    static void Debug(fmt::format_string<A, Rest...> format, A&& a, Rest&&... rest) {
        Write(LogLevel::kDebug, fmt::format(format, std::forward<A>(a), std::forward<Rest>(rest)...));
    }
    template <class A, class... Rest>
    static void Info(fmt::format_string<A, Rest...> format, A&& a, Rest&&... rest) {
        Write(LogLevel::kInfo, fmt::format(format, std::forward<A>(a), std::forward<Rest>(rest)...));
    }
    template <class A, class... Rest>
    static void Warn(fmt::format_string<A, Rest...> format, A&& a, Rest&&... rest) {
        Write(LogLevel::kWarning, fmt::format(format, std::forward<A>(a), std::forward<Rest>(rest)...));
    }
    template <class A, class... Rest>
    static void Error(fmt::format_string<A, Rest...> format, A&& a, Rest&&... rest) {
        Write(LogLevel::kError, fmt::format(format, std::forward<A>(a), std::forward<Rest>(rest)...));
    }

    // The kept lines whose index is at least `since`, oldest first.
    static std::vector<LogLine> Lines(std::uint64_t since = 0);
    static std::uint64_t NextIndex();  // the index the next line will get

    static void Clear();  // drops every line and restarts the index at 0
};

}  // namespace engine
