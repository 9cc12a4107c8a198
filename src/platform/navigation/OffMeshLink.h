#pragma once
// A navigation link between two places walking cannot join (a window sill, a fence).
// Agents plan across it only while the component is enabled and `activated` holds.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class Node;

class OffMeshLink : public Component {
    QM_COMPONENT(OffMeshLink)
public:
    Ref<Node> startTransform;
    Ref<Node> endTransform;
    bool biDirectional = true;

    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    bool Activated() const { return activated_; }
    void SetActivated(bool a);
    // Whether an agent stands on the link now.
    bool Occupied() const { return occupants_ > 0; }

private:
    friend class NavAgent;
    friend class NavMesh;
    bool activated_ = true;
    int occupants_ = 0;
    int id_ = -1;
};

}  // namespace qm
