#include "game/world/AlienKeyPanel.h"

#include "game/world/KeyPuzzle.h"
#include "game/world/WorldHud.h"
#include "game/world/WorldInventory.h"
#include "game/world/WorldPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(AlienKeyPanel);

void AlienKeyPanel::Reflect(Fields& f) {
    f("alienKey", alienKey);
    f("alienKeyActivated", alienKeyActivated);
}

void AlienKeyPanel::Use() {
    SceneObject* held = WorldPlayer::InHands(Context());
    if (held && alienKey && held == alienKey.Get()) {
        KeyPuzzle* puzzle = Context().GetOrNull<KeyPuzzle>();
        if (puzzle && puzzle->OpenKeyPuzzle()) return;  // the cleared board activates it
        WorldInventory* inventory = Context().GetOrNull<WorldInventory>();
        if (inventory && alienKeyActivated) inventory->SwapAlienKeys(*held, *alienKeyActivated);
        WorldHud::Popup("KEY_ACTIVATED");
        EventTrace::Emit("alien_key_activated", {{"name", gameObject()->name}});
        return;
    }
    if (held && alienKeyActivated && held == alienKeyActivated.Get()) {
        WorldHud::Popup("KEY_ACTIVATED_ALREADY");
        return;
    }
    WorldHud::Popup("NEED_KEY");
}

}  // namespace qm
