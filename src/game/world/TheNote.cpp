#include "game/world/TheNote.h"

#include "game/foundation/Localization.h"
#include "game/hud/UIElementsController.h"
#include "game/world/WorldPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(TheNote);

const char* const TheNote::kNewspaperRussian =
    "\xD0\xA3\xD1\x87\xD1\x91\xD0\xBD\xD1\x8B\xD0\xB9, "
    "\xD0\xB8\xD0\xB7\xD1\x83\xD1\x87\xD0\xB0\xD0\xB2\xD1\x88"
    "\xD0\xB8\xD0\xB9 \xD0\xBF\xD0\xB0\xD0\xB4\xD0\xB0\xD1\x8E\xD1\x89\xD0\xB8\xD0\xB5 "
    "\xD0\xB7\xD0\xB2\xD1\x91"
    "\xD0\xB7\xD0\xB4\xD1\x8B, \xD0\xBF\xD1\x80\xD0\xBE\xD0\xBF\xD0\xB0\xD0\xBB \xD0\xB3\xD0\xBE\xD0\xB4 "
    "\xD0\xBD\xD0\xB0\xD0\xB7\xD0\xB0\xD0\xB4";

void TheNote::Reflect(Fields& f) {
    f("noteText", noteText);
    f("key", key);
}

void TheNote::Start() {
    // Every note answers the note button; the panel shows the one being looked at.
    auto* hud = UIElementsController::Instance.Get();
    if (!hud) return;
    if (hud->_noteButton) read_ = hud->_noteButton->onClick.Subscribe([this] { ReadNote(); });
    if (hud->closeNotePanel) close_ = hud->closeNotePanel->onClick.Subscribe([this] { CloseNotePanel(); });
}

void TheNote::OnDestroy() {
    read_.Reset();
    close_.Reset();
}

void TheNote::ReadNote() {
    if (!key.empty()) {
        const Localization* loc = Localization::instance.Get();
        const bool russian = loc && loc->currentLanguageID == 1;
        noteText = key == kNewspaperKey && russian ? std::string(kNewspaperRussian) : Localization::Get(key);
    }
    auto* hud = UIElementsController::Instance.Get();
    if (!hud) return;
    // Only the note in view opens the panel; the others have just refreshed their texts.
    auto* seen = dynamic_cast<TheNote*>(WorldPlayer::FindedNote(Context()));
    if (seen != this) return;
    if (hud->notePanelText) hud->notePanelText->text = noteText;
    EventTrace::Emit("note_read",
                     {{"name", gameObject()->name}, {"key", key.empty() ? TraceValue() : TraceValue(key)}});
    hud->panels.OpenNotePanel();
}

void TheNote::CloseNotePanel() {
    auto* hud = UIElementsController::Instance.Get();
    if (hud && hud->notePanel && hud->notePanel->ActiveSelf()) hud->panels.CloseNotePanel();
}

}  // namespace qm
