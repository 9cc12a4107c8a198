#include "game/world/RandomLeverage.h"

#include "game/foundation/WorldSound.h"
#include "game/world/Leverage.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(RandomLeverage);

Event RandomLeverage::checkCombination;

void RandomLeverage::Reflect(Fields& f) {
    f("leverage", leverage);
    f("door", door);
}

void RandomLeverage::Draw(float a, float b, float c) {
    on = {a >= 0.5f, b >= 0.5f, c >= 0.5f};
    if (!on[0] && !on[1] && !on[2]) on[0] = true;
}

void RandomLeverage::Start() {
    const float a = Random::Value(), b = Random::Value(), c = Random::Value();
    Draw(a, b, c);
    if (leverage.size() != on.size())
        Log::Warn("lever puzzle " + gameObject()->Path() + " wants three levers");
}

void RandomLeverage::OnEnable() {
    check_ = checkCombination.Subscribe([this] { CheckCombination(); });
}

void RandomLeverage::OnDisable() {
    check_.Reset();
}

void RandomLeverage::CheckCombination() {
    bool right = leverage.size() == on.size();
    for (size_t i = 0; right && i < on.size(); ++i) right = leverage[i] && leverage[i]->turnOn == on[i];
    const bool was = openDoor;
    openDoor = right;
    if (right) {
        if (door) door->SetActive(false);
        WorldSound::Play(*gameObject(), Clips::OpenPipeGate);
    } else if (door) {
        door->SetActive(true);
    }
    if (was != right) EventTrace::Emit("lever_combination", {{"name", gameObject()->name}, {"right", right}});
}

}  // namespace qm
