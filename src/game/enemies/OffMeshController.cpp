#include "game/enemies/OffMeshController.h"

#include "game/enemies/EnemyController.h"
#include "game/foundation/Breakable.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/OffMeshLink.h"
#include "platform/render/MeshRenderer.h"

namespace qm {

REGISTER_COMPONENT(OffMeshController);

void OffMeshController::Reflect(Fields& f) {
    f("offMeshLink", offMeshLink);
    f("brokenGlass", brokenGlass);
}

void OffMeshController::OnEnable() {
    startSub_ = EnemyController::OnStartChasing.Subscribe([this] { ActivateOffMeshLink(); });
    finishSub_ = EnemyController::OnFinishChasing.Subscribe([this] { DeactivateOffMeshLink(); });
}

void OffMeshController::OnDisable() {
    startSub_.Reset();
    finishSub_.Reset();
}

void OffMeshController::Start() {
    if (!offMeshLink) offMeshLink = gameObject()->GetComponent<OffMeshLink>();
    if (!offMeshLink) return;
    offMeshLink->SetEnabled(false);
    offMeshLink->SetActivated(false);
    // The end markers are only there for editing.
    for (const Ref<Node>& end : {offMeshLink->startTransform, offMeshLink->endTransform})
        if (end)
            if (auto* r = end->Owner().GetComponent<MeshRenderer>()) r->SetEnabled(false);
}

bool OffMeshController::GlassBroken() const {
    if (!brokenGlass) return true;
    for (const auto& c : brokenGlass->Components())
        if (auto* pane = dynamic_cast<const Breakable*>(c.get())) return pane->IsBroken();
    return true;
}

void OffMeshController::Update() {
    if (!offMeshLink) return;
    omlActivated = offMeshLink->Occupied();
    if (!offMeshLink->Enabled() && GlassBroken()) offMeshLink->SetEnabled(true);
}

void OffMeshController::ActivateOffMeshLink() {
    if (offMeshLink) offMeshLink->SetActivated(true);
}

void OffMeshController::DeactivateOffMeshLink() {
    if (offMeshLink) offMeshLink->SetActivated(false);
}

}  // namespace qm
