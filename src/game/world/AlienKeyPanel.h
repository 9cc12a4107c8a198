#pragma once
// The laboratory panel (tagged "LabPanel") that activates the alien key: through the key's
// puzzle when the level has one (KeyPuzzle), else at once, the inventory swapping the keys
// (WorldInventory).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class AlienKeyPanel : public Component {
    QM_COMPONENT(AlienKeyPanel)
public:
    Ref<SceneObject> alienKey;           // the key the puzzle gives
    Ref<SceneObject> alienKeyActivated;  // the activated key's inventory item

    void Reflect(Fields& f) override;
    void Use();
};

}  // namespace qm
