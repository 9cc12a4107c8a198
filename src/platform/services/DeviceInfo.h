#pragma once
// What the game may ask about the device it runs on.
#include <string>
#include <string_view>

namespace qm {

class DeviceInfo {
public:
    // The user's language as an English name ("German", "Japanese", "Chinese"), read from
    // LC_ALL, LC_MESSAGES, then LANG; "Unknown" when none names a language.
    static std::string SystemLanguage();
    // Maps a locale string ("de_DE.UTF-8", "pt-BR", "zh_CN") to a language name as above.
    static std::string LanguageFromLocale(std::string_view locale);
    // Makes SystemLanguage answer `name`; an empty name goes back to the environment.
    static void SetSystemLanguageForTests(std::string name);

    // The machine's product name, or "Linux PC" when the firmware does not tell.
    static std::string DeviceModel();
    // Reads the model from another file; empty goes back to the firmware's file.
    static void SetModelFileForTests(std::string path);

    // Installed memory in megabytes (MemTotal of /proc/meminfo); 0 when it cannot be read.
    static int TotalMemoryMB();
    // Whether a network interface other than the loopback one is up.
    static bool NetworkReachable();
};

}  // namespace qm
