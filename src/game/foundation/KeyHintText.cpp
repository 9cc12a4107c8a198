#include "game/foundation/KeyHintText.h"

#include "game/foundation/Localization.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(KeyHintText);

void KeyHintText::Reflect(Fields& f) {
    f("key", key);
    f("keysKey", keysKey);
}

// Written as it shows, and every frame while shown, as the HUD's key prompts are: the language,
// the bindings and the device in use may all change under it.
void KeyHintText::OnEnable() {
    Refresh();
}

void KeyHintText::LateUpdate() {
    Refresh();
}

void KeyHintText::Refresh() {
    Text* text = gameObject()->GetComponent<Text>();
    if (!text) return;
    const bool keys = !keysKey.empty() && !Input::ControllerInUse();
    text->text = keys ? FillKeys(Localization::Get(keysKey)) : Localization::Get(key);
}

std::string KeyHintText::FillKeys(const std::string& text) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        const size_t close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos) break;
        out.append(text, at, open - at);
        const auto action = KeyBindings::FromName(std::string_view(text).substr(open + 1, close - open - 1));
        out += action ? KeyBindings::Label(*action, false) : text.substr(open, close - open + 1);
        at = close + 1;
    }
    out.append(text, at);
    return out;
}

}  // namespace qm
