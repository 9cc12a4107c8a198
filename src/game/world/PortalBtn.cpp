#include "game/world/PortalBtn.h"

#include "game/foundation/WorldSound.h"
#include "game/world/PortalStears.h"
#include "game/world/WorldHud.h"
#include "game/world/WorldPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(PortalBtn);

void PortalBtn::Reflect(Fields& f) {
    f("portalTrigger", portalTrigger);
    f("needKey", needKey);
    f("key", key);
    f("work", work);
    f("electricField", electricField);
    f("portalStears", portalStears);
    f("final", final);
}

void PortalBtn::TurnOnPortal(bool what) {
    // A refused press keeps the switch where it was: the next press asks for the same again.
    if (needKey && (!key || WorldPlayer::InHands(Context()) != key.Get())) {
        WorldHud::Popup("ACCES_DENEID");
        EventTrace::Emit("switch", {{"name", gameObject()->name}, {"on", work}, {"refused", true}});
        return;
    }
    work = what;
    if (portalStears) {
        portalStears->HandleStears(what);
    } else if (electricField) {
        StartRoutine(FieldOff());
    } else if (portalTrigger) {
        portalTrigger->SetActive(what);
    }
    if (auto* anim = gameObject()->GetComponent<Animator>())
        anim->Play(work ? "LevelArmAnim" : "LevelArmAnimBack");
    WorldSound::Play(*gameObject(), final ? Clips::PortalStart : Clips::Leverarm);
    EventTrace::Emit("switch", {{"name", gameObject()->name}, {"on", work}, {"refused", false}});
}

Routine PortalBtn::FieldOff() {
    if (!portalTrigger) co_return;
    Ref<SceneObject> field = portalTrigger;
    field->SetActive(false);
    co_await WaitSeconds(kFieldOffSeconds);
    if (field) field->SetActive(true);
}

}  // namespace qm
