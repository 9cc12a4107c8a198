/*
 * Moves an inventory file aside, reports it as an event and raises a flag that the next query
 * hands out and clears.
 */
#include "game/inventory/InventoryAside.h"

#include <utility>

#include "platform/core/EventTrace.h"
#include "platform/storage/DataFolder.h"

namespace qm {
namespace {

bool damageNotice = false;

}  // namespace

void InventoryAside::SetAside(const std::string& path, const std::string& file, const std::string& why,
                              std::size_t kept) {
    // Only a result longer than the original path counts as a new name; otherwise movedName stays
    // empty and the event carries an empty moved_to.
    const std::string moved = DataFolder::MoveAside(path, why);
    // Named as the file is, inside the data folder: "/save_inv.dat.damaged-1".
    const std::string movedName =
        moved.size() > path.size() ? file + moved.substr(path.size()) : std::string();
    EventTrace::Emit("inventory_damaged",
                     {{"file", file},
                      {"moved_to", movedName.empty() ? TraceValue() : TraceValue(movedName)},
                      {"kept", kept}});
    damageNotice = true;
}

bool InventoryAside::TakeDamageNotice() {
    // Reading clears the flag, so several files set aside between two calls give one notice.
    return std::exchange(damageNotice, false);
}

}  // namespace qm
