#pragma once
// The bridge between the house and the puzzle screen: holding the inactive alien key opens
// the screen in place of the player's view; clearing the board swaps the key for the
// activated one and closes the screen again.
//
// The player's hands and the inventory are reached through `Hooks`, set by whoever owns
// them; unset, the hands are the mechanisms' view of the player (WorldPlayer) and the keys
// are swapped through the laboratory panel's own hook (AlienKeyPanel::swapKeys).
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Camera;
class GameController;

class PuzzleController : public Component {
    QM_COMPONENT(PuzzleController)
public:
    // What the puzzle needs from the player and the inventory.
    struct Hooks {
        // The object in the player's hands, or null.
        std::function<SceneObject*()> HeldObject;
        // Deletes the first inventory slot holding the same item as `held`.
        std::function<void(SceneObject& held)> RemoveHeldItem;
        // Adds the activated key to the inventory (not as a purchase).
        std::function<void(SceneObject& item)> AddToInventory;
    };
    static Hooks hooks;
    static Ref<PuzzleController> Instance;

    Ref<SceneObject> alienKey;
    Ref<SceneObject> alienKeyActivated;
    Ref<SceneObject> puzzle;
    Ref<Camera> puzzleCamera, mainCamera;
    Ref<GameController> controller;
    Ref<SceneObject> canvas;

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OpenMiniGame();
    void CloseMiniGame();
    // The play screen's report of a cleared board; anything else calling it changes nothing.
    void FinishMiniGame();

    bool IsOpen() const { return open_; }

private:
    static SceneObject* Held();
    void Popup(const char* key);
    bool open_ = false;
    Subscription homeSub_;
};

}  // namespace qm
