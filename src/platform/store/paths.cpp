/*
 * Settles which folders the game saves to and reads its data from, as absolute, normalised paths.
 * ResolveSaveDir tries the argument, then two environment variables through the lookup it is
 * given, and creates the folder; ResolveDataDir takes the argument or the built-in path and
 * requires it to exist. Failures throw StoreError for saves and ContentError for data.
 */
#include "platform/store/paths.h"

#include <cstdlib>
#include <system_error>

#include "platform/store/errors.h"

#ifndef VERDICT_DATA_DIR
#error "VERDICT_DATA_DIR must name the installed data folder"
#endif

namespace engine {
namespace fs = std::filesystem;

std::optional<std::string> SystemEnv(const char* name) {
    const char* value = std::getenv(name);
    // Unset gives nullopt, while set but empty gives an empty string. The copy matters because
    // later environment changes may invalidate getenv's pointer.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

namespace {

// XDG says empty or relative values are to be ignored.
std::optional<fs::path> UsableBase(const std::optional<std::string>& value) {
    if (!value || value->empty()) return std::nullopt;
    fs::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

}  // namespace

fs::path ResolveSaveDir(const std::optional<fs::path>& saveArg, const EnvLookup& env) {
    fs::path dir;
    if (saveArg) {
        if (saveArg->empty()) throw StoreError("The save folder given with --save is empty.");
        dir = *saveArg;
    } else if (auto xdg = UsableBase(env("XDG_DATA_HOME"))) {
        // XDG_DATA_HOME=/x gives /x/verdict; a relative value falls through to HOME.
        dir = *xdg / "verdict";
    } else if (auto home = UsableBase(env("HOME"))) {
        dir = *home / ".local" / "share" / "verdict";
    } else {
        throw StoreError(
            "No save folder could be found: neither XDG_DATA_HOME nor HOME is set. "
            "Start the game with --save DIR.");
    }

    std::error_code ec;
    // Relative paths start at the working directory; /a/b/../c becomes /a/c by text alone, without
    // following links.
    dir = fs::absolute(dir, ec).lexically_normal();
    if (ec) throw StoreError("The save folder " + dir.string() + " cannot be used (" + ec.message() + ").");
    // Missing parents are made too, and an existing folder is no error.
    fs::create_directories(dir, ec);
    if (ec)
        throw StoreError("The save folder " + dir.string() + " cannot be created (" + ec.message() + ").");
    if (!fs::is_directory(dir, ec)) {
        throw StoreError("The save folder " + dir.string() + " exists but is not a folder.");
    }
    return dir;
}

fs::path ResolveDataDir(const std::optional<fs::path>& dataArg) {
    fs::path dir = dataArg ? *dataArg : fs::path(VERDICT_DATA_DIR);
    if (dir.empty()) throw ContentError("The data folder given with --data is empty.");
    std::error_code ec;
    dir = fs::absolute(dir, ec).lexically_normal();
    // Unlike the save folder, this one is never created.
    if (ec || !fs::is_directory(dir, ec)) {
        throw ContentError("The data folder " + dir.string() +
                           " does not exist or is not a folder. Start the game with --data DIR.");
    }
    return dir;
}

}  // namespace engine
