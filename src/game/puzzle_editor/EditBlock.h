#pragma once
// One car placed in the level editor: pressed, it follows the pointer (snapped to the grid
// by its SnapToGrid) until the pointer lets go. A new car follows from the moment it is made.
#include "game/puzzle/BlockOrientation.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerHandler.h"

namespace qm {

class EditBlock : public Component, public PointerHandler {
    QM_COMPONENT(EditBlock)
public:
    BlockOrientation::Orientation orientation = BlockOrientation::Orientation::Horizontal;
    int X = 0, Y = 0;  // its cell, worked out when the level is saved
    int carType = 2;   // 2 a car, 3 a truck
    bool isPlayer = false;
    bool selected = false;
    Vector3 mOffset;
    float mZcoord = 0;
    Vector3 currPos;
    Vector2 startMousePos;
    float startMouseTime = 0;

    void Update() override;
    void OnPointerDown(const PointerEventData& e) override;

    // Follows pointer `pointerId` (grab offset `offset`) until it is let go.
    void Follow(int pointerId, Vector3 offset);
    // Position in editor units: the centre of its first cell (the left one, or the top one).
    Vector3 Position() const;
    void SetPosition(Vector3 p);
    // Shape and face for its length, axis and whether it is the player's car.
    void Refresh();

private:
    int pointerId_ = 0;
};

}  // namespace qm
