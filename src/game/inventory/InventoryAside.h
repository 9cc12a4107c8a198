#pragma once
// Inventory files the game cannot read whole are moved aside, where the player (or we) can
// still find them, never overwritten; the level tells the player once.
#include <cstddef>
#include <string>

namespace qm {

class InventoryAside {
public:
    // Moves `path` (`file` as the data folder names it) aside because of `why`; the game goes
    // on with what could be read of it (`kept` slots). Reported as `inventory_damaged`.
    static void SetAside(const std::string& path, const std::string& file, const std::string& why,
                         std::size_t kept);
    // Whether a file was set aside since the last call.
    static bool TakeDamageNotice();
};

}  // namespace qm
