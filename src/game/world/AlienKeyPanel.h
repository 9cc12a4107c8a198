#pragma once
// The laboratory panel (tagged "LabPanel") that activates the alien key.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class AlienKeyPanel : public Component {
    QM_COMPONENT(AlienKeyPanel)
public:
    Ref<SceneObject> alienKey;           // the key the puzzle gives
    Ref<SceneObject> alienKeyActivated;  // the activated key's inventory item

    // Swaps the held key for the activated one; the inventory fills this in. Without it the
    // key is only reported activated.
    static void (*swapKeys)(SceneObject& heldKey, SceneObject& activated);
    // Opens the key's puzzle, whose cleared board activates the key; the puzzle screen of the
    // level fills this in. Without one the panel activates the key at once.
    static bool (*openPuzzle)();

    void Reflect(Fields& f) override;
    void Use();
};

}  // namespace qm
