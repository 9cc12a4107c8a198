#include "platform/core/Log.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>

namespace qm {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool echo =
#ifdef NDEBUG
        false;
#else
        true;
#endif
    std::vector<std::string> recent;
};

LogState& State() {
    static LogState s;
    return s;
}

constexpr size_t kRecentMax = 256;
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// Messages quote what players hand the game (item names, file contents): a NUL, a newline
// or a terminal escape must not reach the file raw, so every control byte but the tab is
// written as \xNN and one message stays one line.
void AppendEscaped(std::string& out, std::string_view msg) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char ch : msg) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b < 0x20 && b != '\t') || b == 0x7f) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += ch;
        }
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view msg) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::string line = std::string("[") + LevelName(level) + "] ";
    AppendEscaped(line, msg);
    if (s.file.is_open()) {
        s.file << line << '\n';
        s.file.flush();
    }
    if (s.echo) std::cerr << line << '\n';
    if (s.recent.size() >= kRecentMax) s.recent.erase(s.recent.begin(), s.recent.begin() + kRecentMax / 2);
    s.recent.push_back(std::move(line));
}

void Log::Info(std::string_view msg) {
    Write(LogLevel::Info, msg);
}
void Log::Warn(std::string_view msg) {
    Write(LogLevel::Warn, msg);
}
void Log::Error(std::string_view msg) {
    Write(LogLevel::Error, msg);
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

const std::vector<std::string>& Log::Recent() {
    return State().recent;
}

void Log::ClearRecent() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.recent.clear();
}

bool Log::RecentContains(std::string_view needle) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& l : s.recent)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace qm
