#pragma once
// What the mechanisms hand to the inventory, which lives in the module above them: the
// inventory provides it in the level's context. Without one the mechanisms only hide what
// the player held (and the alien key is only reported activated).
namespace qm {

class Node;
class SceneObject;

class WorldInventory {
public:
    virtual ~WorldInventory() = default;
    // The laboratory panel or the cleared puzzle: the held key goes, the activated one comes.
    virtual void SwapAlienKeys(SceneObject& heldKey, SceneObject& activated) = 0;
    // A valve gate takes the held valve from its slot to its place for it.
    virtual void HandOverValve(SceneObject& heldValve, Node& place) = 0;
};

}  // namespace qm
