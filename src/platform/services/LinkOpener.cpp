/*
 * Checks an address and passes it to whichever opener is installed. Open refuses what IsWebAddress
 * rejects, and otherwise calls Launch on Current; either way the result goes to the log and the
 * event trace. The installed opener is one process-wide pointer, with a static recording opener
 * behind it when it is null.
 */
#include "platform/services/LinkOpener.h"

#include <cctype>

#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/services/Spawn.h"

namespace qm {
namespace {

LinkOpener*& InUse() {
    static LinkOpener* opener = nullptr;
    return opener;
}

// Only `s` is lowered, so `prefix` must be given in lower case.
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
        // Bytes above 0x7f are let through, so only ASCII blanks and control characters are
        // refused.
        if (b <= 0x20 || b == 0x7f) return false;
    }
    return true;
}

bool LinkOpener::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        // A refused address may be of any length, so the log and the trace get its first 200 bytes
        // at most.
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
    // Only the pointer is kept: the caller still owns the opener and must keep it alive until
    // another, or null, is installed.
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
    std::string error;
    if (SpawnDetached({program, url}, &error)) return true;
    Log::Error(error);
    return false;
}

}  // namespace qm
