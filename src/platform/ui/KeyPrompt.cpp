#include "platform/ui/KeyPrompt.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(KeyPrompt);

void KeyPrompt::Reflect(Fields& f) {
    f("action", action);
}

void KeyPrompt::Start() {
    if (!KeyBindings::FromName(action))
        Log::Error("KeyPrompt '" + gameObject()->name + "': no action is called '" + action +
                   "'; use one of " + Input::ButtonNames());
}

void KeyPrompt::LateUpdate() {
    const auto a = KeyBindings::FromName(action);
    Text* text = gameObject()->GetComponent<Text>();
    if (!a || !text) return;
    text->text = KeyBindings::Label(*a, Input::ControllerInUse());
}

}  // namespace qm
