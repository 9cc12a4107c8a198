/*
 * Checks which addresses get past the link opener and how the desktop opener hands one to a
 * program. LinkOpener::Open judges the address and passes a good one to the opener installed with
 * Use, so the first test installs one that only records. The second test calls Launch directly,
 * with a script as the program, and reads back what the script was given.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/EventTrace.h"
#include "platform/services/LinkOpener.h"
#include "support/TempDir.h"

namespace qm {
namespace {

TEST(LinkOpener, OnlyWebAddressesReachTheOpener) {
    struct Case {
        std::string url;
        bool opened;
    } cases[] = {
        {"https://flathub.org/apps/net.quillmoor.Quillmoor", true},
        {"HTTP://127.0.0.1:8631/page?a=1&b=$(id)", true},  // no shell: kept as written
        {"http://example.org", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.example/ a", false},
        {"https://a.example/\nb", false},
        {"https://a.example/" + std::string(LinkOpener::kMaxAddressLength, 'a'), false},
        {"market://details?id=net.quillmoor", false},
    };
    RecordingLinkOpener recording;
    LinkOpener::Use(&recording);
    EventTrace::Capture();
    for (const Case& c : cases) {
        // Emptied for each address, so the size below is 1 or 0 for this address alone.
        recording.opened.clear();
        EXPECT_EQ(LinkOpener::Open(c.url), c.opened) << c.url;
        EXPECT_EQ(recording.opened.size(), c.opened ? 1u : 0u) << c.url;
    }
    const auto lines = EventTrace::Captured();
    EventTrace::Close();
    LinkOpener::Use(nullptr);
    // A failed assert leaves the function, so it stands after the trace is closed and the local
    // opener is uninstalled. Refused addresses are traced too, which makes lines[i] belong to
    // cases[i]: 4 is the file address.
    ASSERT_EQ(lines.size(), std::size(cases));
    EXPECT_NE(lines[0].find("\"event\":\"link_opened\""), std::string::npos);
    EXPECT_NE(lines[0].find("\"opened\":true"), std::string::npos);
    EXPECT_NE(lines[4].find("\"opened\":false"), std::string::npos);
}

// The desktop opener starts its program with the address as the one argument, untouched.
TEST(LinkOpener, DesktopOpenerPassesTheAddressAsItsOnlyArgument) {
    test::TempDir dir;
    const std::string out = dir.File("args.txt");
    const std::string script = dir.File("fake-opener");
    {
        std::ofstream s(script);
        // The script writes to a .tmp file and renames it, so args.txt appears complete and the
        // polling loop below cannot read half of it.
        s << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > " << out << ".tmp && mv " << out << ".tmp " << out
          << "\n";
    }
    ::chmod(script.c_str(), 0755);
    DesktopLinkOpener desktop;
    desktop.program = script;
    // A shell in between would run the $(...) and the backticks and split at the semicolon.
    const std::string url = "https://a.example/?q=$(touch%20x);b=`id`";
    ASSERT_TRUE(desktop.Launch(url));
    // A real process: wait (bounded) for it to have written its file.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1|" + url);

    desktop.program = dir.File("no-such-opener");
    EXPECT_FALSE(desktop.Launch(url));
}

}  // namespace
}  // namespace qm
