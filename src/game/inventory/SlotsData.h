#pragma once
// The saved inventory: one slot per occupied HUD slot, in slot order. Both inventory files
// (the game's and the bought items') hold one of these.
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct Slot {
    std::string _name;       // the item kind
    bool _isFinded = false;  // in use; the game writes true and skips false slots
    bool isCollectable = false;
    int32_t CollectableNumber = 0;  // stack size; 0 for unique items
    bool available = false;         // written as false, never read
    bool isBought = false;

    Slot() = default;
    Slot(std::string name, bool bought, bool collectable)
        : _name(std::move(name)), isCollectable(collectable), isBought(bought) {}
    Slot(std::string name, int32_t collectableNumber, bool bought, bool collectable)
        : _name(std::move(name)),
          isCollectable(collectable),
          CollectableNumber(collectableNumber),
          isBought(bought) {}

    bool operator==(const Slot&) const = default;
};

struct SlotsData {
    std::vector<Slot> _slots;

    // The first slot of this kind, or null.
    Slot* Find(const std::string& name);
    const Slot* Find(const std::string& name) const;
    // Removes the first slot of this kind; false when there was none.
    bool Remove(const std::string& name);

    bool operator==(const SlotsData&) const = default;
};

}  // namespace qm
