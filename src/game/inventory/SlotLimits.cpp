/*
 * Cuts an inventory list to the slot and stack limits, logs what it changed against the list's
 * source, and words the notes that callers may collect and join into one line.
 */
#include "game/inventory/SlotLimits.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace qm {

std::string SlotLimits::Where(std::size_t index) {
    return "slot " + std::to_string(index);
}

void SlotLimits::Note(ReadNotes* notes, const std::string& what) {
    if (notes) notes->push_back(what);
}

// Needs at least one note, because it starts from front(); three notes give the first one followed
// by "(and 2 more)".
std::string SlotLimits::Joined(const ReadNotes& notes) {
    std::string out = notes.front();
    if (notes.size() > 1) out += " (and " + std::to_string(notes.size() - 1) + " more)";
    return out;
}

// Keeps a list the game can rebuild in bounded time: a hostile count would otherwise have
// the inventory make billions of objects at level start.
void SlotLimits::CutToLimits(SlotsData& data, const std::string& source, ReadNotes* notes) {
    if (data._slots.size() > kMaxSlots) {
        const std::string what = std::to_string(data._slots.size()) + " slots, only the first " +
                                 std::to_string(kMaxSlots) + " are kept";
        Log::Warn(source + ": " + what);
        Note(notes, what);
        data._slots.resize(kMaxSlots);
    }
    // Comes after the cut, so slots that were dropped are not reported as well. A count of 12000
    // becomes 9999 and -5 becomes 0.
    for (std::size_t i = 0; i < data._slots.size(); ++i) {
        int32_t& n = data._slots[i].CollectableNumber;
        const int32_t kept = std::clamp(n, 0, kMaxCollectableNumber);
        if (kept == n) continue;
        const std::string what =
            Where(i) + " counts " + std::to_string(n) + ", read as " + std::to_string(kept);
        Log::Warn(source + ": " + what);
        Note(notes, what);
        n = kept;
    }
}

}  // namespace qm
