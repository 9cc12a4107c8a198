/*
 * Runs the alien key's puzzle as a mode laid over the normal view. OpenMiniGame checks what the
 * player holds, has the play screen load its level and then switches cameras and canvas;
 * CloseMiniGame reverses the switch. The play screen reports a cleared board through the callback
 * given to Open, which leads to FinishMiniGame, where the keys are swapped before the screen
 * closes. The open_ flag ties these together: it is set only after a complete opening, and closing
 * or finishing without it changes nothing.
 */
#include "game/puzzle_screen/PuzzleController.h"

#include "game/foundation/Localization.h"
#include "game/foundation/SceneSingleton.h"
#include "game/hud/UIElementsController.h"
#include "game/puzzle_screen/GameController.h"
#include "game/world/WorldInventory.h"
#include "game/world/WorldPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

namespace qm {

REGISTER_COMPONENT(PuzzleController);

Ref<PuzzleController> PuzzleController::Instance;

void PuzzleController::Reflect(Fields& f) {
    f("alienKey", alienKey);
    f("alienKeyActivated", alienKeyActivated);
    f("puzzle", puzzle);
    f("puzzleCamera", puzzleCamera);
    f("mainCamera", mainCamera);
    f("controller", controller);
    f("canvas", canvas);
}

void PuzzleController::Awake() {
    // A copy that loses the claim returns before Provide, so KeyPuzzle in the level's context
    // stays with the first controller.
    if (!SceneSingleton::Claim(Instance, *this, SecondCopy::RemovesItsObject,
                               "PuzzleController: a second one in the scene; keep one (this one is removed)",
                               LogLevel::Error))
        return;
    Context().Provide<KeyPuzzle>(*this);
}

bool PuzzleController::OpenKeyPuzzle() {
    // OpenMiniGame returns nothing, so the answer is read from open_: false after a refusal or a
    // failed load, true also when the screen was open already.
    OpenMiniGame();
    return IsOpen();
}

void PuzzleController::Start() {
    // The screen's close button leaves the puzzle unsolved.
    if (controller && controller->Homebtn)
        homeSub_ = controller->Homebtn->onClick.Subscribe([this] { CloseMiniGame(); });
}

void PuzzleController::OnDestroy() {
    // Release fails for a copy that never held Instance; returning then keeps it from withdrawing
    // the service on the real controller's behalf.
    if (!SceneSingleton::Release(Instance, *this)) return;
    Context().Withdraw<KeyPuzzle>(*this);
}

SceneObject* PuzzleController::Held() const {
    return WorldPlayer::InHands(Context());
}

void PuzzleController::Popup(const char* key) {
    if (UIElementsController* hud = UIElementsController::Instance.Get())
        hud->ShowPopup(Localization::Get(key));
}

void PuzzleController::OpenMiniGame() {
    SceneObject* held = Held();
    if (!held || held != alienKey.Get()) {
        // Holding the activated key gives KEY_ACTIVATED_ALREADY; empty hands or any other object
        // give NEED_KEY.
        Popup(held && held == alienKeyActivated.Get() ? "KEY_ACTIVATED_ALREADY" : "NEED_KEY");
        return;
    }
    // Opening again would restart the level and lose the moves made so far, since Open begins
    // afresh.
    if (open_) return;
    if (!puzzle || !controller) {
        Log::Error("PuzzleController: set puzzle and controller in the scene; the key's puzzle cannot open");
        return;
    }
    puzzle->SetActive(true);
    // The callback is kept by the play screen, so it holds a Ref and tests it instead of relying
    // on this controller still existing.
    Ref<PuzzleController> self(this);
    if (!controller->Open(GameController::kKeyLevel, [self] {
            if (self) self->FinishMiniGame();
        })) {
        // A level that cannot be read only needs the puzzle hidden again: cameras, canvas and
        // open_ have not been touched yet.
        puzzle->SetActive(false);
        return;
    }
    if (puzzleCamera) puzzleCamera->SetEnabled(true);
    if (mainCamera) {
        mainCamera->SetEnabled(false);
        // The puzzle object takes over the player's viewpoint, position and rotation, each time it
        // opens.
        puzzle->node.SetPositionAndRotation(mainCamera->node().Position(), mainCamera->node().Rotation());
    }
    if (canvas) canvas->SetActive(false);
    open_ = true;
    EventTrace::Emit("puzzle_screen", {{"shown", true}});
}

void PuzzleController::CloseMiniGame() {
    if (!open_) return;
    // Cleared first, so a repeated call returns at the check above and emits no second event.
    open_ = false;
    if (puzzle) puzzle->SetActive(false);
    if (puzzleCamera) puzzleCamera->SetEnabled(false);
    if (mainCamera) mainCamera->SetEnabled(true);
    if (canvas) canvas->SetActive(true);
    EventTrace::Emit("puzzle_screen", {{"shown", false}});
}

void PuzzleController::FinishMiniGame() {
    // Only a board cleared on the screen this controller opened activates the key.
    if (!open_ || !controller || !controller->IsCleared()) {
        Log::Warn("PuzzleController: FinishMiniGame without a cleared board; the key stays as it is");
        return;
    }
    SceneObject* held = Held();
    WorldInventory* inventory = Context().GetOrNull<WorldInventory>();
    // The hands are looked at again because the key must still be held at the moment of the swap,
    // not just when the screen opened.
    if (held && held == alienKey.Get() && alienKeyActivated && inventory)
        inventory->SwapAlienKeys(*held, *alienKeyActivated);
    EventTrace::Emit("key_activated",
                     {{"item", alienKeyActivated ? alienKeyActivated->name : std::string()}});
    CloseMiniGame();
    Popup("KEY_ACTIVATED");
}

}  // namespace qm
