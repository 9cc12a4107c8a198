#pragma once
// A tmpfs of a few kilobytes mounted on a fresh folder, for runs on a full disk. Only root
// may mount one; Why() says why there is none, for the test's skip message.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "support/TempDir.h"

namespace qm::test {

class SmallDisk {
public:
    explicit SmallDisk(size_t bytes) {
        if (::geteuid() != 0) {
            why_ = "mounting a small disk needs root";
            return;
        }
        const std::string options = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", dir_.Path().c_str(), "tmpfs", 0, options.c_str()) != 0)
            why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
    ~SmallDisk() {
        if (why_.empty()) ::umount2(dir_.Path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return why_.empty(); }
    const std::string& Why() const { return why_; }
    const std::string& Path() const { return dir_.Path(); }
    std::string File(const std::string& name) const { return dir_.File(name); }

    // Takes every free block with a file of its own; Free() gives them back.
    void Fill() const {
        int fd = ::open(File(".filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) return;
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }
    void Free() const { ::unlink(File(".filler").c_str()); }

private:
    TempDir dir_;
    std::string why_;
};

}  // namespace qm::test
