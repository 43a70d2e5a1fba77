// What the game needs from the application around it: a way to stop when the shipped content
// is broken at start-up (the app prints the message and exits non-zero).
#pragma once

#include <functional>
#include <string>

namespace verdict {

struct AppServices {
    // Installed by the app; tests install their own to observe the failure.
    static inline std::function<void(const std::string& message)> onFatalError;
    static void Fail(const std::string& message) {
        if (onFatalError) onFatalError(message);
    }
};

}  // namespace verdict
