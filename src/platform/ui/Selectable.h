#pragma once
// Base of the widgets a player operates. One that is not interactable is drawn
// greyed out and ignores pointers.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace qm {

class Selectable : public Component, public PointerHandler {
public:
    void Reflect(Fields& f) override;
    void OnEnable() override { RefreshTint(); }
    void OnDisable() override;
    // Keeps the look right when game code sets `interactable` directly.
    void LateUpdate() override { RefreshTint(); }

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // the image to tint; the object's own graphic when unset
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.5f};

    void SetInteractable(bool on);
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    bool IsPressed() const { return pressed_; }
    Graphic* TargetGraphic() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

protected:
    void RefreshTint();
    bool pressed_ = false;
};

}  // namespace qm
