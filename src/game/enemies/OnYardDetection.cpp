#include "game/enemies/OnYardDetection.h"

#include "game/foundation/ConstNames.h"
#include "game/services/Analitics.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/physics/Collider.h"

namespace qm {

REGISTER_COMPONENT(OnYardDetection);

bool OnYardDetection::onYard = false;

void OnYardDetection::Start() {
    onYard = false;
}

void OnYardDetection::Update() {
    _onYard = onYard;
}

void OnYardDetection::Set(bool inside) {
    if (onYard == inside) return;
    onYard = inside;
    EventTrace::Emit("yard", {{"inside", inside}});
    Analitics::InYardEvent(inside);
}

void OnYardDetection::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(ConstNames::PLAYER_TAG)) Set(true);
}

void OnYardDetection::OnTriggerStay(Collider& other) {
    if (other.CompareTag(ConstNames::PLAYER_TAG)) Set(true);
}

void OnYardDetection::OnTriggerExit(Collider& other) {
    if (other.CompareTag(ConstNames::PLAYER_TAG)) Set(false);
}

}  // namespace qm
