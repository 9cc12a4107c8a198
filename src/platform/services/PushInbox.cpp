/*
 * Receives short messages over a Unix stream socket and also holds the sending side. Listen claims
 * the path, and Poll then accepts the waiting connections and reads each as far as it goes without
 * blocking. A connection stays in the pending list between polls until its message is complete,
 * refused or too late. The sender marks the end of a message by closing its write side, then waits
 * for "ok" as the receipt. Close drops pending senders and removes the socket file.
 */
#include "platform/services/PushInbox.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace qm {
namespace {

// A sender that has not finished its message after this many frames is dropped.
constexpr int kMaxPendingFrames = 120;

// The path must leave room for its terminating NUL: sun_path holds 108 bytes on Linux, so 107 is
// the longest that fits. Listen and Send both come through here and so share the limit.
bool Address(const std::string& path, sockaddr_un& addr) {
    addr = {};
    addr.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool SomeoneListens(const sockaddr_un& addr) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A socket file whose owner has gone refuses the connection, so success means a live listener.
    // The probe sends nothing; a listener running this code reads an empty message and logs it as
    // refused.
    const bool up = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return up;
}

bool FromThisUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    // The kernel supplies these credentials, not the sender. If they cannot be read, the sender
    // counts as a stranger.
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

bool ParseMessage(const std::string& data, PushMessage& out) {
    const size_t nl = data.find('\n');
    if (nl == std::string::npos) return false;
    const std::string kind = data.substr(0, nl);
    if (kind != "received" && kind != "opened") return false;
    // In "opened\nHi" the newline is at index 6 and the body starts at 7. Later newlines belong to
    // the body, where CleanBody turns them into spaces; a body that is blank after cleaning is
    // refused.
    out.opened = kind == "opened";
    out.body = PushInbox::CleanBody(data.substr(nl + 1));
    return !out.body.empty();
}

}  // namespace

PushInbox::~PushInbox() {
    Close();
}

std::string PushInbox::CleanBody(const std::string& body) {
    std::string out;
    for (char c : body) {
        const auto b = static_cast<unsigned char>(c);
        out += (b < 0x20 || b == 0x7f) ? ' ' : c;
    }
    if (out.size() > kMaxBodyBytes) {
        size_t cut = kMaxBodyBytes;
        // Steps back over UTF-8 continuation bytes. If a three-byte character fills bytes 511 to
        // 513, byte 512 is a continuation, so the cut moves to 511 and the whole character goes.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;  // not inside a character
        out.resize(cut);
    }
    // Trimming comes last, so line breaks at either end, already turned into spaces, go too.
    // Leading blanks have by then counted towards the size limit.
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

bool PushInbox::Listen(const std::string& path) {
    // Any earlier socket is given up first, so a Listen that fails leaves the inbox closed.
    Close();
    sockaddr_un addr;
    if (!Address(path, addr)) {
        Log::Error("push: the socket path is too long for the system (" + std::to_string(path.size()) +
                   " bytes): " + path + "; notifications from quillmoor-push cannot reach this run");
        return false;
    }
    struct stat st {};
    // lstat does not follow a symbolic link, so a link at this path counts as something that is
    // not a socket and is left in place.
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            Log::Error("push: " + path +
                       " is not a socket; leaving it alone (move it away to get notifications)");
            return false;
        }
        if (SomeoneListens(addr)) {
            Log::Warn("push: another Quillmoor run listens at " + path + "; notifications go to it");
            return false;
        }
        ::unlink(path.c_str());  // left by a run that ended without closing it
    }
    // Non-blocking, so that Accept returns at once when no sender is waiting.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Only this user may connect; each sender's credentials are checked as well.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (!bound || ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 8) != 0) {
        Log::Error("push: cannot listen at " + path + ": " + std::strerror(errno));
        ::close(fd);
        // Only a successful bind created the file; after a failed one, whatever is at the path is
        // not ours to remove.
        if (bound) ::unlink(path.c_str());
        return false;
    }
    // Set only once every step has worked, so Close unlinks no file but the one this inbox made.
    listenFd_ = fd;
    path_ = path;
    Log::Info("push: listening at " + path);
    return true;
}

void PushInbox::Close() {
    for (Pending& p : pending_) ::close(p.fd);
    pending_.clear();
    // Without a listener there is no socket file of ours, so the unlink below must not run.
    if (listenFd_ < 0) return;
    ::close(listenFd_);
    listenFd_ = -1;
    ::unlink(path_.c_str());
}

void PushInbox::Accept() {
    while (true) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // An empty queue ends the loop this way, and so does any other error; the next Poll tries
        // again.
        if (fd < 0) return;
        if (!FromThisUser(fd)) {
            Log::Warn("push: refused a message from another user's process");
            ::close(fd);
            continue;
        }
        pending_.push_back({fd, {}, 0});
    }
}

// True when the connection is finished with (its message taken, refused or broken).
bool PushInbox::ReadFrom(Pending& p, std::vector<PushMessage>& out) {
    char buf[512];
    while (true) {
        const ssize_t n = ::read(p.fd, buf, sizeof buf);
        if (n > 0) {
            p.data.append(buf, static_cast<size_t>(n));
            if (p.data.size() > kMaxMessageBytes) {
                Log::Warn("push: refused a message over " + std::to_string(kMaxMessageBytes) + " bytes");
                return true;
            }
            continue;
        }
        // Nothing more to read for now. This is reached at most once per Poll, so `frames` counts
        // the polls spent waiting, and data arriving does not reset it. The 121st such poll
        // returns true and the sender is dropped without a reply.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return ++p.frames > kMaxPendingFrames;
        if (n < 0 && errno == EINTR) continue;
        break;  // the sender finished (or broke off)
    }
    PushMessage m;
    if (ParseMessage(p.data, m)) {
        out.push_back(std::move(m));
        const char ok[] = "ok\n";
        // A sender gone before its reply must not take the game down with SIGPIPE.
        ssize_t w = ::send(p.fd, ok, sizeof ok - 1, MSG_NOSIGNAL);
        (void)w;
    } else {
        Log::Warn("push: refused a message that is not \"received\" or \"opened\" and a body");
    }
    return true;
}

// Accepting comes before reading, so a message that was already sent in full is returned by the
// same call.
std::vector<PushMessage> PushInbox::Poll() {
    std::vector<PushMessage> out;
    if (listenFd_ < 0) return out;
    Accept();
    for (size_t i = 0; i < pending_.size();) {
        if (ReadFrom(pending_[i], out)) {
            ::close(pending_[i].fd);
            // The index stays put after an erase, because the next connection has moved into this
            // slot.
            pending_.erase(pending_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    return out;
}

bool PushInbox::Send(const std::string& path, const PushMessage& message, std::string* error) {
    // Lets each failure set the text and return false in one statement; `error` may be null.
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    sockaddr_un addr;
    if (!Address(path, addr)) return fail("the socket path is too long: " + path);
    const std::string data = std::string(message.opened ? "opened" : "received") + "\n" + message.body;
    // The limit includes the kind line: "received\n" takes 9 of the 2048 bytes and leaves 2039 for
    // the body. A body over 512 bytes is still sent, and the game shortens it.
    if (data.size() > kMaxMessageBytes) return fail("the text is longer than the game takes");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return fail(std::strerror(errno));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return fail("no Quillmoor is running with the data folder of " + path);
    }
    // Replies come from the game's frame: wait for it, but not for ever.
    timeval wait{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    size_t sent = 0;
    // One send may take only part of the data, so the loop goes on from where the last one
    // stopped. MSG_NOSIGNAL turns a vanished game into an error instead of SIGPIPE.
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    char reply[8] = {};
    // The reply can come only after the shutdown above, since the game waits for the end of the
    // stream before it parses. A timeout, an early close or any other text counts as not taken.
    const ssize_t n = ::read(fd, reply, sizeof reply - 1);
    ::close(fd);
    if (sent < data.size()) return fail("the game broke off the message");
    if (n <= 0 || std::string(reply, static_cast<size_t>(n)) != "ok\n")
        return fail("the game did not take the message (refused, or it is paused in a debugger)");
    return true;
}

}  // namespace qm
