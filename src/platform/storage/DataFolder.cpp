#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/storage/SaveStatus.h"

namespace fs = std::filesystem;

namespace qm {
namespace {

std::string& Current() {
    static std::string path;
    return path;
}

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A writer's temporary is "<target>.tmp-XXXXXX" and the writer holds an exclusive flock on it
// until it is renamed; one nobody holds was left by a writer that died. "<target>.tmp" is the
// fixed name older builds used.
constexpr std::string_view kTempMark = ".tmp";
constexpr size_t kTempSuffixLength = 6;

bool IsTemporaryOf(const std::string& name, const std::string& target) {
    if (name.size() < target.size() + kTempMark.size() || name.compare(0, target.size(), target) != 0 ||
        name.compare(target.size(), kTempMark.size(), kTempMark) != 0)
        return false;
    std::string_view rest = std::string_view(name).substr(target.size() + kTempMark.size());
    if (rest.empty()) return true;
    if (rest.size() != 1 + kTempSuffixLength || rest[0] != '-') return false;
    for (char c : rest.substr(1))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

bool SameFile(int fd, const std::string& path) {
    struct stat held, named;
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// Creates a temporary of our own beside `path` and locks it; -1 (errno set) when it cannot.
int CreateTemporary(const std::string& path, std::string& tmp) {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = path + std::string(kTempMark) + "-";
        for (size_t i = 0; i < kTempSuffixLength; ++i) tmp += kChars[random() % (sizeof kChars - 1)];
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // A cleaner may have taken it for a dead writer's between the open and the lock. Where
        // the file system has no locks, no cleaner can lock it either, so it is safe as it is.
        int locked;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0 || SameFile(fd, tmp)) return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

void RemoveStaleTemporaries(const fs::path& target) {
    std::error_code ec;
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string name = target.filename().string();
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!IsTemporaryOf(it->path().filename().string(), name)) continue;
        const std::string stale = it->path().string();
        int fd = ::open(stale.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // Only when no live writer holds it, and it is still the file we locked.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, stale) && ::unlink(stale.c_str()) == 0)
            Log::Info("removed '" + stale + "' left by an interrupted write");
        ::close(fd);
    }
}

void Report(DataFolder::Contents what, const std::string& path, int error) {
    if (what != DataFolder::Contents::Progress) return;
    if (error == 0)
        SaveStatus::Saved(path);
    else
        SaveStatus::Failed(path, SaveStatus::FailureOfErrno(error), std::strerror(error));
}

}  // namespace

std::string DataFolder::DefaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "quillmoor").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "quillmoor").string();
    return (fs::temp_directory_path() / "quillmoor").string();
}

void DataFolder::SetPath(const std::string& path) {
    Current() = path;
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) Log::Error("data folder '" + path + "' cannot be created: " + ec.message());
}

const std::string& DataFolder::Path() {
    if (Current().empty()) SetPath(DefaultPath());
    return Current();
}

std::string DataFolder::FilePath(std::string_view name) {
    std::string n(name);
    while (!n.empty() && n.front() == '/') n.erase(n.begin());
    return (fs::path(Path()) / n).string();
}

std::string DataFolder::WhyUnusable(const std::string& path) {
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_directory(path, ec)) return "'" + path + "' is not a folder";
    fs::create_directories(path, ec);
    if (ec) return "'" + path + "' cannot be created (" + ec.message() + ")";
    const std::string probe = (fs::path(path) / (".probe-" + std::to_string(::getpid()))).string();
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "'" + path + "' is not writable (" + std::strerror(errno) + ")";
    bool ok = WriteAll(fd, "probe") && ::fsync(fd) == 0;
    int err = errno;
    ok = ::close(fd) == 0 && ok;
    ::unlink(probe.c_str());
    if (!ok) return "'" + path + "' is not writable (" + std::strerror(err) + ")";
    return {};
}

bool DataFolder::WriteAtomic(const std::string& path, std::string_view contents, Contents what) {
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp;
    int fd = CreateTemporary(path, tmp);
    if (fd < 0) {
        const int err = errno;
        Log::Error("cannot write '" + path + "': " + std::strerror(err));
        Report(what, path, err);
        return false;
    }
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    int err = errno;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        err = errno;
        Log::Error("cannot replace '" + path + "': " + std::strerror(err));
        ok = false;
    } else if (!ok) {
        Log::Error("cannot write '" + tmp + "': " + std::strerror(err));
    }
    if (!ok) ::unlink(tmp.c_str());
    ::close(fd);  // drops the lock only once the temporary is gone or renamed
    RemoveStaleTemporaries(target);
    Report(what, path, ok ? 0 : (err != 0 ? err : EIO));
    if (!ok) return false;
    // Make the rename itself durable.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<std::string> DataFolder::Read(const std::string& path) {
    return ReadFileText(path);
}

bool DataFolder::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool DataFolder::Delete(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

std::string DataFolder::MoveAside(const std::string& path, std::string_view reason) {
    std::error_code ec;
    std::string dest;
    for (int n = 1; n < 10000; ++n) {
        dest = path + ".damaged-" + std::to_string(n);
        if (!fs::exists(dest, ec)) break;
    }
    fs::rename(path, dest, ec);
    if (ec) {
        Log::Error("damaged file '" + path + "' (" + std::string(reason) +
                   ") could not be moved aside: " + ec.message());
        return {};
    }
    Log::Error("damaged file '" + path + "' (" + std::string(reason) + ") moved aside to '" + dest + "'");
    return dest;
}

}  // namespace qm
