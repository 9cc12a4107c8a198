#include "game/enemies/OnYardDetection.h"

#include "game/foundation/ConstNames.h"
#include "game/foundation/TutorialCalls.h"
#include "game/services/Analitics.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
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
    auto* tutorial = Context().GetOrNull<TutorialCalls>();
    if (tutorial && inside) tutorial->ShowBottleHint();
    if (tutorial && !inside && tutorial->CurrentPhaseEquel(11)) tutorial->ShowMyHomeDoorHard();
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
