#pragma once
// The officer's beat: every node under this object, by name length, then by name.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class Node;

class CopNavPoints : public Component {
    QM_COMPONENT(CopNavPoints)
public:
    static std::vector<Ref<Node>> copNavPoints;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qm
