#pragma once
// Opens its navigation link (a window sill, a fence) to the neighbour only while he chases,
// and a link through a window only once the pane is broken.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class OffMeshLink;

class OffMeshController : public Component {
    QM_COMPONENT(OffMeshController)
public:
    Ref<OffMeshLink> offMeshLink;
    bool omlActivated = false;
    // The pane in the way, or none: an object whose component is Breakable.
    Ref<SceneObject> brokenGlass;

    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void ActivateOffMeshLink();
    void DeactivateOffMeshLink();

private:
    bool GlassBroken() const;
    Subscription startSub_, finishSub_;
};

}  // namespace qm
