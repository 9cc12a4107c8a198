#include "game/weapons/Shocker.h"

#include "game/foundation/ConstNames.h"
#include "game/foundation/MyConstants.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(Shocker);

Shocker::Shocker()
    : MagazineGun(ConstNames::SHOCKER_SHOTS, MyConstants::ShockerMagazine, Clips::ShockerShot) {}

void Shocker::Reflect(Fields& f) {
    f("fireRate", fireRate);
    f("LightningBulletTemplate", LightningBulletTemplate);
    f("bulletPlace", bulletPlace);
    f("shockerBulletSpeed", shockerBulletSpeed);
}

}  // namespace qm
