#pragma once

// Where the player's progress and the game's shipped data live on disk.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

inline constexpr const char* kPrefsFileName = "prefs.sqlite3";

// Reads an environment variable; nullopt when it is not set. Injected so tests need not touch the real
// environment.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> SystemEnv(const char* name);

// The save folder: `saveArg` (from --save) if given, else $XDG_DATA_HOME/verdict, else
// ~/.local/share/verdict. Created when missing. Always absolute, so messages show the full path.
// Throws StoreError when no folder can be found or created.
std::filesystem::path ResolveSaveDir(const std::optional<std::filesystem::path>& saveArg,
                                     const EnvLookup& env = SystemEnv);

// The data folder: `dataArg` (from --data) if given, else the installed folder this build was configured
// with. Throws ContentError when it is not an existing folder.
std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& dataArg);

inline std::filesystem::path PrefsFilePath(const std::filesystem::path& saveDir) {
    return saveDir / kPrefsFileName;
}

}  // namespace engine
