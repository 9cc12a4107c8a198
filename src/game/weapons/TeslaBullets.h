#pragma once
// A projectile bonus that does nothing yet.
#include "game/weapons/Abilities.h"

namespace qm {

class TeslaBullets : public Abilities {
public:
    void Procces() override {}
};

}  // namespace qm
