#pragma once
// Where every failed save of the player's progress ends: the preference store and the
// inventory files report here. Each failure goes on the event trace (`save_failed`); the
// notices for the player wait here until the HUD, which sits above storage, takes them.
// The player is told once per kind of failure, and again once saving works once more.
#include <optional>
#include <string_view>

namespace qm {

enum class SaveFailure { DiskFull, NotWritable, Locked, DiskError };

struct SaveNotice {
    enum class Kind {
        Failed,         // `failure` says why
        SavedAgain,     // every file that failed has been written since
        StoreSetAside,  // the preference store could not be read and a fresh one began
    };
    Kind kind = Kind::Failed;
    SaveFailure failure = SaveFailure::DiskError;
};

class SaveStatus {
public:
    // A write of `path` did not reach the disk; `reason` is the system's word for it.
    static void Failed(std::string_view path, SaveFailure failure, std::string_view reason);
    // A write of `path` reached the disk.
    static void Saved(std::string_view path);
    // The preference store was set aside unread and the game begins afresh.
    static void StoreSetAside();

    // The oldest notice not yet shown, taken off the list.
    static std::optional<SaveNotice> TakeNotice();
    // True while some file's last write failed.
    static bool Failing();

    static SaveFailure FailureOfErrno(int error);
    static std::string_view Name(SaveFailure failure);  // "disk_full", ...
    static void Reset();                                // a new run, tests
};

}  // namespace qm
