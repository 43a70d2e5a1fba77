#pragma once

// The file-system side of the saved progress: what may stand where the save lives, how a new save
// comes into being, and the lock that keeps a second copy of the game away. SQLite sees the file
// only after these checks.

#include <filesystem>
#include <string>

#include "platform/store/errors.h"

namespace engine::save_file {

// For advice the player can paste into a shell.
std::string ShellQuoted(const std::string& text);

// "The saved progress in F cannot be read (reason). ... Move the file aside (mv F F.bad) ..."
StoreError Unreadable(const std::filesystem::path& file, const std::string& reason);
StoreError InUse(const std::filesystem::path& file);
StoreError NotCreatable(const std::filesystem::path& file, const std::string& reason);

// Throws StoreError when something other than a save stands at `file` (a link to nothing, a
// folder, a file too short to be a database), when a journal name beside it is taken by
// something that is not a file, or when its folder is not writable. True when there is no file
// yet, so a new save is to be made.
bool Inspect(const std::filesystem::path& file);

// Makes a new, empty save at `file` with `schema` in WAL mode. It is built under a temporary
// name and linked into place, so an interrupted start never leaves a half-made file that a
// later start would have to refuse. Returns false (and changes nothing) when a file appeared
// at `file` meanwhile. Throws StoreError when it cannot be made.
bool CreateEmpty(const std::filesystem::path& file, const char* schema);

// An exclusive lock on the save held for as long as the object lives. The descriptor stays open
// until destruction: closing any descriptor of a file drops the process's SQLite locks on it.
class FileLock {
public:
    // Throws InUse when another copy holds the lock, Unreadable when the file cannot be opened.
    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace engine::save_file
