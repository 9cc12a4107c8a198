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

    // Writes a temporary file beside the target, flushes it to disk and renames it over
    // the target. False (and a logged error) when any step fails; the old file stays.
    static bool WriteAtomic(const std::string& path, std::string_view contents);
    static std::optional<std::string> Read(const std::string& path);
    static bool Exists(const std::string& path);
    static bool Delete(const std::string& path);
    // Moves a damaged file aside (to "<name>.damaged-<n>") and logs why; returns the new path.
    static std::string MoveAside(const std::string& path, std::string_view reason);
};

}  // namespace qm
