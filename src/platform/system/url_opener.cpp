/*
 * Checks a web address, then either just records it or starts a program with it as a child
 * process. Open appends to opened_ only on success, so a refused address or a failed start leaves
 * no record. Started pids stay in children_ until ReapFinished or WaitForLaunched collects them.
 */
#include "platform/system/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/log/log.h"

extern char** environ;

namespace engine {

namespace {

// Only s is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

UrlOpener& UrlOpener::Get() {
    if (current) return *current;
    static UrlOpener headlessDefault{true};
    return headlessDefault;
}

UrlOpener::UrlOpener(bool headless, std::string program)
    : headless_(headless), program_(std::move(program)) {}

UrlOpener::~UrlOpener() {
    ReapFinished();
}

bool UrlOpener::IsOpenableAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;  // no host
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool UrlOpener::Open(std::string_view url) {
    ReapFinished();
    if (!IsOpenableAddress(url)) {
        Log::Warn("Refused to open URL (only http and https addresses are opened): {}", url);
        return false;
    }
    std::string address(url);
    if (headless_) {
        Log::Info("Open URL: {}", address);
        opened_.push_back(std::move(address));
        return true;
    }

    // argv needs writable char pointers, hence the local copy.
    std::string program = program_;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        // posix_spawnp returns the error number itself, so rc is used here and not errno.
        Log::Error("Could not open URL {}: starting {} failed ({})", address, program_, std::strerror(rc));
        return false;
    }
    Log::Info("Open URL: {}", address);
    children_.push_back(pid);
    opened_.push_back(std::move(address));
    return true;
}

void UrlOpener::ReapFinished() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 for a child still running, which stays listed. ECHILD means there is no
        // such child to wait for, so the pid is dropped too.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void UrlOpener::WaitForLaunched() {
    for (pid_t pid : children_) {
        int status = 0;
        // A signal can interrupt the wait, so EINTR tries the same pid again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

}  // namespace engine
