#pragma once
// The legacy inventory files: one slot list in the binary MS-NRBF form, read through the
// level records' reader.
#include <optional>
#include <string>
#include <string_view>

#include "game/inventory/SlotLimits.h"
#include "game/inventory/SlotsData.h"

namespace qm {

class LegacyInventory {
public:
    // None when the bytes are damaged or hold something else. With `notes` a slot that does
    // not read (a name that is not UTF-8) is left out and noted. Counts and slots past the
    // limits are cut (noted).
    static std::optional<SlotsData> FromLegacy(std::string_view bytes, std::string& error,
                                               SlotLimits::ReadNotes* notes = nullptr);
    // The same from a file; none when it is missing, unreadable or far too large.
    static std::optional<SlotsData> ReadFile(const std::string& path, std::string& error,
                                             SlotLimits::ReadNotes* notes = nullptr);
};

}  // namespace qm
