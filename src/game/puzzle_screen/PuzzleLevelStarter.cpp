/*
 * Opens the configured level on the scene's play screen at start and hides its home button;
 * without a play screen it logs an error and does nothing more.
 */
#include "game/puzzle_screen/PuzzleLevelStarter.h"

#include "game/puzzle_screen/GameController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace qm {

REGISTER_COMPONENT(PuzzleLevelStarter);

void PuzzleLevelStarter::Reflect(Fields& f) {
    // Lets each scene choose its own level number in place of the default.
    f("level", level);
}

void PuzzleLevelStarter::Start() {
    GameController* gc = GameController::GameControllerObj.Get();
    if (!gc) {
        Log::Error("PuzzleLevelStarter: no play screen (GameController) in the scene to open level " +
                   std::to_string(level) + " on");
        return;
    }
    gc->Open(level);
    // On its own the screen has nowhere to go back to.
    if (gc->Homebtn) gc->Homebtn->gameObject()->SetActive(false);
}

}  // namespace qm
