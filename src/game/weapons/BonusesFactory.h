#pragma once
// Makes a projectile bonus from its name: "fire", "tesla", "explsion" (so spelled).
#include <memory>
#include <string_view>

#include "game/weapons/Abilities.h"

namespace qm {

class BonusesFactory {
public:
    // Null for any other name.
    static std::unique_ptr<Abilities> GetBonus(std::string_view bonus);
};

}  // namespace qm
