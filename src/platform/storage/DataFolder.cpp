#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"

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

}  // namespace

std::string DataFolder::DefaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "quillmoor").string();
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

bool DataFolder::WriteAtomic(const std::string& path, std::string_view contents) {
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot write '" + tmp + "': " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        Log::Error("cannot write '" + tmp + "': " + std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("cannot replace '" + path + "': " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<std::string> DataFolder::Read(const std::string& path) { return ReadFileText(path); }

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
        Log::Error("damaged file '" + path + "' (" + std::string(reason) + ") could not be moved aside: " + ec.message());
        return {};
    }
    Log::Error("damaged file '" + path + "' (" + std::string(reason) + ") moved aside to '" + dest + "'");
    return dest;
}

}  // namespace qm
