#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzEntries.h"
#include "game/inventory/InventoryPurchase.h"

namespace qm::fuzz {
namespace {

// What the level may be handed from any file: a list it can rebuild in bounded time
// (at most kMaxSlots slots, each stack at most kMaxCollectableNumber), written back as it
// was read. A name the JSON form cannot hold would come back changed.
void ExpectBuildable(const SlotsData& data) {
    Expect(data._slots.size() <= InventoryPurchase::kMaxSlots, "a list read holds at most kMaxSlots slots");
    for (const Slot& s : data._slots)
        Expect(s.CollectableNumber >= 0 && s.CollectableNumber <= InventoryPurchase::kMaxCollectableNumber,
               "a count read lies within 0 and kMaxCollectableNumber");
    std::string error;
    InventoryPurchase::ReadNotes notes;
    const auto again = InventoryPurchase::FromJson(InventoryPurchase::ToJson(data), error, &notes);
    Expect(again && *again == data && notes.empty(), "a list read is written and read back unchanged");
}

}  // namespace

int ReadInventoryJson(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    InventoryPurchase::ReadNotes notes;
    if (auto list = InventoryPurchase::FromJson(text, error, &notes)) {
        ExpectBuildable(*list);
        // Read whole, the strict reader takes it as it is.
        if (notes.empty()) {
            std::string strictError;
            Expect(InventoryPurchase::FromJson(text, strictError) == list,
                   "a list read whole reads strictly too");
        }
    } else {
        Expect(!error.empty(), "a refused inventory says why");
    }
    return 0;
}

int ReadLegacyInventory(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    InventoryPurchase::ReadNotes notes;
    if (auto list = InventoryPurchase::FromLegacy(bytes, error, &notes)) {
        ExpectBuildable(*list);
    } else {
        Expect(!error.empty(), "a refused legacy inventory says why");
    }
    return 0;
}

}  // namespace qm::fuzz
