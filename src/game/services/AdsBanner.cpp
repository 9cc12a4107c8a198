#include "game/services/AdsBanner.h"

#include "game/services/AdsManagerNew.h"
#include "game/services/Analitics.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(AdsBanner);

void AdsBanner::Reflect(Fields& f) {
    f("banner", banner);
}

void AdsBanner::Start() {
    if (AdsManagerNew::UnaskedAdvertsOff() || !banner) return;
    banner->SetActive(true);
    shown_ = true;
    Analitics::AdEvent("banner_loaded", "banner");
    Analitics::AdEvent("banner_show", "banner");
    EventTrace::Emit("advert", {{"kind", "banner"}, {"outcome", "shown"}});
}

void AdsBanner::OnDisable() {
    if (!shown_) return;
    shown_ = false;
    if (banner) banner->SetActive(false);
    EventTrace::Emit("advert", {{"kind", "banner"}, {"outcome", "closed"}});
}

}  // namespace qm
