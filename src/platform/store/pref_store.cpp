#include "platform/store/pref_store.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>

#include "platform/store/errors.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Stored next to each value so a float that SQLite keeps as NULL (NaN) still reads back as a float.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

constexpr const char* kCreateSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr int kBusyTimeoutMs = 250;  // lets a copy of the game that is just quitting let go of the file

std::string ShellQuoted(const std::string& text) {
    bool plain = !text.empty();
    for (char c : text) {
        bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    std::string_view("/._-+,:@%").find(c) != std::string_view::npos;
        plain = plain && safe;
    }
    if (plain) return text;
    std::string quoted = "'";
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
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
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
    const fs::path wal = file_.string() + "-wal";
    const bool hadWal = fs::exists(wal, ec);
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
        // Opening a WAL-mode file creates an empty journal beside it; leave the folder as it was found.
        if (!hadWal && fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) == 0) fs::remove(wal, ec);
        throw;
    }
}

PrefStore::~PrefStore() {
    Close();
}

void PrefStore::Close() noexcept {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    upsert_ = delete_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefStore::Open() {
    std::error_code ec;
    const bool exists = fs::exists(file_, ec);
    if (ec) throw Unreadable(file_, ec.message());
    if (exists && !fs::is_regular_file(file_, ec)) throw Unreadable(file_, "it is not a regular file");

    // Never create over something that is there: a file that vanished meanwhile is an error, not a reset.
    const int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (!exists) {
            throw StoreError("The saved progress cannot be created at " + file_.string() + " (" + reason +
                             ").");
        }
        throw Unreadable(file_, reason);
    }
    // SQLite quietly falls back to read-only; better to say so now than fail at the first save.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        throw StoreError("The saved progress in " + file_.string() +
                         " cannot be written (the file is read-only). Your progress has not been changed. "
                         "Make it writable (chmod u+w " +
                         ShellQuoted(file_.string()) + ") and start again.");
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Exclusive locking keeps a second copy of the game out, which is what makes the in-memory mirror
    // the truth. It also lets WAL run without a shared-memory file.
    sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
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

    auto it = mirror_.find(key);
    if (it != mirror_.end()) {
        it->second = std::move(value);
    } else {
        mirror_.emplace(std::string(key), std::move(value));
    }
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = mirror_.find(key);
    if (it == mirror_.end()) return;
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

std::vector<PrefEntry> PrefStore::Entries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(mirror_.size());
    for (const auto& [key, value] : mirror_) entries.push_back({key, value});
    return entries;
}

}  // namespace engine
