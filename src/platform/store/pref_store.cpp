#include "platform/store/pref_store.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>

#include "platform/log/log.h"
#include "platform/store/errors.h"
#include "platform/store/save_file.h"
#include "platform/store/wal_checkpointer.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Stored next to each value so a float that SQLite keeps as NULL (NaN) still reads back as a float.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

constexpr const char* kCreateSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr int kBusyTimeoutMs = 250;  // lets a copy of the game that is just quitting let go of the file

using save_file::InUse;
using save_file::Unreadable;

// Commits in the journal before it is folded into the file; about 1 MB at the default page size.
constexpr int kCheckpointFrames = 256;

// Single-line text for messages; SQLite's check reports span lines.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

bool IsBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Finalizes on scope exit so every early throw below leaves no statement open.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int prepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

}  // namespace

PrefStore::PrefStore(fs::path file) : file_(std::move(file)) {
    std::error_code ec;
    file_ = fs::absolute(file_, ec).lexically_normal();
    // Nothing is created over what is there. A run that stops before saving anything (broken content
    // at start-up) leaves no save behind, so the file is made at the first write.
    pending_ = save_file::Inspect(file_);
    if (!pending_) OpenExisting();
}

void PrefStore::EnsureCreated() {
    if (!pending_) return;
    // A new save appears whole or not at all; one that appeared meanwhile is opened like any other.
    if (!save_file::CreateEmpty(file_, kCreateSchema)) save_file::Inspect(file_);
    OpenExisting();
    pending_ = false;
}

void PrefStore::OpenExisting() {
    std::error_code ec;
    lock_ = std::make_unique<save_file::FileLock>(file_);
    const fs::path wal = file_.string() + "-wal";
    const fs::path shm = file_.string() + "-shm";
    const bool hadWal = fs::exists(wal, ec);
    const bool hadShm = fs::exists(shm, ec);
    try {
        Open();
        CheckIntegrity();
        EnsureSchema();
        LoadMirror();
        PrepareWrites();
    } catch (...) {
        // A refused file must stay exactly as it was, so no checkpoint may run on the way out.
        if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Close();
        // Opening a WAL-mode file creates a journal and its index beside it; leave the folder as found.
        if (!hadWal && fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) == 0) fs::remove(wal, ec);
        if (!hadShm && fs::is_regular_file(shm, ec)) fs::remove(shm, ec);
        throw;
    }
    StartCheckpoints();
}

PrefStore::~PrefStore() {
    Close();
}

void PrefStore::Close() noexcept {
    if (checkpointer_) {
        checkpointer_.reset();
        // Closing the last connection folds in what is left; that checkpoint must sync like the helper's.
        sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    upsert_ = delete_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    lock_.reset();
}

void PrefStore::Open() {
    // The file exists by now: one that vanished meanwhile is an error, not a reason to start over.
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) throw Unreadable(file_, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    // SQLite quietly falls back to read-only; better to say so now than fail at the first save.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        throw StoreError("The saved progress in " + file_.string() +
                         " cannot be written (the file is read-only). Your progress has not been changed. "
                         "Make it writable (chmod u+w " +
                         save_file::ShellQuoted(file_.string()) + ") and start again.");
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

// The journal is folded in by a helper with its own connection, never by a write of the game.
// Without the helper SQLite's own checkpoints on commit stay on: slower writes, same safety.
void PrefStore::StartCheckpoints() {
    try {
        checkpointer_ = std::make_unique<WalCheckpointer>(file_);
    } catch (const StoreError& e) {
        Log::Warn("{} Checkpoints run on saving instead.", e.what());
        return;
    }
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int frames) {
            if (frames >= kCheckpointFrames) static_cast<PrefStore*>(self)->checkpointer_->Request();
            return SQLITE_OK;
        },
        this);
    // In WAL mode this connection's only syncs would be checkpoints (the helper's now, which sync on
    // their own connection) and the journal header each time the journal starts over, an fsync on the
    // write path. The header needs no sync here: the file only ever receives frames after the helper
    // synced the journal, header included. Commits were never synced, so a kill loses nothing as before.
    sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
}

void PrefStore::CheckIntegrity() {
    Statement check(db_, "PRAGMA quick_check");
    int rc = check.prepareResult();
    if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
    if (IsBusy(rc)) throw InUse(file_);
    if (rc != SQLITE_ROW) throw Unreadable(file_, sqlite3_errmsg(db_));
    const std::string verdict = check.Text(0);
    if (verdict != "ok") throw Unreadable(file_, "the file is damaged: " + OneLine(verdict));
}

void PrefStore::EnsureSchema() {
    Statement tables(db_, "SELECT type, name, sql FROM sqlite_schema");
    if (IsBusy(tables.prepareResult())) throw InUse(file_);
    if (tables.prepareResult() != SQLITE_OK) throw Unreadable(file_, sqlite3_errmsg(db_));
    int count = 0;
    bool matches = false;
    int rc;
    while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW) {
        ++count;
        matches = tables.Text(0) == "table" && tables.Text(1) == "prefs" && tables.Text(2) == kCreateSchema;
    }
    if (IsBusy(rc)) throw InUse(file_);
    if (rc != SQLITE_DONE) throw Unreadable(file_, sqlite3_errmsg(db_));
    if (count > 1 || (count == 1 && !matches)) {
        throw Unreadable(file_, "it holds tables this game does not know");
    }

    // The one on-disk change made to an existing file; it is a no-op once the file is in WAL mode.
    Statement journal(db_, "PRAGMA journal_mode=WAL");
    rc = journal.prepareResult();
    if (rc == SQLITE_OK) rc = sqlite3_step(journal.get());
    if (IsBusy(rc)) throw InUse(file_);
    if (rc != SQLITE_ROW || journal.Text(0) != "wal") {
        throw Unreadable(file_, "write-ahead journal unavailable: " + std::string(sqlite3_errmsg(db_)));
    }

    // WAL + NORMAL commits without an fsync each time: a killed process loses nothing and the file can
    // never be corrupted; only a power cut or OS crash may drop the last few commits. FULL would cost an
    // fsync per write, far over the write budget, for a risk a phone-style save can accept.
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);

    if (count == 0) {
        char* error = nullptr;
        if (sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string reason = error ? error : "unknown error";
            sqlite3_free(error);
            throw StoreError("The saved progress cannot be created at " + file_.string() + " (" + reason +
                             ").");
        }
    }
}

void PrefStore::LoadMirror() {
    Statement rows(db_, "SELECT key, kind, value FROM prefs");
    if (IsBusy(rows.prepareResult())) throw InUse(file_);
    if (rows.prepareResult() != SQLITE_OK) throw Unreadable(file_, sqlite3_errmsg(db_));
    sqlite3_stmt* s = rows.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::string key = rows.Text(0);
        const int kind = sqlite3_column_int(s, 1);
        const int type = sqlite3_column_type(s, 2);
        if (kind == kKindInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(s, 2);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                throw Unreadable(file_, "key \"" + key + "\" holds an integer out of range");
            }
            mirror_.emplace(std::move(key), static_cast<int>(value));
        } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            mirror_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(s, 2)));
        } else if (kind == kKindFloat && type == SQLITE_NULL) {
            mirror_.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());  // SQLite's NaN
        } else if (kind == kKindString && type == SQLITE_TEXT) {
            mirror_.emplace(std::move(key), rows.Text(2));
        } else {
            throw Unreadable(file_, "key \"" + key + "\" holds a value of an unknown kind");
        }
    }
    if (IsBusy(rc)) throw InUse(file_);
    if (rc != SQLITE_DONE) throw Unreadable(file_, sqlite3_errmsg(db_));
}

void PrefStore::PrepareWrites() {
    const char* upsert =
        "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    const char* remove = "DELETE FROM prefs WHERE key = ?1";
    if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, remove, -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr) != SQLITE_OK) {
        throw Unreadable(file_, sqlite3_errmsg(db_));
    }
}

int PrefStore::GetInt(std::string_view key, int def) const {
    auto it = mirror_.find(key);
    if (it == mirror_.end()) return def;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    auto it = mirror_.find(key);
    if (it == mirror_.end()) return def;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
    auto it = mirror_.find(key);
    if (it == mirror_.end()) return std::string(def);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(def);
}

bool PrefStore::HasKey(std::string_view key) const {
    return mirror_.find(key) != mirror_.end();
}

void PrefStore::SetInt(std::string_view key, int value) {
    Write(key, value);
}
void PrefStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}
void PrefStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

void PrefStore::Write(std::string_view key, PrefValue value) {
    EnsureCreated();
    sqlite3_stmt* s = upsert_;
    sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(s, 2, kKindInt);
        sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(s, 2, kKindFloat);
        sqlite3_bind_double(s, 3, *f);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(s, 2, kKindString);
        sqlite3_bind_text64(s, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    // Autocommit: SQLITE_DONE means the transaction is in the WAL.
    const int rc = sqlite3_step(s);
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) {
        throw StoreError("The progress could not be saved to " + file_.string() + " (key \"" +
                         std::string(key) + "\": " + error + ").");
    }

    ReportCheckpointError();
    auto it = mirror_.find(key);
    if (it != mirror_.end()) {
        it->second = std::move(value);
    } else {
        mirror_.emplace(std::string(key), std::move(value));
    }
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = mirror_.find(key);
    if (it == mirror_.end()) return;  // a store still to be made holds no key
    sqlite3_bind_text64(delete_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    const int rc = sqlite3_step(delete_);
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(delete_);
    sqlite3_clear_bindings(delete_);
    if (rc != SQLITE_DONE) {
        throw StoreError("The progress could not be saved to " + file_.string() + " (deleting key \"" +
                         std::string(key) + "\": " + error + ").");
    }
    mirror_.erase(it);
}

void PrefStore::ReportCheckpointError() {
    if (!checkpointer_) return;
    if (auto error = checkpointer_->TakeError()) {
        Log::Warn("The journal of {} could not be folded into it ({}); it is kept and read back.",
                  file_.string(), *error);
    }
}

int PrefStore::checkpoints() const {
    return checkpointer_ ? checkpointer_->completed() : 0;
}

std::vector<PrefEntry> PrefStore::Entries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(mirror_.size());
    for (const auto& [key, value] : mirror_) entries.push_back({key, value});
    return entries;
}

}  // namespace engine
