#include "game/world/ElectricField.h"

#include "game/foundation/WorldSound.h"
#include "game/world/WorldHud.h"
#include "game/world/WorldPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(ElectricField);

void ElectricField::Reflect(Fields& f) {
    f("electricField", electricField);
    f("cutters", cutters);
}

void ElectricField::TurnOffFieldForever() {
    SceneObject* held = WorldPlayer::InHands(Context());
    if (!held || !cutters || held->name != cutters->name) {
        WorldHud::Popup("ELECTRO_FIELD");
        return;
    }
    WorldHud::Popup("FIELD_SHUTDOWN");
    cut_ = true;
    if (electricField) electricField->SetActive(false);
    WorldSound::Play(*gameObject(), Clips::ElectricFieldOff);
    EventTrace::Emit("field", {{"name", gameObject()->name}, {"live", false}, {"cause", "cut"}});
}

void ElectricField::TurnOffFieldForTime(float time) {
    if (!electricField) return;
    StartRoutine(Down(time));
}

Routine ElectricField::Down(float time) {
    electricField->SetActive(false);
    WorldHud::Popup("FIELD_SHUTDOWN");
    EventTrace::Emit("field", {{"name", gameObject()->name}, {"live", false}, {"cause", "shot"}});
    co_await WaitSeconds(time);
    // A field cut meanwhile stays down.
    if (!electricField || cut_) co_return;
    electricField->SetActive(true);
    EventTrace::Emit("field", {{"name", gameObject()->name}, {"live", true}, {"cause", "shot"}});
}

}  // namespace qm
