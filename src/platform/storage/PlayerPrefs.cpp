#include "platform/storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <climits>
#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <variant>

#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SaveStatus.h"

namespace qm {
namespace {

using Value = std::variant<int32_t, float, std::string>;
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

struct Store {
    std::map<std::string, Value, std::less<>> values;
    // Keys whose value in memory has not reached the disk yet (a refused write); written
    // with the next write that succeeds.
    std::set<std::string, std::less<>> unsaved;
    bool clearUnsaved = false;  // a DeleteAll not on disk yet
    bool saveFailing = false;   // the refusal is logged once, until a write works again
    int batchDepth = 0;         // open Batches: their writes wait for the outermost to end
    int killCountdown = 0;      // the test seam: commits until the process dies
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    std::string path;
    bool opened = false;
};

Store& S() {
    static Store s;
    return s;
}

void CloseDb() {
    Store& s = S();
    if (s.put) sqlite3_finalize(s.put);
    if (s.del) sqlite3_finalize(s.del);
    if (s.db) sqlite3_close(s.db);
    s.put = s.del = nullptr;
    s.db = nullptr;
    s.unsaved.clear();
    s.clearUnsaved = false;
    s.saveFailing = false;
}

enum class Access { ReadWrite, ReadOnly, Immutable };
enum class OpenResult { Ok, Damaged, Locked, Failed };

// Why a write did not reach the disk, in the player's terms.
SaveFailure FailureOf(sqlite3* db, int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return SaveFailure::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return SaveFailure::NotWritable;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return SaveFailure::Locked;
        default:
            break;
    }
    if (const int error = db ? sqlite3_system_errno(db) : 0) return SaveStatus::FailureOfErrno(error);
    return (rc & 0xff) == SQLITE_CANTOPEN ? SaveFailure::NotWritable : SaveFailure::DiskError;
}

struct OpenError {
    std::string why;
    SaveFailure failure = SaveFailure::DiskError;
};

OpenResult Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return OpenResult::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenResult::Locked;
        default:
            return OpenResult::Failed;
    }
}

// "file:" name that opens the file as it is, with no locks and no -shm index.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?mode=ro&immutable=1";
}

// Another program's table of the same name would fail every read and write of ours.
bool HasOurColumns(sqlite3* db) {
    static constexpr std::array<std::string_view, 5> kColumns{"key", "kind", "ival", "fval", "sval"};
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs')", -1, &q, nullptr) != SQLITE_OK)
        return false;
    size_t n = 0;
    bool same = true;
    while (same && sqlite3_step(q) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(q, 0);
        same = n < kColumns.size() && name && kColumns[n] == reinterpret_cast<const char*>(name);
        ++n;
    }
    sqlite3_finalize(q);
    return same && n == kColumns.size();
}

constexpr int kLoggedWideIntegers = 5;  // then one line for the rest

// An integer beyond 32 bits is no value this game wrote; cut, it would read as another.
void RefuseWideInteger(const std::string& path, const std::string& key, sqlite3_int64 value, int& refused) {
    if (++refused <= kLoggedWideIntegers)
        Log::Error("preference store '" + path + "': \"" + key + "\" holds " + std::to_string(value) +
                   ", beyond a 32-bit integer; read as absent");
}

int LoadValues(sqlite3* db, const std::string& path, std::map<std::string, Value, std::less<>>& out) {
    int refused = 0;
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &q, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(q);
        if (rc != SQLITE_ROW) break;
        const unsigned char* k = sqlite3_column_text(q, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(q, 0)));
        switch (sqlite3_column_int(q, 1)) {
            case kInt: {
                const sqlite3_int64 v = sqlite3_column_int64(q, 2);
                if (v < INT32_MIN || v > INT32_MAX)
                    RefuseWideInteger(path, key, v, refused);
                else
                    out[key] = static_cast<int32_t>(v);
                break;
            }
            case kFloat:
                out[key] = static_cast<float>(sqlite3_column_double(q, 3));
                break;
            default: {
                // Strings are stored as blobs; older files hold text. Both read by length,
                // so a NUL inside survives.
                const void* b = sqlite3_column_blob(q, 4);
                const int n = sqlite3_column_bytes(q, 4);
                out[key] =
                    b ? std::string(static_cast<const char*>(b), static_cast<size_t>(n)) : std::string();
            }
        }
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(q);
    if (refused > kLoggedWideIntegers)
        Log::Error("preference store '" + path + "': " + std::to_string(refused) +
                   " integers beyond 32 bits in all, each read as absent");
    return rc;
}

OpenResult TryOpen(const std::string& path, Access access, OpenError& error) {
    Store& s = S();
    s.values.clear();
    int flags = SQLITE_OPEN_FULLMUTEX;
    std::string name = path;
    if (access == Access::ReadWrite) {
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    } else {
        flags |= SQLITE_OPEN_READONLY;
        if (access == Access::Immutable) {
            flags |= SQLITE_OPEN_URI;
            name = ImmutableUri(path);
        }
    }
    int rc = sqlite3_open_v2(name.c_str(), &s.db, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(s.db, 2000);
        if (access == Access::ReadWrite) {
            // FULL sync: a write is on disk when the call returns, even if the process dies
            // next. The write transaction proves up front that the file, its -wal and its -shm
            // can all be written.
            const char* setup =
                "PRAGMA journal_mode=WAL;"
                "PRAGMA synchronous=FULL;"
                "BEGIN IMMEDIATE;"
                "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                "ival INTEGER, fval REAL, sval TEXT);"
                "COMMIT;";
            rc = sqlite3_exec(s.db, setup, nullptr, nullptr, nullptr);
            // SQLite quietly opens a file it may not write read-only.
            if (rc == SQLITE_OK && sqlite3_db_readonly(s.db, "main") == 1) rc = SQLITE_READONLY;
        }
        if (rc == SQLITE_OK && !HasOurColumns(s.db)) {
            error.why = "its prefs table is another program's: other columns";
            CloseDb();
            return OpenResult::Damaged;
        }
        if (rc == SQLITE_OK) rc = LoadValues(s.db, path, s.values);
        if (rc == SQLITE_OK && access == Access::ReadWrite) {
            rc = sqlite3_prepare_v2(
                s.db,
                "INSERT INTO prefs(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) "
                "ON CONFLICT(key) DO UPDATE SET kind=?2, ival=?3, fval=?4, sval=?5",
                -1, &s.put, nullptr);
            if (rc == SQLITE_OK)
                rc = sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key=?1", -1, &s.del, nullptr);
        }
    }
    if (rc != SQLITE_OK) {
        error.why = s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc);
        error.failure = FailureOf(s.db, rc);
        CloseDb();
        s.values.clear();
        return Classify(rc);
    }
    if (access != Access::ReadWrite) CloseDb();  // values stay in memory
    return OpenResult::Ok;
}

// Why the store at `path` is too large to read; empty when it is not.
std::string Oversized(const std::string& path) {
    std::error_code ec;
    for (const auto& [suffix, cap] : {std::pair<const char*, std::uintmax_t>{"", PlayerPrefs::kMaxStoreBytes},
                                      {"-wal", PlayerPrefs::kMaxJournalBytes}}) {
        const std::uintmax_t bytes = std::filesystem::file_size(path + suffix, ec);
        if (!ec && bytes > cap)
            return (*suffix ? "its journal is " : "") + std::to_string(bytes) + " bytes long, over the " +
                   std::to_string(cap >> 20) + " MB a preference store may take";
    }
    return {};
}

// Reads the values of a store that cannot be written; false when nothing can be read.
bool ReadSaved(const std::string& path) {
    if (std::string big = Oversized(path); !big.empty()) {
        Log::Error("preference store '" + path + "' is not read: " + big);
        return false;
    }
    OpenError why;
    if (TryOpen(path, Access::ReadOnly, why) == OpenResult::Ok) return true;
    // In a folder we may not write, SQLite cannot make the -shm index and refuses even to
    // read; read the file as it is then, unless a -wal holds saves that would be missed.
    std::error_code ec;
    const auto walSize = std::filesystem::file_size(path + "-wal", ec);
    if (!ec && walSize > 0) return false;
    return TryOpen(path, Access::Immutable, why) == OpenResult::Ok;
}

bool Exec(const char* sql) {
    return sqlite3_exec(S().db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Step(sqlite3_stmt* st) {
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return ok;
}

bool Put(std::string_view key, const Value& v) {
    sqlite3_stmt* st = S().put;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, static_cast<int>(v.index()));
    if (auto* i = std::get_if<int32_t>(&v)) sqlite3_bind_int(st, 3, *i);
    if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(st, 4, *f);
    if (auto* t = std::get_if<std::string>(&v))
        sqlite3_bind_blob(st, 5, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    return Step(st);
}

bool Remove(std::string_view key) {
    sqlite3_stmt* st = S().del;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return Step(st);
}

// Writes every unsaved change in one transaction; on failure they stay unsaved.
void SaveUnsaved() {
    Store& s = S();
    if (!s.db || s.batchDepth > 0 || (s.unsaved.empty() && !s.clearUnsaved)) return;
    bool ok = Exec("BEGIN IMMEDIATE");
    if (ok && s.clearUnsaved) ok = Exec("DELETE FROM prefs");
    for (auto key = s.unsaved.begin(); ok && key != s.unsaved.end(); ++key) {
        auto it = s.values.find(*key);
        ok = it != s.values.end() ? Put(*key, it->second) : Remove(*key);
    }
    if (ok && s.killCountdown > 0 && --s.killCountdown == 0) ::raise(SIGKILL);
    if (ok) ok = Exec("COMMIT");
    if (!ok) {
        const std::string why = sqlite3_errmsg(s.db);
        const SaveFailure failure = FailureOf(s.db, sqlite3_extended_errcode(s.db));
        if (!sqlite3_get_autocommit(s.db)) Exec("ROLLBACK");
        if (!s.saveFailing)
            Log::Error("preferences not saved (" + why +
                       "); kept for this run and saved with the next write that succeeds");
        s.saveFailing = true;
        SaveStatus::Failed(s.path, failure, why);
        return;
    }
    s.unsaved.clear();
    s.clearUnsaved = false;
    if (s.saveFailing) Log::Info("preferences saved again");
    s.saveFailing = false;
    SaveStatus::Saved(s.path);
}

// A damaged or foreign store, with its journal, goes aside for a fresh one; false when it
// cannot be moved.
bool SetAside(const std::string& path, const std::string& why) {
    Log::Error("preference store '" + path + "' cannot be used (" + why + ")");
    for (const char* suffix : {"-wal", "-shm"})
        if (DataFolder::Exists(path + suffix))
            DataFolder::MoveAside(path + suffix, "preference store journal");
    std::string movedTo;
    if (DataFolder::Exists(path)) {
        movedTo = DataFolder::MoveAside(path, why);
        if (movedTo.empty()) {
            Log::Error("preference store: keeping the unreadable file; changes this run are not saved");
            SaveStatus::Failed(path, SaveFailure::NotWritable, "the damaged store cannot be moved aside");
            return false;
        }
    }
    // Named as the data folder's files are: "/prefs.sqlite".
    auto name = [](std::string_view p) {
        const size_t slash = p.rfind('/');
        return slash == std::string_view::npos ? p : p.substr(slash);
    };
    EventTrace::Emit("prefs_damaged",
                     {{"file", name(path)},
                      {"moved_to", movedTo.empty() ? TraceValue() : TraceValue(name(movedTo))},
                      {"reason", why}});
    SaveStatus::StoreSetAside();
    return true;
}

void MarkUnsaved(std::string_view key) {
    Store& s = S();
    if (!s.db) return;  // a run in memory
    if (s.unsaved.find(key) == s.unsaved.end()) s.unsaved.emplace(key);
    SaveUnsaved();
}

template <class T>
const T* Lookup(std::string_view key) {
    Store& s = S();
    if (!s.opened) PlayerPrefs::EnsureOpen();
    auto it = s.values.find(key);
    if (it == s.values.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

void Set(std::string_view key, Value v) {
    Store& s = S();
    if (!s.opened) PlayerPrefs::EnsureOpen();
    auto it = s.values.find(key);
    if (it == s.values.end())
        s.values.emplace(std::string(key), std::move(v));
    else
        it->second = std::move(v);
    MarkUnsaved(key);
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    Close();
    Store& s = S();
    s.path = path;
    s.opened = true;
    OpenError error;
    OpenResult r = OpenResult::Damaged;
    error.why = Oversized(path);
    if (error.why.empty()) r = TryOpen(path, Access::ReadWrite, error);
    if (r == OpenResult::Ok) return true;
    if (r == OpenResult::Locked) {
        // Someone else holds it: leave the file alone, play on with defaults this run.
        Log::Error("preference store '" + path + "' is locked (" + error.why +
                   "); starting with defaults, changes this run are not saved");
        SaveStatus::Failed(path, SaveFailure::Locked, error.why);
        return false;
    }
    if (r == OpenResult::Failed) {
        // An I/O error, a full disk, files or a folder we may not write: the file itself may
        // be sound, so it is left as it is.
        if (ReadSaved(path))
            Log::Error("preference store '" + path + "' cannot be written (" + error.why +
                       "); playing on with its saved values, changes this run are not saved");
        else
            Log::Error("preference store '" + path + "' cannot be opened (" + error.why +
                       "); starting with defaults, changes this run are not saved");
        SaveStatus::Failed(path, error.failure, error.why);
        return false;
    }
    if (!SetAside(path, error.why)) return false;
    if (TryOpen(path, Access::ReadWrite, error) == OpenResult::Ok) return true;
    Log::Error("preference store '" + path + "' cannot be created (" + error.why +
               "); changes are not saved");
    SaveStatus::Failed(path, error.failure, error.why);
    return false;
}

void PlayerPrefs::OpenToRead(const std::string& path) {
    Close();
    S().path = path;
    S().opened = true;
    if (!ReadSaved(path)) S().values.clear();
}

void PlayerPrefs::EnsureOpen() {
    if (!S().opened) Open(DataFolder::FilePath("prefs.sqlite"));
}

void PlayerPrefs::Close() {
    SaveUnsaved();  // one last try for changes the disk refused earlier
    CloseDb();
    S().values.clear();
    S().opened = false;
}

PlayerPrefs::Batch::Batch() {
    ++S().batchDepth;
}

PlayerPrefs::Batch::~Batch() {
    if (--S().batchDepth == 0) SaveUnsaved();
}

void PlayerPrefs::KillBeforeCommit(int nth) {
    S().killCountdown = nth;
}

bool PlayerPrefs::IsPersistent() {
    return S().db != nullptr;
}

int32_t PlayerPrefs::GetInt(std::string_view key) {
    return GetInt(key, 0);
}
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t fallback) {
    const int32_t* v = Lookup<int32_t>(key);
    return v ? *v : fallback;
}
float PlayerPrefs::GetFloat(std::string_view key) {
    return GetFloat(key, 0.0f);
}
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    const float* v = Lookup<float>(key);
    return v ? *v : fallback;
}
std::string PlayerPrefs::GetString(std::string_view key) {
    return GetString(key, "");
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    const std::string* v = Lookup<std::string>(key);
    return v ? *v : std::string(fallback);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = S();
    if (!s.opened) EnsureOpen();
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = S();
    if (!s.opened) EnsureOpen();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    MarkUnsaved(key);
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    if (!s.opened) EnsureOpen();
    s.values.clear();
    if (!s.db) return;
    s.unsaved.clear();
    s.clearUnsaved = true;
    SaveUnsaved();
}

}  // namespace qm
