/*
 * Exercises an inbox that takes push messages over a Unix socket, from both ends. Listen claims
 * the path, Send delivers one message and waits for the reply, and Poll, called again and again as
 * a frame would, does the receiving side's work. Since Send depends on Poll running meanwhile, the
 * sending side is a thread, a forked child or a raw socket. The raw sockets show the form on the
 * wire: a kind, a newline, then the body.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/PushInbox.h"
#include "support/TempDir.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

// Sends on a thread (the sender waits for the game's reply) while the "frame" polls.
struct SentAndPolled {
    bool sent = false;
    std::string error;
    std::vector<PushMessage> got;
};
// Polls until something arrives or 10 s pass. The join comes after the loop because the sender
// needs those polls to get its reply. The thread writes sent and error, which are read only after
// the join, and this thread alone touches got, so no lock is needed.
SentAndPolled SendAndPoll(PushInbox& inbox, const std::string& path, const PushMessage& m) {
    SentAndPolled r;
    std::thread sender([&] { r.sent = PushInbox::Send(path, m, &r.error); });
    const auto t0 = std::chrono::steady_clock::now();
    while (r.got.empty() && std::chrono::steady_clock::now() - t0 < 10s) {
        auto now = inbox.Poll();
        r.got.insert(r.got.end(), now.begin(), now.end());
    }
    sender.join();
    return r;
}

TEST(PushInbox, DeliversWhatTheSenderSaysOnce) {
    test::TempDir dir;
    const std::string path = dir.File(PushInbox::kSocketName);
    PushInbox inbox;
    ASSERT_TRUE(inbox.Listen(path));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "only this user may connect";
    // Text and body differ only in the third case: the blanks at the ends go, tab and newline
    // become spaces, and so does the escape byte, which leaves its "[31m" as harmless-looking
    // plain text. Characters beyond ASCII pass unchanged.
    struct Case {
        bool opened;
        const char* text;
        const char* body;
    } cases[] = {
        {false, "A new chapter is out", "A new chapter is out"},
        {true, "Opened: 50 apples", "Opened: 50 apples"},
        {false, "  tabs\tand\nlines\x1b[31m  ", "tabs and lines [31m"},
        {false, "Ünïcödé 中文", "Ünïcödé 中文"},
    };
    for (const Case& c : cases) {
        const SentAndPolled r = SendAndPoll(inbox, path, {c.opened, c.text});
        EXPECT_TRUE(r.sent) << r.error;
        ASSERT_EQ(r.got.size(), 1u) << c.body;
        EXPECT_EQ(r.got[0].body, c.body);
        EXPECT_EQ(r.got[0].opened, c.opened);
    }
    EXPECT_TRUE(inbox.Poll().empty());
}

TEST(PushInbox, BodiesAreCleanedAndCut) {
    // The limit counts bytes, not characters, and a body of nothing but white space comes out
    // empty.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {" \n\t ", ""},
        {"a\rb", "a b"},
        {std::string(600, 'x'), std::string(PushInbox::kMaxBodyBytes, 'x')},
        // 511 bytes then a 3-byte character: cut before it, not inside it.
        {std::string(511, 'x') + "中", std::string(511, 'x')},
    };
    for (const Case& c : cases) EXPECT_EQ(PushInbox::CleanBody(c.in), c.out) << c.in.substr(0, 20);
}

TEST(PushInbox, RefusesWhatIsNotAMessageAndWaitsForNone) {
    test::TempDir dir;
    const std::string path = dir.File(PushInbox::kSocketName);
    PushInbox inbox;
    ASSERT_TRUE(inbox.Listen(path));
    // In order: no newline to end the kind, a kind that is not accepted, a body that is empty once
    // cleaned, and no bytes at all.
    const char* bad[] = {"hello", "deleted\nsomething", "received\n   ", ""};
    for (const char* text : bad) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strcpy(addr.sun_path, path.c_str());
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        // For the empty text this writes 0 bytes, so the shutdown after it is all the inbox gets
        // to see.
        ASSERT_EQ(::write(fd, text, std::strlen(text)), static_cast<ssize_t>(std::strlen(text)));
        ::shutdown(fd, SHUT_WR);
        // Shutting down only the write side marked the end of the message and left the read side
        // open for a reply. Fifty polls give the inbox its chance to read and refuse.
        for (int i = 0; i < 50; ++i) EXPECT_TRUE(inbox.Poll().empty()) << text;
        char reply[8];
        // A read of 0 means closed without a reply and -1 an error such as a reset; both count as
        // no reply.
        EXPECT_LE(::read(fd, reply, sizeof reply), 0) << "no ok for " << text;
        ::close(fd);
    }
    // A sender that never finishes is dropped without holding the frame.
    const int idle = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(::connect(idle, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Nothing is written on this connection, so the inbox has to give it up within these polls.
    // The read below blocks until the other end is closed.
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(inbox.Poll().empty());
    char reply[8];
    EXPECT_EQ(::read(idle, reply, sizeof reply), 0) << "closed by the game";
    ::close(idle);
}

TEST(PushInbox, ASenderThatHangsUpBeforeTheReplyLeavesTheGameRunning) {
    test::TempDir dir;
    const std::string path = dir.File(PushInbox::kSocketName);
    PushInbox inbox;
    ASSERT_TRUE(inbox.Listen(path));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const char text[] = "received\nhello";
    // The size of the array counts the closing zero byte; taking 1 off keeps it out of the body.
    ASSERT_EQ(::write(fd, text, sizeof text - 1), static_cast<ssize_t>(sizeof text - 1));
    ::close(fd);  // gone before the game's "ok": that write must not raise SIGPIPE in the game
    std::vector<PushMessage> got;
    // The message is still delivered, though its sender is no longer there to learn of it.
    for (int i = 0; i < 50 && got.empty(); ++i) got = inbox.Poll();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].body, "hello");
}

TEST(PushInbox, TheSocketPathIsTakenOnlyWhenFree) {
    test::TempDir dir;
    const std::string path = dir.File(PushInbox::kSocketName);
    std::string error;
    EXPECT_FALSE(PushInbox::Send(path, {false, "x"}, &error));
    EXPECT_NE(error.find("no Quillmoor is running"), std::string::npos) << error;

    {  // a file of the player's in the way stays
        // Listen may not simply clear the path: a plain file there makes it fail, and the content
        // stays.
        std::ofstream(path) << "mine";
        PushInbox inbox;
        EXPECT_FALSE(inbox.Listen(path));
        std::ifstream in(path);
        std::string kept;
        in >> kept;
        EXPECT_EQ(kept, "mine");
        ::unlink(path.c_str());
    }
    PushInbox first;
    ASSERT_TRUE(first.Listen(path));
    PushInbox second;
    EXPECT_FALSE(second.Listen(path)) << "another run listens";
    first.Close();
    EXPECT_NE(::access(path.c_str(), F_OK), 0) << "closing removes the socket";

    {  // a socket left by a run that died is taken over
        // Binding and closing without an unlink leaves a socket file that nobody serves, as a
        // killed process would. Listen has to tell it from the live socket that it refused to take
        // above.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strcpy(addr.sun_path, path.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);
    }
    // This object's earlier Listen was refused, which does not stop it from trying again.
    EXPECT_TRUE(second.Listen(path));
    // A Unix socket address holds its path in a short fixed array, 108 bytes on Linux, so a name
    // of 200 letters cannot fit.
    EXPECT_FALSE(PushInbox().Listen(dir.File(std::string(200, 'p')))) << "too long for a socket";
}

// Another user's process is refused even when the socket's mode would let it in.
TEST(PushInbox, RefusesAnotherUsersProcess) {
    if (::getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    test::TempDir dir;
    ::chmod(dir.Path().c_str(), 0755);
    // The folder is opened to others above and the socket below, so the child can connect and the
    // refusal has to come from a check of who is calling.
    const std::string path = dir.File(PushInbox::kSocketName);
    PushInbox inbox;
    ASSERT_TRUE(inbox.Listen(path));
    ::chmod(path.c_str(), 0666);
    Log::ClearRecent();
    const pid_t child = ::fork();
    if (child == 0) {
        // The group changes first, because after setuid the process has lost the right to change
        // it. Exit code 3 keeps a failed switch apart from 0 for sent and 1 for refused.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        std::string error;
        ::_exit(PushInbox::Send(path, {false, "from nobody"}, &error) ? 0 : 1);
    }
    std::vector<PushMessage> got;
    int status = 0;
    const auto t0 = std::chrono::steady_clock::now();
    // WNOHANG lets the polls go on while the child waits for its answer; a blocking wait would
    // stop the very polls its Send depends on.
    while (::waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() - t0 < 10s) {
        auto now = inbox.Poll();
        got.insert(got.end(), now.begin(), now.end());
    }
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(Log::RecentContains("refused a message from another user's process"));
    // If the loop runs out of time, status stays 0, which reads as a normal exit with code 0 and
    // fails the check for 1 below.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the sender is told it was not taken";
}

}  // namespace
}  // namespace qm
