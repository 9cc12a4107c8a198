/*
 * Passes a body's entry into the zone on to the main tutorial's OnEnterZone, and does nothing in a
 * level without one.
 */
#include "game/story/TutorialZone.h"

#include "game/story/MainTutorial.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace qm {

REGISTER_COMPONENT(TutorialZone);

void TutorialZone::OnTriggerEnter(Collider& other) {
    auto* tutorial = Context().GetOrNull<MainTutorial>();
    // With no handler subscribed, the trace gets no line either.
    if (!tutorial || tutorial->OnEnterZone.HandlerCount() == 0) return;
    EventTrace::Emit("tutorial_zone", {{"zone", gameObject()->name}, {"body", other.gameObject()->name}});
    tutorial->OnEnterZone.Raise();
}

}  // namespace qm
