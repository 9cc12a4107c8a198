#include "game/flow/CheatCodes.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace qm {

REGISTER_COMPONENT(CheatCodes);

void CheatCodes::Reflect(Fields& f) {
    f("canvas", canvas);
}

void CheatCodes::Update() {
    if (canvas && Input::GetKeyDown(Key::G)) canvas->SetActive(!canvas->ActiveSelf());
}

}  // namespace qm
