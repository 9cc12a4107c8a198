/*
 * Makes one node swell and shrink through a routine started on the HUD controller. The pulse is
 * kept in a single handle, so starting another stops the one before it. AnimateUI also starts a
 * timer that holds hud_.anim true for kAnimSeconds; the pulse reads that flag at the end of a
 * cycle and ends itself once it is false. The inventory pulse starts no timer of its own.
 */
#include "game/hud/HudPulse.h"

#include "game/hud/HudAnswerers.h"
#include "game/hud/UIElementsController.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace qm {
namespace {

SceneObject* ObjectOf(const Ref<Button>& b) {
    return b ? b->gameObject() : nullptr;
}

}  // namespace

void HudPulse::AnimateUI(const Ref<SceneObject>& button) {
    if (!button) {
        Log::Warn("HUD: nothing to pulse");
        return;
    }
    hud_.StopRoutine(pulseHandle_);
    pulseHandle_ = hud_.StartRoutine(PulseRoutine(&button->node));
    hud_.StartRoutine(AnimTimer());
}

void HudPulse::AnimateUI(const Ref<Button>& button) {
    AnimateUI(ObjectOf(button));
}

Routine HudPulse::AnimTimer() {
    hud_.anim = true;
    co_await WaitSeconds(kAnimSeconds);
    hud_.anim = false;
}

Routine HudPulse::PulseRoutine(Ref<Node> button) {
    hud_.anim = true;
    // The node may go away while the routine is suspended, so the reference is tested again after
    // a wait before it is used.
    while (button) {
        // Growing from 1 to 1.1 at a rate of 1 per second takes about 0.1 s. With the shrinking
        // and the two pauses of 0.05 s a cycle lasts about 0.3 s.
        while (button && button->LocalScale().x < kPulseMaxScale) {
            button->SetLocalScale(button->LocalScale() + Vector3(1, 1, 1) * (Time::deltaTime * kPulseRate));
            co_await NextFrame();
        }
        co_await WaitSeconds(kPulsePause);
        while (button && button->LocalScale().x > 1) {
            button->SetLocalScale(button->LocalScale() - Vector3(1, 1, 1) * (Time::deltaTime * kPulseRate));
            co_await NextFrame();
        }
        co_await WaitSeconds(kPulsePause);
        if (button && !hud_.anim) {
            // The shrinking loop ends at 1 or slightly below; StopAnim sets the scale to exactly
            // 1.
            StopAnim(Ref<SceneObject>(&button->Owner()));
            co_return;
        }
    }
}

SceneObject* HudPulse::FirstShownSlot() const {
    const auto* slots = hud_.Context().GetOrNull<ShownInventorySlots>();
    return slots ? slots->FirstShownSlot() : nullptr;
}

void HudPulse::StartInventoryAnim() {
    SceneObject* slot = FirstShownSlot();
    if (!slot) {
        Log::Warn("HUD: no shown inventory slot to pulse");
        return;
    }
    hud_.StopRoutine(pulseHandle_);
    pulseHandle_ = hud_.StartRoutine(PulseRoutine(&slot->node));
}

void HudPulse::StopInventoryAnim() {
    hud_.StopRoutine(pulseHandle_);
    if (SceneObject* slot = FirstShownSlot()) slot->node.SetLocalScale({1, 1, 1});
}

// No button is given, so the node keeps whatever scale the pulse had reached.
void HudPulse::StopAnim() {
    hud_.StopRoutine(pulseHandle_);
}

void HudPulse::StopAnim(const Ref<SceneObject>& button) {
    hud_.StopRoutine(pulseHandle_);
    if (button) button->node.SetLocalScale({1, 1, 1});
}

void HudPulse::StopAnim(const Ref<Button>& button) {
    StopAnim(ObjectOf(button));
}

// The first call already stops the pulse; the others are needed to reset their own button's scale,
// whichever of the three was pulsing.
void HudPulse::StopAllAnim() {
    StopAnim(hud_._doorInteract);
    StopAnim(hud_._throwButton);
    StopAnim(hud_._jumpButton);
}

}  // namespace qm
