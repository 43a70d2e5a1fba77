/*
 * Holds the process-wide request to end the run and its exit code in two atomics. Nothing here
 * stops the process: a caller has to poll quitRequested and leave by itself.
 */
#include "platform/system/application.h"

#include <atomic>
#include <csignal>

#include "platform/log/log.h"

namespace engine {

namespace {

// Written from a signal handler, so lock-free atomic only.
std::atomic<bool> quitFlag{false};
std::atomic<int> failureCode{0};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void RequestQuitFromSignal(int) {
    quitFlag.store(true, std::memory_order_relaxed);
}

}  // namespace

void Application::Quit() {
    // exchange returns the previous value, so repeated calls log once until ResetQuit.
    if (!quitFlag.exchange(true)) Log::Info("Application quit requested");
}

void Application::Fail(int exitCode) {
    int none = 0;
    // The swap succeeds only while the code is still 0, so Fail(3) followed by Fail(5) leaves 3.
    failureCode.compare_exchange_strong(none, exitCode);
    Quit();
}

int Application::exitCode() {
    return failureCode.load();
}

bool Application::quitRequested() {
    return quitFlag.load(std::memory_order_relaxed);
}

void Application::ResetQuit() {
    quitFlag.store(false);
    failureCode.store(0);
}

void Application::InstallQuitSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = RequestQuitFromSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace engine
