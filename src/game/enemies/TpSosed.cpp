#include "game/enemies/TpSosed.h"

#include "game/enemies/EnemyController.h"
#include "game/foundation/ConstNames.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"

namespace qm {

REGISTER_COMPONENT(TpSosed);

void TpSosed::Reflect(Fields& f) {
    f("pos", pos);
}

void TpSosed::OnTriggerEnter(Collider& other) {
    Move(other);
}

void TpSosed::OnTriggerStay(Collider& other) {
    Move(other);
}

void TpSosed::Move(Collider& other) {
    if (!pos || !other.CompareTag(ConstNames::ENEMY_TAG)) return;
    SceneObject* body = other.gameObject();
    auto* neighbour = body->GetComponentInParent<EnemyController>();
    if (!neighbour || neighbour->_state != EnemyState::Patrol) return;
    NavAgent* agent = neighbour->NavAgent.Get();
    if (agent) agent->SetEnabled(false);
    neighbour->node().SetPosition(pos->Position());
    if (agent) agent->SetEnabled(true);
    EventTrace::Emit("enemy_moved", {{"enemy", "neighbor"}, {"to", pos->Position()}});
}

}  // namespace qm
