#pragma once
// The inventory files' text form: a slot list as indented JSON, and its reader.
#include <optional>
#include <string>

#include "game/inventory/SlotLimits.h"
#include "game/inventory/SlotsData.h"

namespace qm {

class InventoryText {
public:
    // Keys in member order, indented.
    static std::string ToJson(const SlotsData& data);
    // Any whitespace, any key order, missing keys as defaults. None when the text is no
    // slot list. Without `notes` a slot of the wrong shape refuses the whole text; with
    // them it is left out (an integral count "2.0" is read) and noted.
    static std::optional<SlotsData> FromJson(const std::string& text, std::string& error,
                                             SlotLimits::ReadNotes* notes = nullptr);
};

}  // namespace qm
