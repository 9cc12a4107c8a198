#pragma once
// The engine log: developer lines, never shown to the player.
#include <string>
#include <string_view>
#include <vector>

namespace qm {

enum class LogLevel { Info = 0, Warn = 1, Error = 2 };

class Log {
public:
    static void Info(std::string_view msg);
    static void Warn(std::string_view msg);
    static void Error(std::string_view msg);
    static void Write(LogLevel level, std::string_view msg);

    // Appends every line to this file from now on (the data folder's log); empty closes it.
    static void SetFile(const std::string& path);
    // Copies lines to stderr (debug builds and the command-line tools).
    static void SetEcho(bool echo);

    // The last lines written, kept in memory so tests can check what was reported.
    static const std::vector<std::string>& Recent();
    static void ClearRecent();
    static bool RecentContains(std::string_view needle);
};

}  // namespace qm
