#pragma once
// The blaster: four cryo shots a battery, a lamp lit for each shot left.
#include <string>
#include <vector>

#include "game/weapons/MagazineGun.h"
#include "platform/core/Math.h"

namespace qm {

class MeshRenderer;

class Blaster : public MagazineGun {
    QM_COMPONENT(Blaster)
public:
    static constexpr const char* kDefaultBullet = "Bullets/CryoBullet";

    // The magazine's lamps; left empty, every renderer under the blaster but the first (its body).
    std::vector<Ref<MeshRenderer>> lamps;
    Color activeColor;  // the first lamp's colour at start
    Color inActiveColor{0.2f, 0.2f, 0.2f, 1};
    std::string CryoBulletTemplate = kDefaultBullet;
    float bulletSpeed = 2000;

    Blaster();
    void Reflect(Fields& f) override;
    void Start() override;

    int BlasterShots() const { return Shots(); }

protected:
    const std::string& BulletTemplate() const override { return CryoBulletTemplate; }
    float BulletSpeed() const override { return bulletSpeed; }
    void ShowShots() override;

private:
    Color activeGlow_;
};

}  // namespace qm
