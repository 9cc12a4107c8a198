/*
 * Drags a block across the editor canvas with the pointer that grabbed it, and shapes its image.
 * Follow starts a drag by storing a pointer id and grab offset; Update then looks that pointer up
 * and places the block until the pointer is released or gone. Positions are held in canvas units
 * on the RectTransform and converted to editor units on the way in and out.
 */
#include "game/puzzle_editor/EditBlock.h"

#include "game/puzzle_editor/LevelEditor.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace qm {

REGISTER_COMPONENT(EditBlock);

Vector3 EditBlock::Position() const {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return {};
    return {rt->anchoredPosition.x / LevelEditor::kCanvasPerUnit,
            rt->anchoredPosition.y / LevelEditor::kCanvasPerUnit, 0};
}

void EditBlock::SetPosition(Vector3 p) {
    if (auto* rt = gameObject()->GetComponent<RectTransform>())
        rt->anchoredPosition = Vector2(p.x, p.y) * LevelEditor::kCanvasPerUnit;
}

void EditBlock::Refresh() {
    LevelEditor* editor = LevelEditor::Instance.Get();
    auto* rt = gameObject()->GetComponent<RectTransform>();
    auto* img = gameObject()->GetComponent<Image>();
    if (!editor || !rt || !img) return;
    const float cell = editor->CellCanvasUnits();
    const float len = float(carType);
    const bool across = orientation == BlockOrientation::Orientation::Horizontal;
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    // The pivot is the centre of the first cell, so the position means that cell at any length: a
    // horizontal 2 gives x = 0.25, a vertical 3 gives y = 1 - 1/6, in the top cell.
    rt->pivot = across ? Vector2(0.5f / len, 0.5f) : Vector2(0.5f, 1 - 0.5f / len);
    rt->sizeDelta = across ? Vector2(cell * len, cell) : Vector2(cell, cell * len);
    img->SetSprite(editor->SpriteFor(*this));
}

void EditBlock::Follow(int pointerId, Vector3 offset) {
    selected = true;
    pointerId_ = pointerId;
    mOffset = offset;
    currPos = Position();
    startMouseTime = Time::time;
}

void EditBlock::OnPointerDown(const PointerEventData& e) {
    LevelEditor* editor = LevelEditor::Instance.Get();
    if (!editor) return;
    startMousePos = e.position;
    // The offset keeps the grabbed spot under the pointer, so the block does not jump when
    // pressed.
    Follow(e.pointerId, Position() - editor->ScreenToEditor(e.position));
    editor->Touched(*this);
}

void EditBlock::Update() {
    if (!selected) return;
    LevelEditor* editor = LevelEditor::Instance.Get();
    const Pointer* p = nullptr;
    for (const Pointer& q : Input::Pointers())
        if (q.id == pointerId_) p = &q;
    if (!editor || !p) {
        selected = false;
        return;
    }
    // Moving before the release test lets the pointer's last position count.
    SetPosition(editor->ScreenToEditor(p->position) + mOffset);
    if (!p->pressed) selected = false;  // let go: the snap leaves it on its cell
}

}  // namespace qm
