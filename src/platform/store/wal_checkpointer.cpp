#include "platform/store/wal_checkpointer.h"

#include <sqlite3.h>

#include <chrono>

#include "platform/store/errors.h"

namespace engine {

namespace {
// While writes keep adding to the journal, passes follow at this pace until one folds it all in.
constexpr auto kRetryPause = std::chrono::milliseconds(5);
}  // namespace

WalCheckpointer::WalCheckpointer(const std::filesystem::path& file) {
    const int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        throw StoreError("The journal of " + file.string() + " cannot be opened for checkpoints (" + reason +
                         ").");
    }
    // This connection only ever checkpoints; it must never fold the journal in on close by itself
    // while the game's own connection is still writing.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Checkpoints sync the journal before copying and the file after.
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    // A connection finds the journal at its first read; until then a checkpoint does nothing.
    if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::string reason = sqlite3_errmsg(db_);
        sqlite3_close_v2(db_);
        throw StoreError("The journal of " + file.string() + " cannot be read for checkpoints (" + reason +
                         ").");
    }
    thread_ = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_close_v2(db_);
}

void WalCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        if (requested_) return;
        requested_ = true;
    }
    wake_.notify_one();
}

std::optional<std::string> WalCheckpointer::TakeError() {
    if (!hasError_.load(std::memory_order_acquire)) return std::nullopt;
    std::lock_guard lock(mutex_);
    hasError_.store(false, std::memory_order_relaxed);
    return std::move(error_);
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    bool behind = false;  // the last pass left frames that writes added meanwhile
    while (true) {
        auto due = [this] { return requested_ || stopping_; };
        if (behind) {
            wake_.wait_for(lock, kRetryPause, due);
        } else {
            wake_.wait(lock, due);
        }
        if (stopping_) return;
        requested_ = false;
        lock.unlock();
        // Passive: copies what no reader needs and takes no lock a writer waits for.
        int logFrames = 0, copiedFrames = 0;
        const int rc =
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
        std::string message = rc == SQLITE_OK || rc == SQLITE_BUSY ? std::string() : sqlite3_errmsg(db_);
        lock.lock();
        behind = rc != SQLITE_OK || copiedFrames < logFrames;
        if (rc == SQLITE_OK && logFrames < 0) message = "the journal is not in use";
        if (!message.empty()) {
            error_ = message;
            hasError_.store(true, std::memory_order_release);
        }
        // Only a whole journal lets the next write start it over from the beginning.
        if (!behind && message.empty()) completed_.fetch_add(1, std::memory_order_relaxed);
    }
}
}  // namespace engine
