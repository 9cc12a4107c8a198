#pragma once
// The settings a player may edit by hand: `key = value` lines under `[section]` headers,
// `#` (or `;`) comments, also after a value ("vsync = on  # tearing"). A line that is none of these is
// reported in the log with its file and line number and ignored; the rest is kept, and the line itself is
// written back as it was, so nothing the player typed is lost. A change rewrites the file atomically in place
// of its old line, keeping his comments and order.
//
// Until Open is called the settings live in memory only, so tests and tools never touch
// the player's file.
#include <optional>
#include <string>
#include <string_view>

namespace qm {

class SettingsFile {
public:
    // A hand-edited settings file is a few kilobytes; a larger one is not read.
    static constexpr size_t kMaxBytes = 256 * 1024;

    // $XDG_CONFIG_HOME/quillmoor/settings.ini, else ~/.config/quillmoor/settings.ini.
    static std::string DefaultPath();
    // Reads the file at `path` (a missing one is an empty file, written at the first
    // change). False when it could not be read (then the run keeps its settings in memory).
    static bool Open(const std::string& path);
    static void Close();               // back to memory only, empty
    static const std::string& Path();  // empty when in memory only

    static std::optional<std::string> Get(std::string_view section, std::string_view key);
    static std::string GetString(std::string_view section, std::string_view key, std::string_view fallback);
    // Typed reads: a value of the wrong kind is logged with its line and the fallback used.
    static int GetInt(std::string_view section, std::string_view key, int fallback, int min, int max);
    static float GetFloat(std::string_view section, std::string_view key, float fallback, float min,
                          float max);
    static bool GetBool(std::string_view section, std::string_view key, bool fallback);

    // Sets the value (its line is rewritten; a new key goes at the end of its section) and
    // writes the file. False when the file could not be written (the value is kept).
    static bool Set(std::string_view section, std::string_view key, std::string_view value);
    static bool SetInt(std::string_view section, std::string_view key, int value);
    static bool SetFloat(std::string_view section, std::string_view key, float value);
    static bool SetBool(std::string_view section, std::string_view key, bool value);
    static bool Remove(std::string_view section, std::string_view key);

    // The text the file would hold now.
    static std::string Text();
    // Reads settings from text without a file (tests, tools); `source` names it in reports.
    static void Parse(std::string_view text, std::string_view source);
};

}  // namespace qm
