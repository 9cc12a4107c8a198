#pragma once
// The shocker: one shock shot a battery; the spark paralyses, stuns and short-circuits.
#include <string>

#include "game/weapons/MagazineGun.h"

namespace qm {

class Shocker : public MagazineGun {
    QM_COMPONENT(Shocker)
public:
    static constexpr const char* kDefaultBullet = "Bullets/LightningBullet";

    std::string LightningBulletTemplate = kDefaultBullet;
    float shockerBulletSpeed = 2000;

    Shocker();
    void Reflect(Fields& f) override;

    int ShockerShots() const { return Shots(); }

protected:
    const std::string& BulletTemplate() const override { return LightningBulletTemplate; }
    float BulletSpeed() const override { return shockerBulletSpeed; }
};

}  // namespace qm
