/*
 * Vets the path of a save, builds a new save, locks it and words the errors about it. Inspect
 * changes nothing on disk and tells the caller whether a save has to be made. CreateEmpty builds a
 * database under a hidden temporary name, then moves it into place without replacing anything;
 * when it returns false, PrefStore runs Inspect again on the file that appeared. FileLock needs an
 * existing file, so it is taken after those two and before SQLite opens the save.
 */
#include "platform/store/save_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

namespace engine::save_file {
namespace fs = std::filesystem;

namespace {

// A database is at least one page, and the smallest page SQLite writes is 512 bytes. Anything
// shorter would be taken by SQLite for an empty database and silently overwritten.
constexpr std::uintmax_t kSmallestDatabase = 512;

// SQLite keeps these beside the save; each must be a plain file when present.
constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

std::string KindOf(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::symlink:
            return "a link";
        case fs::file_type::fifo:
            return "a pipe";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        default:
            return "not a plain file";
    }
}

StoreError FolderNotWritable(const fs::path& file) {
    const std::string folder = file.parent_path().string();
    return StoreError(
        "The saved progress in " + file.string() + " cannot be written: the folder " + folder +
        " is not writable. Your progress has not been changed. Make the folder writable (chmod u+w " +
        ShellQuoted(folder) + ") and start again.");
}

// The ".bad" suffix is added before quoting, so the new name stays one shell argument even when
// the path holds spaces.
StoreError InTheWay(const fs::path& file, const fs::path& other, fs::file_type type) {
    const std::string path = other.string();
    return StoreError("The saved progress in " + file.string() + " cannot be opened: " + path +
                      " is in the way (" + KindOf(type) +
                      " where the game keeps the save's journal). Your progress has not been changed. "
                      "Move it aside (mv " +
                      ShellQuoted(path) + " " + ShellQuoted(path + ".bad") + ") and start again.");
}

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Best effort: errors are dropped, since a name that is already gone is fine and the caller has
// its own result to report.
void RemoveWithCompanions(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (std::string_view suffix : kCompanions) fs::remove(file.string() + std::string(suffix), ec);
}

// Moves `from` to `to` unless something is at `to`; false (from left in place) when it is taken.
bool MoveIntoPlace(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    // These two codes mean the call or its flag is not supported here; any other error is real and
    // reaches the player through CreateEmpty's catch.
    if (errno != EINVAL && errno != ENOSYS) throw std::system_error(errno, std::generic_category());
    // A file system without the no-replace rename: a hard link refuses to replace as well.
    if (link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) return false;
        throw std::system_error(errno, std::generic_category());
    }
    // After the link both names lead to the same file, so dropping the temporary one leaves the
    // save whole.
    unlink(from.c_str());
    return true;
}

// The move changes a folder entry, which can be lost in a power cut until the folder itself is
// synced. Failure is ignored because the save is already in place and usable.
void SyncFolder(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

void BuildEmptyDatabase(const fs::path& file, const char* schema) {
    sqlite3* db = nullptr;
    // No create flag is needed: mkstemp has made the file, and SQLite takes a zero-length file for
    // a new, empty database.
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The reason is taken by value, so SQLite's message is copied before closing the connection
    // frees it.
    auto fail = [&](std::string reason) {
        sqlite3_close_v2(db);
        throw std::runtime_error(std::move(reason));
    };
    if (rc != SQLITE_OK) fail(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    // WAL mode is recorded in the database file, so it survives the move and later connections
    // start in it.
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail(sqlite3_errmsg(db));
    }
    // Closing folds the journal into the file and removes it: what is moved into place is whole.
    if (sqlite3_close(db) != SQLITE_OK) fail(sqlite3_errmsg(db));
}

}  // namespace

std::string ShellQuoted(const std::string& text) {
    // Empty text counts as not plain and comes out as '', which the shell still sees as an
    // argument.
    bool plain = !text.empty();
    for (char c : text) {
        bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    std::string_view("/._-+,:@%").find(c) != std::string_view::npos;
        plain = plain && safe;
    }
    if (plain) return text;
    std::string quoted = "'";
    // A single quote cannot be escaped inside single quotes, so each one closes the string, adds
    // an escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : text) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

StoreError Unreadable(const fs::path& file, const std::string& reason) {
    const std::string path = file.string();
    return StoreError("The saved progress in " + path + " cannot be read (" + reason +
                      "). Your progress has not been changed. Move the file aside (mv " + ShellQuoted(path) +
                      " " + ShellQuoted(path + ".bad") + ") and start again to begin a new game.");
}

StoreError InUse(const fs::path& file) {
    return StoreError("The saved progress in " + file.string() +
                      " is in use by another running copy of the game. Close it and start again.");
}

StoreError NotCreatable(const fs::path& file, const std::string& reason) {
    return StoreError("The saved progress cannot be created at " + file.string() + " (" + reason + ").");
}

bool Inspect(const fs::path& file) {
    std::error_code ec;
    // The link itself is looked at, not its target; otherwise a dangling link would pass for a
    // missing save.
    const fs::file_status link = fs::symlink_status(file, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) throw Unreadable(file, ec.message());
    const bool missing = !fs::exists(link);

    for (std::string_view suffix : kCompanions) {
        const fs::path companion = file.string() + std::string(suffix);
        const fs::file_status status = fs::symlink_status(companion, ec);
        // Checked even when the save is missing, because a new save will need these names too. A
        // link is refused here, whatever it points to.
        if (fs::exists(status) && !fs::is_regular_file(status))
            throw InTheWay(file, companion, status.type());
    }

    const fs::path folder = file.parent_path();
    // Write and search permission on the folder are both needed to create the temporary file and
    // SQLite's journals, so a writable save alone is not enough.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        // Kept at once, since building the message strings below may overwrite errno.
        const int error = errno;
        if (error == ENOENT) throw NotCreatable(file, "the folder " + folder.string() + " does not exist");
        if (missing) {
            throw NotCreatable(file,
                               "the folder " + folder.string() + " is not writable: " + ErrnoText(error));
        }
        throw FolderNotWritable(file);
    }
    if (missing) return true;

    if (fs::is_symlink(link)) {
        const fs::file_status target = fs::status(file, ec);
        if (!fs::exists(target)) {
            const fs::path to = fs::read_symlink(file, ec);
            throw Unreadable(file, "it is a link to " + to.string() + ", which does not exist");
        }
    }
    // This status follows links, so a link to an existing regular file is accepted as a save.
    if (!fs::is_regular_file(fs::status(file, ec))) throw Unreadable(file, "it is not a regular file");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) throw Unreadable(file, ec.message());
    // A file of 0 or 511 bytes is refused here; one of 512 goes on to SQLite's own checks.
    if (size < kSmallestDatabase) throw Unreadable(file, "file is not a database");
    return false;
}

bool CreateEmpty(const fs::path& file, const char* schema) {
    // The temporary file sits in the save's own folder because neither a rename nor a hard link
    // can cross file systems. For prefs.sqlite3 the pattern is .prefs.sqlite3.new-XXXXXX, and
    // mkstemp writes the real ending into it.
    std::string pattern = (file.parent_path() / ("." + file.filename().string() + ".new-XXXXXX")).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw NotCreatable(file, ErrnoText(errno));
    // As SQLite makes its files: readable by all, as the umask allows (mkstemp makes them private).
    const mode_t mask = umask(0);
    // The mask can only be read by setting it, so the process's own value is put back immediately.
    umask(mask);
    // A mask of 022 gives 0644, and 077 gives 0600.
    fchmod(fd, 0644 & ~mask);
    close(fd);
    const fs::path temporary = pattern;
    try {
        BuildEmptyDatabase(temporary, schema);
        const bool placed = MoveIntoPlace(temporary, file);
        if (!placed) RemoveWithCompanions(temporary);
        SyncFolder(file.parent_path());
        return placed;
    } catch (const std::exception& e) {
        // A build that failed halfway may have left journals beside the temporary file, so they go
        // with it.
        RemoveWithCompanions(temporary);
        throw NotCreatable(file, e.what());
    }
}

FileLock::FileLock(const fs::path& file) {
    // Close-on-exec matters: the lock belongs to the open file description, so a child program
    // that inherited it would keep the save locked after the game quits.
    fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw Unreadable(file, ErrnoText(errno));
    // Fails at once instead of waiting, so a second copy of the game can tell the player why it
    // stops.
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // The destructor does not run when a constructor throws, so the descriptor is closed here.
        close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK) throw InUse(file);
        throw Unreadable(file, "it cannot be locked: " + ErrnoText(error));
    }
}

FileLock::~FileLock() {
    // Closing releases the lock. PrefStore closes its database connection first, so the save stays
    // guarded through SQLite's final checkpoint.
    if (fd_ >= 0) close(fd_);
}

}  // namespace engine::save_file
