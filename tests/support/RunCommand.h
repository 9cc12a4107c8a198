#pragma once
// Runs a shell command line and keeps what it printed and its exit code (-1 when it did not
// exit by itself): the app tests run the built programs this way.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace qm::test {

struct CommandResult {
    int code = -1;
    std::string out;
};

inline CommandResult RunCommand(const std::string& cmd) {
    CommandResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = pclose(p);
    r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace qm::test
