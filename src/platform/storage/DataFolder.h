#pragma once
// The persistent data folder and whole-file writes that never leave half a file.
#include <optional>
#include <string>
#include <string_view>

namespace qm {

class DataFolder {
public:
    // $XDG_DATA_HOME/quillmoor, else ~/.local/share/quillmoor; created on first use.
    static std::string DefaultPath();
    static void SetPath(const std::string& path);  // --data-dir, tests
    static const std::string& Path();
    // Path of a file inside the folder ("/saveAllInventoryItemsData.json" or "nav/abc.bin").
    static std::string FilePath(std::string_view name);
    // Creates the folder if needed and writes and removes a probe file in it. Empty when the
    // folder can hold saves; otherwise why not ("'/proc/x' cannot be created: ...").
    static std::string WhyUnusable(const std::string& path);

    // What a file holds: a failed write of the player's progress also goes to SaveStatus,
    // which tells the player; any other failure is only logged.
    enum class Contents { Other, Progress };

    // Writes a temporary file of its own beside the target, flushes it to disk and renames
    // it over the target, so concurrent writers of one path never tear it. Temporaries of
    // that path left by a writer that died are removed. False (and a logged error) when
    // any step fails; the old file stays.
    static bool WriteAtomic(const std::string& path, std::string_view contents,
                            Contents what = Contents::Other);
    static std::optional<std::string> Read(const std::string& path);
    static bool Exists(const std::string& path);
    static bool Delete(const std::string& path);
    // Moves a damaged file aside (to "<name>.damaged-<n>") and logs why; returns the new path.
    static std::string MoveAside(const std::string& path, std::string_view reason);
};

}  // namespace qm
