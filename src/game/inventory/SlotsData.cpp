/*
 * Looks up and removes slots by name with a linear scan, so the first match counts when names
 * repeat.
 */
#include "game/inventory/SlotsData.h"

#include <algorithm>

namespace qm {

// The pointer aims into `_slots`; adding or removing slots can invalidate it.
Slot* SlotsData::Find(const std::string& name) {
    auto it = std::find_if(_slots.begin(), _slots.end(), [&](const Slot& s) { return s._name == name; });
    return it == _slots.end() ? nullptr : &*it;
}

const Slot* SlotsData::Find(const std::string& name) const {
    // Dropping const is fine here because the other overload only reads.
    return const_cast<SlotsData*>(this)->Find(name);
}

bool SlotsData::Remove(const std::string& name) {
    auto it = std::find_if(_slots.begin(), _slots.end(), [&](const Slot& s) { return s._name == name; });
    if (it == _slots.end()) return false;
    _slots.erase(it);
    return true;
}

}  // namespace qm
