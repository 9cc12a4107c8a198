#pragma once
// Opening a web or store page outside the game. `LinkOpener::Open` is the one way the game
// does it: it checks the address, logs it, reports it on the trace and hands it to the
// opener in use. That is a recording one (tests, headless runs: no browser starts) until
// the windowed app puts the desktop's in place.
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class LinkOpener {
public:
    static constexpr size_t kMaxAddressLength = 2048;

    virtual ~LinkOpener() = default;
    // Hands an address already checked by Open to the desktop; false when that failed.
    virtual bool Launch(const std::string& url) = 0;

    // Opens `url` when it is a web address (IsWebAddress); a refused or failed one is a
    // logged error and false.
    static bool Open(std::string_view url);
    // http:// or https:// (any case), a host, at most kMaxAddressLength bytes, and no
    // white space or control characters.
    static bool IsWebAddress(std::string_view url);

    // The opener Open uses; null goes back to the recording one.
    static void Use(LinkOpener* opener);
    static LinkOpener& Current();
};

// Runs the desktop's opener (`xdg-open URL`) without a shell: the address is its only
// argument, never parsed by anything else.
class DesktopLinkOpener final : public LinkOpener {
public:
    std::string program = "xdg-open";
    bool Launch(const std::string& url) override;
};

// Keeps the addresses it was asked to open.
class RecordingLinkOpener final : public LinkOpener {
public:
    std::vector<std::string> opened;
    bool Launch(const std::string& url) override;
};

}  // namespace qm
