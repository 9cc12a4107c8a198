#include "game/world/AnimetorOff.h"

#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(AnimetorOff);

void AnimetorOff::AniamtorEvent() {
    if (auto* anim = gameObject()->GetComponent<Animator>()) anim->SetEnabled(false);
}

}  // namespace qm
