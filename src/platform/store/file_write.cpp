/*
 * Replaces a file's whole content through a temporary one in the same folder. ReplaceFile checks
 * the target, lets WriteAll fill the temporary, then syncs, closes and renames, in that order, so
 * that the new name never points at bytes still unsynced. The first errno is kept in one variable,
 * and a single exit removes the temporary and reports it.
 */
#include "platform/store/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// write may take fewer bytes than offered: after 4096 of 10000, the span keeps 5904. EINTR retries
// the same span.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(std::size_t(n));
    }
    return true;
}

}  // namespace

bool ReplaceFile(const fs::path& file, std::span<const std::uint8_t> bytes, std::string& error) {
    std::error_code ec;
    const fs::file_status there = fs::symlink_status(file, ec);
    if (fs::exists(there) && !fs::is_regular_file(there) && !fs::is_symlink(there)) {
        error = "cannot write " + file.string() + ": it is not a plain file";
        return false;
    }
    // A bare name has no parent, so "." stands in; rename cannot cross file systems.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::string temporary = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = "cannot write " + file.string() + ": no file can be made in " + folder.string() + " (" +
                ErrnoText(errno) + ")";
        return false;
    }
    // mkstemp makes the file private; a picture is for anyone to look at, as the umask allows.
    const mode_t mask = umask(0);
    umask(mask);
    // With a mask of 022 this gives 0644.
    fchmod(fd, 0666 & ~mask);

    int failure = 0;
    if (!WriteAll(fd, bytes) || fdatasync(fd) != 0) failure = errno;
    if (close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && rename(temporary.c_str(), file.c_str()) != 0) failure = errno;
    if (failure != 0) {
        unlink(temporary.c_str());
        error = "cannot write " + file.string() + ": " + ErrnoText(failure);
        return false;
    }
    return true;
}

}  // namespace engine
