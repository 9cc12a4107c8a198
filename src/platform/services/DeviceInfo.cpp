#include "platform/services/DeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"

namespace qm {
namespace {

std::string& LanguageOverride() {
    static std::string name;
    return name;
}

std::string& ModelFile() {
    static std::string path;
    return path;
}

constexpr const char* kFirmwareModelFile = "/sys/devices/virtual/dmi/id/product_name";

// ISO 639-1 codes of the languages a player is likely to run with.
constexpr std::pair<const char*, const char*> kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},     {"fa", "Persian"},    {"fi", "Finnish"},    {"fo", "Faroese"},
    {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},
    {"hu", "Hungarian"},  {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},
    {"ja", "Japanese"},   {"ka", "Georgian"},   {"kk", "Kazakh"},     {"ko", "Korean"},
    {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"ms", "Malay"},      {"nb", "Norwegian"},
    {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sr", "Serbian"},    {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

std::string Trim(std::string s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

}  // namespace

std::string DeviceInfo::LanguageFromLocale(std::string_view locale) {
    // "de_DE.UTF-8@euro": the language is everything before the territory, codeset and modifier.
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const auto& [iso, name] : kLanguages)
        if (code == iso) return name;
    return "Unknown";
}

std::string DeviceInfo::SystemLanguage() {
    if (!LanguageOverride().empty()) return LanguageOverride();
    // The same precedence the C library uses for messages.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        std::string_view v(value);
        // The C locale names no language; a lower-priority variable might.
        if (v == "C" || v == "POSIX" || v.starts_with("C.")) continue;
        return LanguageFromLocale(v);
    }
    return "Unknown";
}

void DeviceInfo::SetSystemLanguageForTests(std::string name) {
    LanguageOverride() = std::move(name);
}

std::string DeviceInfo::DeviceModel() {
    std::string path = ModelFile().empty() ? std::string(kFirmwareModelFile) : ModelFile();
    std::ifstream in(path);
    std::string model;
    if (in) std::getline(in, model);
    model = Trim(model);
    return model.empty() ? "Linux PC" : model;
}

void DeviceInfo::SetModelFileForTests(std::string path) {
    ModelFile() = std::move(path);
}

int DeviceInfo::TotalMemoryMB() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long kb = 0;
    while (in >> key) {
        if (key == "MemTotal:") {
            in >> kb;
            return static_cast<int>(kb / 1024);
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

bool DeviceInfo::NetworkReachable() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", ec)) {
        if (entry.path().filename() == "lo") continue;
        std::ifstream state(entry.path() / "operstate");
        std::string s;
        if (state >> s && s == "up") return true;
    }
    return false;
}

}  // namespace qm
