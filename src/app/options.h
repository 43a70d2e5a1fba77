// The command line of the verdict executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/system/system_info.h"

namespace verdict {

// Exit codes of the executable.
enum ExitCode : int {
    kExitOk = 0,
    kExitUsage = 1,         // bad command line
    kExitSaveUnusable = 2,  // the saved progress cannot be opened (the message says how to fix it)
    kExitContent = 3,       // the data folder is missing or broken
    kExitNoWindow = 4,      // no window can be opened (no display; --offscreen runs without one)
};

struct AppOptions {
    bool headless = false;                         // no window: fixed 1/60 s frames, as fast as they run
    bool driver = false;                           // the automation protocol on stdin / stdout owns the loop
    bool offscreen = false;                        // render without showing a window (for screenshots)
    bool fullscreen = false;                       // for the window
    bool verbose = false;                          // log lines also go to stderr
    bool developer = false;                        // the developer menu's button shows in every scene
    std::optional<std::filesystem::path> dataDir;  // --data; default: the installed data
    std::optional<std::filesystem::path> saveDir;  // --save; default: the player's data folder
    std::optional<uint64_t> seed;                  // --seed; default: a fresh seed per run
    std::optional<engine::LocaleInfo> language;    // --lang; default: the system locale
    std::optional<int64_t> frames;                 // --frames: headless run of N frames, then exit
    std::map<std::string, bool> groups;            // --group Name=0|1, read by the game
    // --check-data [DIR] / --list-texts [DIR]: check the data folder (or list its texts) instead
    // of playing; an empty path means the installed data.
    std::optional<std::filesystem::path> checkData, listTexts;
};

struct CommandLine {
    std::optional<AppOptions> options;  // none: exit with exitCode after printing `message`
    int exitCode = kExitOk;
    std::string message;  // help text (exit 0) or the error (stdout resp. stderr)
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// A seed in decimal digits, 0 to 2^64 - 1. nullopt for anything else (a sign, a value out of range).
std::optional<uint64_t> ParseSeed(std::string_view text);

// "Name=0" / "Name=1". nullopt for anything else.
std::optional<std::pair<std::string, bool>> ParseGroupSetting(std::string_view text);

}  // namespace verdict
