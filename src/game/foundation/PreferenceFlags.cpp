#include "game/foundation/PreferenceFlags.h"

#include "platform/storage/PlayerPrefs.h"

namespace qm {

void PreferenceFlags::SetBool(std::string_view name, bool value) { PlayerPrefs::SetInt(name, value ? 1 : 0); }

bool PreferenceFlags::GetBool(std::string_view name) { return PlayerPrefs::GetInt(name) == 1; }

bool PreferenceFlags::GetBool(std::string_view name, bool defaultValue) {
    if (!PlayerPrefs::HasKey(name)) return defaultValue;
    return GetBool(name);
}

}  // namespace qm
