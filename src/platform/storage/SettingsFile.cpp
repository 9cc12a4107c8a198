#include "platform/storage/SettingsFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

namespace fs = std::filesystem;

namespace qm {
namespace {

enum class LineKind { Blank, Comment, Section, Entry, Bad };

struct Line {
    std::string text;  // as read, or as written for an entry we set
    LineKind kind = LineKind::Blank;
    std::string section;  // the section it lies in (its own name for a header), lower case
    std::string key;      // lower case
    std::string value;
    std::string comment;  // a "  # ..." after the value, kept when the value changes
    int number = 0;       // in the file as read; 0 for a line we added
};

struct State {
    std::vector<Line> lines;
    std::string path;    // empty: in memory only
    std::string source;  // how reports name the file
};

State& S() {
    static State s;
    return s;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsName(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

void Report(const Line& line, const std::string& why) {
    Log::Warn(S().source + ":" + std::to_string(line.number) + ": " + why + "; the line is ignored");
}

// One line of the file; `section` is the section the lines above left open.
Line ParseLine(std::string_view raw, int number, std::string& section) {
    Line line;
    line.text = std::string(raw);
    line.number = number;
    line.section = section;
    const std::string_view t = Trim(raw);
    if (t.empty()) return line;
    if (t.front() == '#' || t.front() == ';') {
        line.kind = LineKind::Comment;
        return line;
    }
    if (t.front() == '[') {
        const std::string_view name = t.back() == ']' ? Trim(t.substr(1, t.size() - 2)) : std::string_view();
        if (t.back() != ']' || !IsName(name)) {
            line.kind = LineKind::Bad;
            Report(line, "'" + std::string(t) + "' is not a [section] header");
            // The entries under it would land in the wrong section: they go with it.
            section = "\x01";
            line.section = section;
            return line;
        }
        section = Lower(name);
        line.kind = LineKind::Section;
        line.section = section;
        return line;
    }
    const size_t eq = t.find('=');
    const std::string_view key = eq == std::string_view::npos ? std::string_view() : Trim(t.substr(0, eq));
    line.kind = LineKind::Bad;
    if (eq == std::string_view::npos)
        Report(line, "'" + std::string(t) + "' is not 'key = value'");
    else if (!IsName(key))
        Report(line, "'" + std::string(key) + "' is not a setting's name");
    else if (section.empty())
        Report(line, "'" + std::string(key) + "' comes before any [section]");
    else if (section == "\x01")
        Report(line, "'" + std::string(key) + "' is under a broken [section] header");
    else {
        line.kind = LineKind::Entry;
        line.key = Lower(key);
        std::string_view value = t.substr(eq + 1);
        // A comment after a value starts with a '#' that follows a space.
        for (size_t i = 1; i < value.size(); ++i)
            if (value[i] == '#' && std::isspace(static_cast<unsigned char>(value[i - 1]))) {
                size_t start = i;
                while (start > 0 && std::isspace(static_cast<unsigned char>(value[start - 1]))) --start;
                line.comment = std::string(value.substr(start));
                value = value.substr(0, start);
                break;
            }
        line.value = std::string(Trim(value));
    }
    return line;
}

// The entry that counts for a key: the last one, as a reader going down the file keeps.
Line* Find(std::string_view section, std::string_view key) {
    const std::string s = Lower(section), k = Lower(key);
    auto& lines = S().lines;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->kind == LineKind::Entry && it->section == s && it->key == k) return &*it;
    return nullptr;
}

bool Write() {
    State& s = S();
    if (s.path.empty()) return true;
    std::error_code ec;
    const fs::path parent = fs::path(s.path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        Log::Error("settings folder '" + parent.string() + "' cannot be created: " + ec.message());
        return false;
    }
    return DataFolder::WriteAtomic(s.path, SettingsFile::Text());
}

void Warn(const Line& line, std::string_view key, std::string_view wants, const std::string& fallback) {
    Log::Warn(S().source + ":" + std::to_string(line.number) + ": '" + std::string(key) + "' wants " +
              std::string(wants) + ", not '" + line.value + "'; using " + fallback);
}

std::string FloatText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

std::string SettingsFile::DefaultPath() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "quillmoor" / "settings.ini").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".config" / "quillmoor" / "settings.ini").string();
    return (fs::temp_directory_path() / "quillmoor" / "settings.ini").string();
}

void SettingsFile::Parse(std::string_view text, std::string_view source) {
    State& s = S();
    s.lines.clear();
    s.source = std::string(source);
    std::string section;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        s.lines.push_back(ParseLine(raw, ++number, section));
    }
}

bool SettingsFile::Open(const std::string& path) {
    Close();
    State& s = S();
    s.source = path;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        s.path = path;
        return true;
    }
    const auto size = fs::file_size(path, ec);
    if (!ec && size > kMaxBytes) {
        DataFolder::MoveAside(path, "settings file of " + std::to_string(size) + " bytes (at most " +
                                        std::to_string(kMaxBytes) + ")");
        s.path = path;
        return true;
    }
    const auto text = DataFolder::Read(path);
    if (!text) {
        Log::Error("settings file '" + path + "' cannot be read; settings are kept for this run only");
        return false;
    }
    Parse(*text, path);
    s.path = path;
    return true;
}

void SettingsFile::Close() {
    S() = State{};
}

const std::string& SettingsFile::Path() {
    return S().path;
}

std::optional<std::string> SettingsFile::Get(std::string_view section, std::string_view key) {
    if (const Line* line = Find(section, key)) return line->value;
    return std::nullopt;
}

std::string SettingsFile::GetString(std::string_view section, std::string_view key,
                                    std::string_view fallback) {
    const Line* line = Find(section, key);
    return line ? line->value : std::string(fallback);
}

int SettingsFile::GetInt(std::string_view section, std::string_view key, int fallback, int min, int max) {
    const Line* line = Find(section, key);
    if (!line) return fallback;
    int v = 0;
    const auto [end, ec] = std::from_chars(line->value.data(), line->value.data() + line->value.size(), v);
    if (ec != std::errc() || end != line->value.data() + line->value.size() || v < min || v > max) {
        Warn(*line, key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max),
             std::to_string(fallback));
        return fallback;
    }
    return v;
}

float SettingsFile::GetFloat(std::string_view section, std::string_view key, float fallback, float min,
                             float max) {
    const Line* line = Find(section, key);
    if (!line) return fallback;
    char* end = nullptr;
    const float v = std::strtof(line->value.c_str(), &end);
    if (line->value.empty() || *end != '\0' || !std::isfinite(v) || v < min || v > max) {
        Warn(*line, key, "a number from " + FloatText(min) + " to " + FloatText(max), FloatText(fallback));
        return fallback;
    }
    return v;
}

bool SettingsFile::GetBool(std::string_view section, std::string_view key, bool fallback) {
    const Line* line = Find(section, key);
    if (!line) return fallback;
    const std::string v = Lower(line->value);
    if (v == "true" || v == "on" || v == "yes" || v == "1") return true;
    if (v == "false" || v == "off" || v == "no" || v == "0") return false;
    Warn(*line, key, "on or off", fallback ? "on" : "off");
    return fallback;
}

bool SettingsFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string s = Lower(section), k = Lower(key);
    const std::string text = k + " = " + std::string(value);
    if (Line* line = Find(s, k)) {
        if (line->value == value) return true;
        line->value = std::string(value);
        line->text = text + line->comment;
        return Write();
    }
    auto& lines = S().lines;
    Line entry;
    entry.kind = LineKind::Entry;
    entry.section = s;
    entry.key = k;
    entry.value = std::string(value);
    entry.text = text;
    // After the last entry or comment of the section, so a blank line before the next
    // section stays where it is.
    auto header = std::find_if(lines.begin(), lines.end(),
                               [&](const Line& l) { return l.kind == LineKind::Section && l.section == s; });
    if (header == lines.end()) {
        if (!lines.empty() && lines.back().kind != LineKind::Blank) lines.push_back(Line{});
        Line h;
        h.kind = LineKind::Section;
        h.section = s;
        h.text = "[" + s + "]";
        lines.push_back(h);
        lines.push_back(entry);
        return Write();
    }
    auto last = header;
    for (auto it = header + 1; it != lines.end() && it->section == s && it->kind != LineKind::Section; ++it)
        if (it->kind != LineKind::Blank) last = it;
    lines.insert(last + 1, entry);
    return Write();
}

bool SettingsFile::SetInt(std::string_view section, std::string_view key, int value) {
    return Set(section, key, std::to_string(value));
}
bool SettingsFile::SetFloat(std::string_view section, std::string_view key, float value) {
    return Set(section, key, FloatText(value));
}
bool SettingsFile::SetBool(std::string_view section, std::string_view key, bool value) {
    return Set(section, key, value ? "on" : "off");
}

bool SettingsFile::Remove(std::string_view section, std::string_view key) {
    const std::string s = Lower(section), k = Lower(key);
    auto& lines = S().lines;
    const auto before = lines.size();
    std::erase_if(lines,
                  [&](const Line& l) { return l.kind == LineKind::Entry && l.section == s && l.key == k; });
    return lines.size() == before || Write();
}

std::string SettingsFile::Text() {
    std::string out;
    for (const Line& l : S().lines) out += l.text + "\n";
    return out;
}

}  // namespace qm
