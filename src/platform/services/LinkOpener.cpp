#include "platform/services/LinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"

extern char** environ;

namespace qm {
namespace {

LinkOpener*& InUse() {
    static LinkOpener* opener = nullptr;
    return opener;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool LinkOpener::IsWebAddress(std::string_view url) {
    if (url.empty() || url.size() > kMaxAddressLength) return false;
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // The host: up to the first '/', '?' or '#', and not empty.
    const size_t hostEnd = url.find_first_of("/?#", rest);
    if ((hostEnd == std::string_view::npos ? url.size() : hostEnd) == rest) return false;
    for (char c : url) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7f) return false;
    }
    return true;
}

bool LinkOpener::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Error("link refused: not an http(s) address: \"" + std::string(url.substr(0, 200)) + "\"");
        EventTrace::Emit("link_opened", {{"url", url.substr(0, 200)}, {"opened", false}});
        return false;
    }
    const std::string address(url);
    const bool opened = Current().Launch(address);
    if (opened)
        Log::Info("link opened: " + address);
    else
        Log::Error("link not opened (the desktop's opener failed): " + address);
    EventTrace::Emit("link_opened", {{"url", address}, {"opened", opened}});
    return opened;
}

void LinkOpener::Use(LinkOpener* opener) {
    InUse() = opener;
}

LinkOpener& LinkOpener::Current() {
    static RecordingLinkOpener recording;
    return InUse() ? *InUse() : recording;
}

bool RecordingLinkOpener::Launch(const std::string& url) {
    opened.push_back(url);
    return true;
}

bool DesktopLinkOpener::Launch(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener reads nothing from the game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string prog = program;
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, prog.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        Log::Error("cannot start " + program + ": " + std::strerror(err));
        return false;
    }
    // The opener may take a while to hand over to the browser; reap it off the frame.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace qm
