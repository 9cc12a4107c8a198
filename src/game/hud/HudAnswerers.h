#pragma once
// What the HUD asks of the modules above it, each provided in the level's context by the
// one that answers: the chapter script sets the first night up when the curtain closes on
// chapter 2, and the inventory says which of its slots shows first (the slot hint's pulse).
namespace qm {

class SceneObject;

class FirstNightSetup {
public:
    virtual ~FirstNightSetup() = default;
    virtual void InitFirstNIghtObjects() = 0;
};

class ShownInventorySlots {
public:
    virtual ~ShownInventorySlots() = default;
    // The first slot of the strip on screen, or null when none shows.
    virtual SceneObject* FirstShownSlot() const = 0;
};

}  // namespace qm
