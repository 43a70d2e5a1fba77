#pragma once

// Persistent key-value store for player progress and settings: one int, float or string per key.
//
// Reads come from an in-memory mirror loaded at open (this store is the file's only writer, which a
// lock on the file enforces). Every write is committed to the SQLite journal before the call returns,
// so a killed process keeps every value it wrote; a helper thread folds the journal into the file, so
// a write never waits for that. Main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;
namespace save_file {
class FileLock;
}

static_assert(sizeof(int) == 4, "prefs hold 32-bit integers");
using PrefValue = std::variant<int, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

class PrefStore {
public:
    // Opens the store at `file`; when nothing is there, the file is made at the first write (until then
    // every key is missing), after the same checks a new save gets now. An existing file is never deleted,
    // recreated or repaired: when it cannot be opened, is not a database, is damaged or has another
    // layout, or when its folder is not writable, this throws StoreError with a message that names
    // the file (or what is in the way) and says what to do.
    explicit PrefStore(std::filesystem::path file);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A key that is missing or holds another type reads as `def`.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    bool HasKey(std::string_view key) const;

    // Replaces whatever the key held, whatever its type. Throws StoreError when the write fails; the
    // stored and the mirrored value are then both unchanged.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);  // no-op when missing

    std::vector<PrefEntry> Entries() const;  // in key order
    const std::filesystem::path& File() const { return file_; }
    // Times the helper has folded the whole journal into the file so far.
    int checkpoints() const;

private:
    void OpenExisting();
    void EnsureCreated();
    void Open();
    void CheckIntegrity();
    void EnsureSchema();
    void LoadMirror();
    void PrepareWrites();
    void StartCheckpoints();
    void Write(std::string_view key, PrefValue value);
    void ReportCheckpointError();
    void Close() noexcept;

    std::filesystem::path file_;
    bool pending_ = false;  // no file yet
    std::unique_ptr<save_file::FileLock> lock_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;  // cached: key, kind, value
    sqlite3_stmt* delete_ = nullptr;  // cached: key
    std::map<std::string, PrefValue, std::less<>> mirror_;
};

}  // namespace engine
