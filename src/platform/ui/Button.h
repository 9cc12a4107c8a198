#pragma once
// A button: `onClick` when a pointer goes down and up on it while it is interactable.
// `action` names an Input button (a desktop key or controller button) that presses it too;
// `virtualButton` names an Input button held down while it is pressed ("Jump").
#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace qm {

class Button : public Selectable {
    QM_COMPONENT(Button)
public:
    void Reflect(Fields& f) override;
    void Update() override;
    void OnDisable() override;

    std::string action;
    std::string virtualButton;
    Event onClick;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    bool keyHeld_ = false;
};

}  // namespace qm
