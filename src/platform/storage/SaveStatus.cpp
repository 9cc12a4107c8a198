#include "platform/storage/SaveStatus.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <set>
#include <string>

#include "platform/core/EventTrace.h"

namespace qm {
namespace {

struct State {
    std::set<std::string, std::less<>> failing;  // files whose last write failed
    std::set<SaveFailure> told;                  // kinds noticed since saving last worked
    bool failureShown = false;                   // the HUD took a failure notice
    std::deque<SaveNotice> pending;
};

State& S() {
    static State s;
    return s;
}

// The data folder's files are named as the game names them: "/prefs.sqlite".
std::string_view TraceName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash);
}

}  // namespace

void SaveStatus::Failed(std::string_view path, SaveFailure failure, std::string_view reason) {
    State& s = S();
    EventTrace::Emit("save_failed", {{"file", TraceName(path)}, {"kind", Name(failure)}, {"reason", reason}});
    if (s.failing.find(path) == s.failing.end()) s.failing.emplace(path);
    if (s.told.insert(failure).second) s.pending.push_back({SaveNotice::Kind::Failed, failure});
}

void SaveStatus::Saved(std::string_view path) {
    State& s = S();
    auto it = s.failing.find(path);
    if (it == s.failing.end()) return;
    s.failing.erase(it);
    if (!s.failing.empty()) return;
    // A failure the player was never shown needs no word now that it is saved after all.
    std::erase_if(s.pending, [](const SaveNotice& n) { return n.kind == SaveNotice::Kind::Failed; });
    if (s.failureShown) s.pending.push_back({SaveNotice::Kind::SavedAgain, SaveFailure::DiskError});
    s.told.clear();
    s.failureShown = false;
}

void SaveStatus::StoreSetAside() {
    S().pending.push_back({SaveNotice::Kind::StoreSetAside, SaveFailure::DiskError});
}

std::optional<SaveNotice> SaveStatus::TakeNotice() {
    State& s = S();
    if (s.pending.empty()) return std::nullopt;
    SaveNotice n = s.pending.front();
    s.pending.pop_front();
    if (n.kind == SaveNotice::Kind::Failed) s.failureShown = true;
    return n;
}

bool SaveStatus::Failing() {
    return !S().failing.empty();
}

SaveFailure SaveStatus::FailureOfErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return SaveFailure::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return SaveFailure::NotWritable;
        case EWOULDBLOCK:
        case EBUSY:
            return SaveFailure::Locked;
        default:
            return SaveFailure::DiskError;
    }
}

std::string_view SaveStatus::Name(SaveFailure failure) {
    switch (failure) {
        case SaveFailure::DiskFull:
            return "disk_full";
        case SaveFailure::NotWritable:
            return "not_writable";
        case SaveFailure::Locked:
            return "locked";
        case SaveFailure::DiskError:
            break;
    }
    return "disk_error";
}

void SaveStatus::Reset() {
    S() = State{};
}

}  // namespace qm
