/*
 * Shows one localized line by handing its key to the label and activating the object, and reports
 * each change. The key outlives Hide, so the line can return without its caller naming it again.
 */
#include "game/quests/TutorialText.h"

#include "game/foundation/LocalizationText.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(TutorialText);

void TutorialText::Reflect(Fields& f) {
    f("text", text);
}

void TutorialText::Show(const std::string& key) {
    // A hidden line with the same key passes, so its text is refreshed on return.
    if (Shown() && key == key_) return;
    key_ = key;
    if (text) {
        text->key = key;
        text->UpdateText();
        // An empty key has no text to look up, so the labels are emptied directly.
        if (key.empty())
            for (Text* label : text->gameObject()->GetComponents<Text>()) label->text.clear();
    }
    gameObject()->SetActive(true);
    Report();
}

void TutorialText::Show() {
    // Does nothing while the line is shown, since the key matches itself.
    Show(key_);
}

void TutorialText::Clear() {
    Show(std::string());
}

void TutorialText::Hide() {
    if (!Shown()) return;
    gameObject()->SetActive(false);
    Report();
}

bool TutorialText::Shown() const {
    return gameObject()->ActiveSelf();
}

void TutorialText::Report() const {
    EventTrace::Emit("hint_shown", {{"key", key_},
                                    {"text", text && !key_.empty() ? text->CurrentText() : std::string()},
                                    {"shown", Shown()}});
}

}  // namespace qm
