#pragma once
// The key-value preference store: integers, floats and strings kept apart per key.
// Reads come from memory; every write is on disk (SQLite, synchronous) when it returns,
// or, when the disk refuses it, kept in memory and written with the next write that works.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace qm {

class PlayerPrefs {
public:
    // A store takes a few kilobytes and its journal a few megabytes at most: one larger is
    // not read (it would be loaded whole) but set aside like a damaged one.
    static constexpr std::uintmax_t kMaxStoreBytes = std::uintmax_t{1} << 20;
    static constexpr std::uintmax_t kMaxJournalBytes = std::uintmax_t{16} << 20;

    // Opens (or creates) the store at `path`. A file SQLite finds damaged (not a database,
    // corrupt), one whose `prefs` table is not ours, and one over the size caps are moved
    // aside with a logged error (and the player told) and a fresh one started. Any other failure
    // (I/O error, full disk, read-only files or folder, locked) leaves the file alone: its
    // values are read if they can be, and the run plays on in memory with one logged line.
    // False whenever changes this run will not reach the disk.
    static bool Open(const std::string& path);
    // Reads the store at `path` without ever writing it; the run plays on in memory.
    static void OpenToRead(const std::string& path);
    // Opens "prefs.sqlite" in the data folder unless a store is already open.
    static void EnsureOpen();
    static void Close();
    static bool IsPersistent();

    static int32_t GetInt(std::string_view key);  // absent: 0
    static int32_t GetInt(std::string_view key, int32_t fallback);
    static float GetFloat(std::string_view key);  // absent: 0.0
    static float GetFloat(std::string_view key, float fallback);
    static std::string GetString(std::string_view key);  // absent: ""
    static std::string GetString(std::string_view key, std::string_view fallback);

    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // The writes made while a Batch lives reach the disk together, in one transaction, when
    // the outermost Batch ends: a crash leaves all of them or none. Reads see them at once.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Test seam: the `nth` write transaction from now ends the process, as kill -9 would,
    // just before its commit. 0 turns it off.
    static void KillBeforeCommit(int nth);
};

}  // namespace qm
