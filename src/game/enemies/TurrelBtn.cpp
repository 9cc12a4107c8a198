#include "game/enemies/TurrelBtn.h"

#include "game/enemies/Turrel.h"
#include "game/foundation/WorldSound.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(TurrelBtn);

void TurrelBtn::Reflect(Fields& f) {
    f("turrel", turrel);
}

void TurrelBtn::Start() {
    if (!anim) anim = gameObject()->GetComponent<Animator>();
}

void TurrelBtn::TurnOnTurrel() {
    if (!turrel) {
        Log::Error("TurrelBtn " + gameObject()->name +
                   ": no turrel to switch; set its turrel field to the turret");
        return;
    }
    turrel->SetWork(!turrel->work);
    if (anim) anim->Play("PressButtonAnim");
    WorldSound::Play(*gameObject(), Clips::Button);
}

}  // namespace qm
