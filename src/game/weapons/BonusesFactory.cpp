#include "game/weapons/BonusesFactory.h"

#include "game/weapons/ExplosiveBullets.h"
#include "game/weapons/FireBullets.h"
#include "game/weapons/TeslaBullets.h"

namespace qm {

std::unique_ptr<Abilities> BonusesFactory::GetBonus(std::string_view bonus) {
    if (bonus == "fire") return std::make_unique<FireBullets>();
    if (bonus == "tesla") return std::make_unique<TeslaBullets>();
    if (bonus == "explsion") return std::make_unique<ExplosiveBullets>();
    return nullptr;
}

}  // namespace qm
