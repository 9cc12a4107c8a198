#pragma once
// The bridge between the house and the puzzle screen: holding the inactive alien key opens
// the screen in place of the player's view; clearing the board swaps the key for the
// activated one and closes the screen again.
//
// The player's hands and the inventory are the mechanisms' (WorldPlayer, WorldInventory in
// the level's context); it provides the laboratory panel's KeyPuzzle.
#include "game/world/KeyPuzzle.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Camera;
class GameController;

class PuzzleController : public Component, public KeyPuzzle {
    QM_COMPONENT(PuzzleController)
public:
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
    bool OpenKeyPuzzle() override;

    bool IsOpen() const { return open_; }

private:
    SceneObject* Held() const;
    void Popup(const char* key);
    bool open_ = false;
    Subscription homeSub_;
};

}  // namespace qm
