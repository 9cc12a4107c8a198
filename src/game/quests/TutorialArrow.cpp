/*
 * Keeps an arrow node turned towards a target object and reports when it is shown, retargeted or
 * hidden. Aim and Hide switch the whole object, whose active flag is the only record of being
 * shown, while the two update steps only turn it.
 */
#include "game/quests/TutorialArrow.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(TutorialArrow);

void TutorialArrow::Reflect(Fields& f) {
    f("target", target);
}

void TutorialArrow::FixedUpdate() {
    if (target) LookAt(node(), target->node.Position());
}

void TutorialArrow::LateUpdate() {
    FixedUpdate();
}

void TutorialArrow::LookAt(Node& arrow, Vector3 point) {
    const Vector3 to = point - arrow.Position();
    // A near-zero vector gives no direction to look along, so within 0.0001 units of the point the
    // arrow keeps its last rotation.
    if (to.SqrMagnitude() < 1e-8f) return;
    arrow.SetRotation(Quaternion::LookRotation(to));
}

void TutorialArrow::Aim(SceneObject* newTarget) {
    // Read before SetActive below makes Shown() true; aiming again at the same target while shown
    // then reports nothing.
    const bool wasShown = Shown();
    const bool changed = newTarget && target.Get() != newTarget;
    if (newTarget) target = newTarget;
    gameObject()->SetActive(true);
    // Turned at once, so the first drawn frame already points the way.
    if (target) LookAt(node(), target->node.Position());
    if (!wasShown || changed) Report();
}

void TutorialArrow::Hide() {
    if (!Shown()) return;
    gameObject()->SetActive(false);
    Report();
}

bool TutorialArrow::Shown() const {
    return gameObject()->ActiveSelf();
}

void TutorialArrow::Report() const {
    const SceneObject* t = target.Get();
    EventTrace::Emit("tutorial_arrow", {{"shown", Shown()},
                                        {"target", t ? TraceValue(t->name) : TraceValue()},
                                        {"position", t ? TraceValue(t->node.Position()) : TraceValue()}});
}

}  // namespace qm
