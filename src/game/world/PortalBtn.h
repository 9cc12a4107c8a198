#pragma once
// A switch: it powers a portal's trigger (or, for a field switch, shuts it off for 15 s),
// or raises and lowers a flight of stairs. Some need a key in the hand.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class Animator;
class PortalStears;

class PortalBtn : public Component {
    QM_COMPONENT(PortalBtn)
public:
    static constexpr float kFieldOffSeconds = 15;

    Ref<SceneObject> portalTrigger;
    bool needKey = false;
    Ref<SceneObject> key;
    bool work = false;
    bool electricField = false;
    Ref<PortalStears> portalStears;
    bool final = false;

    void Reflect(Fields& f) override;
    void TurnOnPortal(bool what);

private:
    Routine FieldOff();
};

}  // namespace qm
