/*
 * Turns one finger's press, drag and release into a move of one block along its axis.
 * OnPointerDown fixes the limits and the grip, OnDrag moves only the picture, and OnPointerUp
 * chooses the cell, writes it to GameController's shared board and starts a glide. Update ends the
 * glide and reports the move, so the board is ahead of the picture until then. SwipeStart covers
 * the touch and LerpStart the glide; while LerpStart is set the pointer handlers do nothing.
 */
#include "game/puzzle_screen/BlockMovement.h"

#include <algorithm>
#include <cmath>

#include "game/puzzle_screen/GameController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace qm {

REGISTER_COMPONENT(BlockMovement);

namespace {

constexpr float kCanvasPerUnit = 100;
// A release this soon after the touch counts as this long, so a tap cannot fling far.
constexpr float kShortestTouch = 0.2f;
// Fling: the finger's travel per second, divided by this, is added to where it let go.
constexpr float kFlingDivisor = 10;

GameController* Controller() {
    return GameController::GameControllerObj.Get();
}

}  // namespace

Vector3 BlockMovement::LocalPosition() const {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return {};
    return {rt->anchoredPosition.x / kCanvasPerUnit, rt->anchoredPosition.y / kCanvasPerUnit, 0};
}

void BlockMovement::SetLocalPosition(Vector3 p) {
    if (auto* rt = gameObject()->GetComponent<RectTransform>())
        rt->anchoredPosition = Vector2(p.x, p.y) * kCanvasPerUnit;
}

bool BlockMovement::Answers() const {
    GameController* gc = Controller();
    if (!gc || gc->IsCleared() || gc->IsSolving()) return false;
    return !GameController::HintMode || isthiscurrHintObj;
}

void BlockMovement::OnPointerDown(const PointerEventData& e) {
    // A block still settling takes no new touch, and one finger drives a block at a time.
    if (!Answers() || LerpStart || SwipeStart) return;
    GameController* gc = Controller();
    SwipeStart = true;
    pointerId_ = e.pointerId;
    currPos = LocalPosition();
    startMouseTime = Time::time;
    const Vector2 touch = gc->ScreenToLocal(e.position);
    startMousePos = touch;
    // The grip: OnDrag adds it back, so the block does not jump to put its origin under the
    // finger.
    mOffset = currPos - Vector3(touch.x, touch.y, 0);
    // Free cells become limits. With a cell of 0.76, a block at x = -1.14 with 1 free cell on the
    // left and 2 on the right may range from -1.9 to 0.38.
    const Board::Movement m = GameController::GameBoard.CalculateMovement(thisblockId);
    const float cell = GameController::BoxSize / 100;
    Left = currPos.x - cell * float(m.Left);
    Right = currPos.x + cell * float(m.Right);
    Up = currPos.y + cell * float(m.Up);
    Down = currPos.y - cell * float(m.Down);
}

void BlockMovement::OnDrag(const PointerEventData& e) {
    if (!SwipeStart || LerpStart || e.pointerId != pointerId_ || !Answers()) return;
    const Vector2 touch = Controller()->ScreenToLocal(e.position);
    Vector3 p = currPos;
    if (thisBlock.IsHorizontal())
        p.x = std::clamp(touch.x + mOffset.x, Left, Right);
    else
        p.y = std::clamp(touch.y + mOffset.y, Down, Up);
    SetLocalPosition(p);
}

void BlockMovement::OnPointerUp(const PointerEventData& e) {
    if (!SwipeStart || LerpStart || e.pointerId != pointerId_) return;
    SwipeStart = false;
    if (!Answers()) {
        SetLocalPosition(currPos);
        return;
    }
    OnDragTo(e.position);
    GameController* gc = Controller();
    float elapsed = Time::time - startMouseTime;
    // Press and release in one frame give 0, which must not reach the division. A finger that
    // travels 1.5 units in 0.3 s adds 1.5 / 0.3 / 10 = 0.5 units.
    if (elapsed <= 0) elapsed = kShortestTouch;
    const Vector2 touch = gc->ScreenToLocal(e.position);
    const bool across = thisBlock.IsHorizontal();
    speed = ((across ? touch.x : touch.y) - (across ? startMousePos.x : startMousePos.y)) / elapsed /
            kFlingDivisor;
    // The fling never passes the limits, which stop at the nearest blocks.
    const float target = across ? std::clamp(LocalPosition().x + speed, Left, Right)
                                : std::clamp(LocalPosition().y + speed, Down, Up);
    const float cell = GameController::BoxSize / 100;
    const float origin = across ? GameController::LeftTopPositon.x : GameController::LeftTopPositon.y;
    // The distance from the top-left cell gives the column or row: origin -1.9 and target 0.2 give
    // 2.1 / 0.76 = 2.76, so 3.
    const int32_t a = int32_t(std::lround(std::fabs(origin - target) / cell));
    swipeStartPos = LocalPosition();
    previousBlock = thisBlock;
    LerpStart = true;
    LerpStartTime = Time::time;
    thisBlock = GameController::GameBoard.AddNewValue(thisblockId, a);
    swipeEndPos = GameController::GetBlockPosition(thisBlock);
    y = thisBlock.Row();
}

void BlockMovement::OnDragTo(Vector2 screen) {
    PointerEventData e;
    e.pointerId = pointerId_;
    e.position = screen;
    // OnDrag refuses to act unless SwipeStart is set, and OnPointerUp has already cleared it, so
    // the flag is raised for this one call.
    const bool wasStarted = SwipeStart;
    SwipeStart = true;
    OnDrag(e);
    SwipeStart = wasStarted;
}

void BlockMovement::Update() {
    if (!LerpStart) return;
    const float t = std::min(1.0f, (Time::time - LerpStartTime) / GameController::kSnapSeconds);
    SetLocalPosition(swipeStartPos + (swipeEndPos - swipeStartPos) * t);
    if (Time::time - LerpStartTime <= GameController::kSnapSettle) return;
    LerpStart = false;
    SetLocalPosition(swipeEndPos);
    // A block that ends in its old cell is no move: nothing is counted or recorded for undo.
    if (!(thisBlock == previousBlock))
        if (GameController* gc = Controller()) gc->OnBlockMoved(*this);
}

}  // namespace qm
