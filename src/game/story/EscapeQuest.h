#pragma once
// Quest 3 ends once the gate's bolt ("FirstGateLock") is open: at once when it already is
// as the quest starts, else the moment the player slides it back.
#include "game/story/IQuest.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Animator;
class BoltController;

class EscapeQuest : public Component, public IQuest {
    QM_COMPONENT(EscapeQuest)
public:
    Ref<SceneObject> cylinderLock;
    Ref<Animator> cylAnimation;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Quitting the game during quest 3 leaves quest 4 saved.
    void OnApplicationQuit() override;
    void FinishQuest() override;

private:
    bool BoltOpen() const;
    void OnQuestStart();
    Subscription questStart_;
};

}  // namespace qm
