#pragma once

// Folds the save's write-ahead journal back into the file on a thread of its own, with its own
// connection, so no write of the game ever waits for it. Commits stay durable without it: a
// committed write is in the journal, which SQLite reads back after a kill.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class WalCheckpointer {
public:
    // Opens the second connection and starts the thread; throws StoreError when it cannot.
    explicit WalCheckpointer(const std::filesystem::path& file);
    ~WalCheckpointer();  // finishes a running checkpoint, then stops
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for a checkpoint soon. Never blocks on one that is running.
    void Request();
    // The latest failure not yet taken (the journal then keeps growing; nothing is lost).
    std::optional<std::string> TakeError();
    // Checkpoints so far that folded the whole journal in.
    int completed() const { return completed_.load(std::memory_order_relaxed); }

private:
    void Run();

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    std::string error_;
    std::atomic<bool> hasError_{false};
    std::atomic<int> completed_{0};
    std::thread thread_;
};

}  // namespace engine
