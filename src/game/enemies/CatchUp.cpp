#include "game/enemies/CatchUp.h"

#include "game/enemies/CopController.h"
#include "game/enemies/PlayerCapture.h"
#include "game/foundation/PlayerBody.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(CatchUp);

void CatchUp::Start() {
    _transform = &node();
    cop = gameObject()->GetComponent<CopController>();
}

void CatchUp::Update() {
    PlayerBody* body = Context().GetOrNull<PlayerBody>();
    if (!body || !body->BodyNode() || !cop) return;
    _distToTarget = Vector3::Distance(node().Position(), body->BodyNode()->Position());
    if (_distToTarget <= PlayerCapture::kReach && cop->currentState == EnemyState::ChasePlayer &&
        !corStarted && !body->ChapterComplete()) {
        corStarted = true;
        StartRoutine(Capture());
    }
}

Routine CatchUp::Capture() {
    co_await StartRoutine(
        PlayerCapture::Catch(*this, Catcher::Policeman, _distToTarget, [this](PlayerBody& body) {
            const Vector3 to = body.BodyNode()->Position() - node().Position();
            if (Vector3{to.x, 0, to.z}.SqrMagnitude() > 1e-8f)
                node().SetRotation(Quaternion::LookRotation({to.x, 0, to.z}));
            if (cop) cop->StartCorWaitOnPoint();
        }));
    // His catch always ends in the level starting again, while the curtain is still closing:
    // the flag stays set so that the wait on his point does not catch the frozen player anew.
}

void CatchUp::RestartLevel() {
    PlayerCapture::RestartLevel();
}

}  // namespace qm
