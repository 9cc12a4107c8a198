#pragma once
// A button: `onClick` when a pointer goes down and up on it while it is interactable.
// `action` names an Input button (a desktop key or controller button) that presses it too;
// `virtualButton` names an Input button held down while it is pressed ("Jump").
// Something that catches pointers over the button (a touch blocker) shuts out the keys
// as well as the fingers.
#include <string>
#include <string_view>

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
    // A finger (or the action key) going down on the button while usable, and coming up.
    Event onDown, onUp;

    // Presses the button as its `action` key does, for another Input button: down now,
    // up and the click when `inputButton` is let go. False, and nothing happens, while it
    // is not interactable, covered, or already held.
    bool PressWith(std::string_view inputButton);

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    bool IsCovered() const;
    void SendKey(bool down, bool click);
    std::string heldBy_;  // the Input button holding it down, if any
};

}  // namespace qm
