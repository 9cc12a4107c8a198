#include "game/weapons/Blaster.h"

#include "game/foundation/ConstNames.h"
#include "game/foundation/MyConstants.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace qm {

REGISTER_COMPONENT(Blaster);

Blaster::Blaster()
    : MagazineGun(ConstNames::BLASTER_SHOTS, MyConstants::BlasterMagazine, Clips::BlasterCharge) {}

void Blaster::Reflect(Fields& f) {
    f("lamps", lamps);
    f("inActiveColor", inActiveColor);
    f("fireRate", fireRate);
    f("CryoBulletTemplate", CryoBulletTemplate);
    f("bulletPlace", bulletPlace);
    f("bulletSpeed", bulletSpeed);
}

void Blaster::Start() {
    if (lamps.empty()) {
        std::vector<MeshRenderer*> all = gameObject()->GetComponentsInChildren<MeshRenderer>(true);
        for (size_t i = 1; i < all.size(); ++i) lamps.emplace_back(all[i]);
    }
    if (lamps.size() < static_cast<size_t>(MyConstants::BlasterMagazine))
        Log::Warn("Blaster " + gameObject()->name + ": " + std::to_string(lamps.size()) +
                  " lamps for a magazine of " + std::to_string(MyConstants::BlasterMagazine));
    if (!lamps.empty() && lamps[0]) {
        activeColor = lamps[0]->GetMaterial().color;
        activeGlow_ = lamps[0]->GetMaterial().emissionColor;
    }
    MagazineGun::Start();
}

void Blaster::ShowShots() {
    for (size_t i = 0; i < lamps.size(); ++i) {
        MeshRenderer* lamp = lamps[i].Get();
        if (!lamp) continue;
        const bool lit = static_cast<int>(i) < Shots();
        lamp->GetMaterial().color = lit ? activeColor : inActiveColor;
        lamp->GetMaterial().emissionColor = lit ? activeGlow_ : Color::Black();
    }
}

}  // namespace qm
