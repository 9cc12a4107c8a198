#include "game/foundation/LocalizationText.h"

#include "game/foundation/Localization.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(LocalizationText);

void LocalizationText::Reflect(Fields& f) {
    f("key", key);
}

void LocalizationText::OnEnable() {
    Bind();
}

// A label enabled before the Localization of its scene woke up gets a second chance here.
void LocalizationText::Start() {
    Bind();
}

void LocalizationText::OnDestroy() {
    languageChanged_.Reset();
}

void LocalizationText::Bind() {
    if (languageChanged_.Active()) return;
    UpdateText();
    if (Localization::instance)
        languageChanged_ = Localization::instance->OnLanguageChange.Subscribe([this] { UpdateText(); });
}

void LocalizationText::UpdateText() {
    // No key yet (a line filled in later, the tutorial's emptied one): nothing to look up.
    if (key.empty()) {
        text_.clear();
        return;
    }
    text_ = Localization::Get(key);
    for (Text* label : gameObject()->GetComponents<Text>()) label->text = text_;
    for (TextMesh* label : gameObject()->GetComponents<TextMesh>()) label->text = text_;
}

}  // namespace qm
