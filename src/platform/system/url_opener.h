// UrlOpener: opens web addresses in the player's browser.
//
// Only http and https addresses are opened; anything else is refused with a log line, so data
// from a file can never make the game run a program or open a local file. The browser is started
// with posix_spawnp and an argument vector (no shell ever parses the address). Headless, nothing
// is started: the address is logged as "Open URL: <address>". Every accepted address is kept in
// memory, in order, for tests and the automation driver.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    // The one the app installed; when none is, a process-wide headless one (tests never start a
    // browser by accident).
    static inline UrlOpener* current = nullptr;
    static UrlOpener& Get();

    // program: what gets the address as its only argument (looked up in PATH unless it has a "/").
    explicit UrlOpener(bool headless, std::string program = "xdg-open");
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // True when the address was accepted (and, with a window, the browser was started).
    bool Open(std::string_view url);

    const std::vector<std::string>& opened() const { return opened_; }
    bool headless() const { return headless_; }

    // Blocks until every started browser process has exited (tests).
    void WaitForLaunched();

    // http:// or https:// (any case), a host, and no spaces or control characters.
    static bool IsOpenableAddress(std::string_view url);

private:
    void ReapFinished();

    bool headless_;
    std::string program_;
    std::vector<std::string> opened_;
    std::vector<pid_t> children_;  // started and not yet reaped
};

}  // namespace engine
