/*
 * Switches an object's outline and blinking over its whole hierarchy, and reads the state back
 * from the material instead of storing it.
 */
#include "game/quests/TutorialHighlight.h"

#include "platform/animation/Animator.h"
#include "platform/core/EventTrace.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace qm {

void TutorialHighlight::Set(SceneObject* object, bool on) {
    if (!object) return;
    // Taken before the loop, which overwrites the very outline width IsOn reads; afterwards a
    // change could not be told from a repeat.
    const bool was = IsOn(object);
    for (MeshRenderer* r : object->GetComponentsInChildren<MeshRenderer>(true))
        r->GetMaterial().SetFloat("_OutlineWidth", on ? 1.0f : 0.0f);
    for (Animator* a : object->GetComponentsInChildren<Animator>(true)) a->SetBool("Blinked", on);
    if (was != on) EventTrace::Emit("highlight", {{"name", object->name}, {"on", on}});
}

bool TutorialHighlight::IsOn(const SceneObject* object) {
    if (!object) return false;
    auto* r = object->GetComponentInChildren<MeshRenderer>(true);
    return r && r->GetMaterial().OutlineWidth() > 0;
}

}  // namespace qm
