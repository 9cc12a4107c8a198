#pragma once
// What the inventory's slots need of the player, who lives in the module above: his hands,
// his body and his look limit. The player provides it in the level's context while he is
// awake; without one (no player in the scene) the slots only keep books.
namespace qm {

class Node;
class SceneObject;

class InventoryHands {
public:
    virtual ~InventoryHands() = default;

    virtual SceneObject* ObjInHands() const = 0;
    // Puts an object in the hand (or clears it with null); the hand flag follows.
    virtual void SetObjInHands(SceneObject* obj) = 0;
    virtual Node* Body() const = 0;       // where hidden items are kept
    virtual Node* ItemPlace() const = 0;  // the hand anchor
    virtual Node* GunPlace() const = 0;   // the gadget anchor
    virtual void SetPitchLimit(float degrees) = 0;
    virtual void ThrowMapObj(bool isMaximumPower) = 0;
    virtual void ExpandBodyCapsule(bool expand) = 0;
    virtual void CloseBinoculars() = 0;  // a slot touched while the binocular view is open
};

}  // namespace qm
