#pragma once
// What an inventory list read from a file may hold, and the notes its readers keep of what
// they left out or read otherwise than written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/inventory/SlotsData.h"

namespace qm {

class SlotLimits {
public:
    // More is cut to these (logged), so a hostile file cannot have the level start build
    // millions of objects. Adding to a list keeps to them too, so the game never writes a
    // list it would cut.
    static constexpr std::size_t kMaxSlots = 1000;
    static constexpr int32_t kMaxCollectableNumber = 9999;
    // An inventory file takes a few kilobytes; anything much larger was not written by us.
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    // What a reader left out of a list or read otherwise than written, one line each.
    using ReadNotes = std::vector<std::string>;

    // Cuts the list and its counts to the limits, logged against `source` and noted.
    static void CutToLimits(SlotsData& data, const std::string& source, ReadNotes* notes);
    // "slot 3", for the readers' messages.
    static std::string Where(std::size_t index);
    // Keeps `what` when the caller asked for notes.
    static void Note(ReadNotes* notes, const std::string& what);
    // The first note, and how many more: one line for the log and the file set aside.
    static std::string Joined(const ReadNotes& notes);
};

}  // namespace qm
