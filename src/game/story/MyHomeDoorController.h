#pragma once
// The player's own door "MyDoor": during quests 3 and 4 looking at it offers the home-door
// button; pressing it ends the quest (quest 4's end begins chapter 2), opens the door and
// sends both enemies to wait on their points.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Button;

class MyHomeDoorController : public Component {
    QM_COMPONENT(MyHomeDoorController)
public:
    static constexpr float kSwingSeconds = 1;
    static constexpr float kOpenAngle = 100;

    Ref<Button> myDoorButton;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHomeDoorInView();
    void OnOffTarget();
    void OnClick();
    // Whether the home-door button is offered during this quest.
    static bool Offered(int quest) { return quest == 3 || quest == 4; }

private:
    Routine SwingOpen(Ref<SceneObject> door);
    Subscription homeDoor_, offTarget_, click_;
    bool opened_ = false;
};

}  // namespace qm
