// quillmoor-push against a running game: a notification sent from the command line reaches
// it; without a game, or with bad arguments, the command says so.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

// Starts the real game and sender programs as separate processes and judges them by exit codes,
// the sender's stderr and the game's event trace. Both are given the same data folder, the only
// thing on their command lines that ties them together. The sender's output lands in files in the
// test's folder, and each call overwrites the last.
extern char** environ;

namespace {

// A file that cannot be opened reads as an empty string, so a search in it simply finds nothing.
std::string Slurp(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The shell splits `args`, so callers must quote a text with spaces themselves. Returns -1 if the
// shell could not be started or did not exit normally.
int Push(const std::string& args, const qm::test::TempDir& dir) {
    const std::string cmd = std::string("'") + QM_BIN_DIR + "/quillmoor-push' " + args + " >'" +
                            dir.File("push-out.txt") + "' 2>'" + dir.File("push-err.txt") + "'";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PushCli, ANotificationReachesTheRunningGame) {
    qm::test::TempDir dir;
    const std::string bin = std::string(QM_BIN_DIR) + "/quillmoor";
    const std::string events = dir.File("events.txt");
    // posix_spawn wants mutable, null-terminated argument pointers, so these strings own the
    // characters `argv` points into.
    std::string a[] = {bin,      "--headless", "--scene",  "MainMenu", "--frames",
                       "400000", "--data-dir", dir.Path(), "--events", events};
    char* argv[] = {a[0].data(), a[1].data(), a[2].data(), a[3].data(), a[4].data(), a[5].data(),
                    a[6].data(), a[7].data(), a[8].data(), a[9].data(), nullptr};
    pid_t game = 0;
    ASSERT_EQ(::posix_spawn(&game, bin.c_str(), nullptr, nullptr, argv, environ), 0);
    // The game listens from its first frame; the sender retries until it is up.
    int code = -1;
    const auto t0 = std::chrono::steady_clock::now();
    // The limit is checked only between tries, so the last one may end after it.
    while (code != 0 && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(10))
        code = Push("send 'Chapter 4 is out' --data-dir '" + dir.Path() + "'", dir);
    EXPECT_EQ(code, 0) << Slurp(dir.File("push-err.txt"));
    EXPECT_EQ(Push("open 'Chapter 4 is out' --data-dir '" + dir.Path() + "'", dir), 0);
    ::kill(game, SIGTERM);
    int status = 0;
    ::waitpid(game, &status, 0);
    // Read only after waitpid, when the game can write no more.
    const std::string trace = Slurp(events);
    EXPECT_NE(trace.find("\"event\":\"push_received\",\"body\":\"Chapter 4 is out\""), std::string::npos);
    EXPECT_NE(trace.find("\"event\":\"push_opened\",\"body\":\"Chapter 4 is out\""), std::string::npos);
}

TEST(PushCli, WithoutAGameOrWithBadArgumentsItSaysSo) {
    qm::test::TempDir dir;
    // Code 1 is a well-formed command that finds no game; 2 is a wrong command line.
    struct Case {
        std::string args;
        int code;
        const char* says;
    } cases[] = {
        {"send hello --data-dir '" + dir.Path() + "'", 1, "no Quillmoor is running"},
        {"send", 2, "usage:"},
        {"shout hello", 2, "usage:"},
        {"send '   ' --data-dir '" + dir.Path() + "'", 2, "the text is empty"},
        {"send a b", 2, "one TEXT only"},
        {"send a --data-dir", 2, "--data-dir needs a folder"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Push(c.args, dir), c.code) << c.args;
        EXPECT_NE(Slurp(dir.File("push-err.txt")).find(c.says), std::string::npos) << c.args;
    }
}

}  // namespace
