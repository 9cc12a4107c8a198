#include "platform/storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <map>
#include <variant>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

namespace qm {
namespace {

using Value = std::variant<int32_t, float, std::string>;
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

struct Store {
    std::map<std::string, Value, std::less<>> values;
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
}

enum class OpenResult { Ok, Damaged, Locked, Failed };

OpenResult TryOpen(const std::string& path, std::string& why) {
    Store& s = S();
    s.values.clear();
    if (sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        why = s.db ? sqlite3_errmsg(s.db) : "cannot open";
        CloseDb();
        return OpenResult::Failed;
    }
    sqlite3_busy_timeout(s.db, 2000);
    // FULL sync: a write is on disk when the call returns, even if the process dies next.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
        "ival INTEGER, fval REAL, sval TEXT);";
    char* err = nullptr;
    int rc = sqlite3_exec(s.db, setup, nullptr, nullptr, &err);
    if (rc == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        rc = sqlite3_prepare_v2(s.db, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &q, nullptr);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(q);
            if (rc != SQLITE_ROW) break;
            const unsigned char* k = sqlite3_column_text(q, 0);
            if (!k) continue;
            std::string key(reinterpret_cast<const char*>(k));
            switch (sqlite3_column_int(q, 1)) {
                case kInt: s.values[key] = static_cast<int32_t>(sqlite3_column_int(q, 2)); break;
                case kFloat: s.values[key] = static_cast<float>(sqlite3_column_double(q, 3)); break;
                default: {
                    const unsigned char* t = sqlite3_column_text(q, 4);
                    s.values[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
                }
            }
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_finalize(q);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(s.db,
                                "INSERT INTO prefs(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) "
                                "ON CONFLICT(key) DO UPDATE SET kind=?2, ival=?3, fval=?4, sval=?5",
                                -1, &s.put, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key=?1", -1, &s.del, nullptr);
    }
    if (rc != SQLITE_OK) {
        why = err ? err : sqlite3_errmsg(s.db);
        if (err) sqlite3_free(err);
        int code = rc & 0xff;
        CloseDb();
        s.values.clear();
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return OpenResult::Locked;
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return OpenResult::Damaged;
        return OpenResult::Failed;
    }
    return OpenResult::Ok;
}

void Persist(std::string_view key, const Value& v) {
    Store& s = S();
    if (!s.db) return;
    sqlite3_stmt* st = s.put;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, static_cast<int>(v.index()));
    if (auto* i = std::get_if<int32_t>(&v)) sqlite3_bind_int(st, 3, *i);
    if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(st, 4, *f);
    if (auto* t = std::get_if<std::string>(&v))
        sqlite3_bind_text(st, 5, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE)
        Log::Error("preference '" + std::string(key) + "' not saved: " + sqlite3_errmsg(s.db));
    sqlite3_reset(st);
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
        it = s.values.emplace(std::string(key), v).first;
    else
        it->second = v;
    Persist(key, it->second);
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    Close();
    Store& s = S();
    s.path = path;
    s.opened = true;
    std::string why;
    OpenResult r = TryOpen(path, why);
    if (r == OpenResult::Ok) return true;
    if (r == OpenResult::Locked) {
        // Someone else holds it: leave the file alone, play on with defaults this run.
        Log::Error("preference store '" + path + "' is locked (" + why +
                   "); starting with defaults, changes this run are not saved");
        return false;
    }
    Log::Error("preference store '" + path + "' cannot be read (" + why + ")");
    for (const char* suffix : {"-wal", "-shm"})
        if (DataFolder::Exists(path + suffix)) DataFolder::MoveAside(path + suffix, "preference store journal");
    if (DataFolder::Exists(path) && DataFolder::MoveAside(path, why).empty()) {
        Log::Error("preference store: keeping the unreadable file; changes this run are not saved");
        return false;
    }
    if (TryOpen(path, why) == OpenResult::Ok) return true;
    Log::Error("preference store '" + path + "' cannot be created (" + why + "); changes are not saved");
    return false;
}

void PlayerPrefs::EnsureOpen() {
    if (!S().opened) Open(DataFolder::FilePath("prefs.sqlite"));
}

void PlayerPrefs::Close() {
    CloseDb();
    S().values.clear();
    S().opened = false;
}

bool PlayerPrefs::IsPersistent() { return S().db != nullptr; }

int32_t PlayerPrefs::GetInt(std::string_view key) { return GetInt(key, 0); }
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t fallback) {
    const int32_t* v = Lookup<int32_t>(key);
    return v ? *v : fallback;
}
float PlayerPrefs::GetFloat(std::string_view key) { return GetFloat(key, 0.0f); }
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    const float* v = Lookup<float>(key);
    return v ? *v : fallback;
}
std::string PlayerPrefs::GetString(std::string_view key) { return GetString(key, ""); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    const std::string* v = Lookup<std::string>(key);
    return v ? *v : std::string(fallback);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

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
    if (!s.db) return;
    sqlite3_reset(s.del);
    sqlite3_bind_text(s.del, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s.del) != SQLITE_DONE) Log::Error("preference '" + std::string(key) + "' not deleted");
    sqlite3_reset(s.del);
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    if (!s.opened) EnsureOpen();
    s.values.clear();
    if (s.db && sqlite3_exec(s.db, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
        Log::Error(std::string("preferences not cleared: ") + sqlite3_errmsg(s.db));
}

}  // namespace qm
