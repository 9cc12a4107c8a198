#pragma once
// One block on the play screen: follows a finger or the mouse along its axis up to the
// nearest blocks, flies on when flung, snaps to a whole cell on release and writes its new
// place into the shared board at once. The move counts when the snap has settled.
#include <cstdint>

#include "game/puzzle/Block.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerHandler.h"

namespace qm {

class BlockMovement : public Component, public PointerHandler {
    QM_COMPONENT(BlockMovement)
public:
    bool isthiscurrHintObj = false;
    Block thisBlock, previousBlock;
    int32_t thisblockId = 0;
    // Drag limits in board-local units, worked out when a touch starts.
    float Left = 0, Right = 0, Up = 0, Down = 0;
    bool SwipeStart = false, LerpStart = false;
    Vector2 startPos;
    Vector2 startMousePos;
    float startMouseTime = 0;
    Vector3 swipeStartPos, swipeEndPos;
    float speed = 0;
    float LerpStartTime = 0;
    Vector3 currPos;
    Vector3 mOffset;
    float mZcoord = 0;
    int32_t x = 0, y = 0;

    void Update() override;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    // Where the block stands, board-local.
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 p);

private:
    // In hint mode only the hinted block answers.
    bool Answers() const;
    // Follows the pointer to `screen` as a drag would (the release's own position).
    void OnDragTo(Vector2 screen);
    int pointerId_ = 0;
};

}  // namespace qm
