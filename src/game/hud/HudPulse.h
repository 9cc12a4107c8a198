#pragma once
// A HUD button (or the first inventory slot) pulsing to draw the player's eye: the tutorial's
// and the quests' pointer.
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace qm {

class Button;
class Node;
class SceneObject;
class UIElementsController;

class HudPulse {
public:
    static constexpr float kAnimSeconds = 5;
    static constexpr float kPulseMaxScale = 1.1f;
    static constexpr float kPulseRate = 1;
    static constexpr float kPulsePause = 0.05f;

    explicit HudPulse(UIElementsController& hud) : hud_(hud) {}

    // Pulses for about kAnimSeconds, ending at the end of a cycle.
    void AnimateUI(const Ref<SceneObject>& button);
    void AnimateUI(const Ref<Button>& button);
    // Until StopInventoryAnim.
    void StartInventoryAnim();
    void StopInventoryAnim();
    // Stops the pulse; the given button is put back to its size.
    void StopAnim();
    void StopAnim(const Ref<SceneObject>& button);
    // The inventory's first shown slot, when an inventory answers.
    SceneObject* FirstShownSlot() const;
    void StopAnim(const Ref<Button>& button);
    void StopAllAnim();

private:
    Routine PulseRoutine(Ref<Node> button);
    Routine AnimTimer();

    UIElementsController& hud_;
    RoutineHandle pulseHandle_;
};

}  // namespace qm
