/*
 * Ties the home-door button to what the player looks at and carries out its press. Raycaster
 * events switch the button on and off while the component is enabled, and the click subscribed in
 * Start does the rest. Offered is asked when the button lights and again at the press, as the
 * running quest may change in between. SwingOpen then turns the leaf over several frames.
 */
#include "game/story/MyHomeDoorController.h"

#include <algorithm>

#include "game/enemies/CopController.h"
#include "game/enemies/EnemyController.h"
#include "game/hud/UIElementsController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "game/story/MainTutorial.h"
#include "game/story/QuestKinds.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace qm {

REGISTER_COMPONENT(MyHomeDoorController);

void MyHomeDoorController::Start() {
    UIElementsController* hud = UIElementsController::Instance.Get();
    if (!hud || !hud->_myHomeDoor) return;
    myDoorButton = hud->_myHomeDoor;
    click_ = myDoorButton->onClick.Subscribe([this] { OnClick(); });
    hud->InteractableOff(myDoorButton);
}

void MyHomeDoorController::OnEnable() {
    homeDoor_ = PlayerRaycaster::OnMyHomeDoor.Subscribe([this] { OnHomeDoorInView(); });
    offTarget_ = PlayerRaycaster::OffTarget.Subscribe([this] { OnOffTarget(); });
}

void MyHomeDoorController::OnDisable() {
    homeDoor_.Reset();
    offTarget_.Reset();
}

void MyHomeDoorController::OnHomeDoorInView() {
    UIElementsController* hud = UIElementsController::Instance.Get();
    if (!hud || !myDoorButton || !Offered(QuestKinds::Running())) return;
    hud->FindAndEnableCurrentInteractBtn(myDoorButton);
    hud->InteractableOn(myDoorButton);
}

void MyHomeDoorController::OnOffTarget() {
    if (UIElementsController* hud = UIElementsController::Instance.Get(); hud && myDoorButton)
        hud->InteractableOff(myDoorButton);
}

void MyHomeDoorController::OnClick() {
    const int quest = QuestKinds::Running();
    if (!Offered(quest)) return;
    if (auto* tutorial = Context().GetOrNull<MainTutorial>()) tutorial->HideMyHomeDoor();
    // Reported before the finish, because Report writes the number of the quest running at that
    // moment.
    QuestKinds::Report("MyHomeDoorController", "home_door_used");
    QuestKinds::Finish(false);
    if (UIElementsController* hud = UIElementsController::Instance.Get())
        hud->DisableInteractableOnEnabledInteractButton();
    if (PlayerController* player = PlayerController::_playerController) {
        player->chapterComplete = true;
        // Quests 3 and 4 both lead here, but SwingOpen starts from the leaf's current pose, so a
        // second run would turn it further; opened_ lets it through once.
        if (player->_myHomeDoor && !opened_) {
            opened_ = true;
            StartRoutine(SwingOpen(player->_myHomeDoor));
        }
    }
    if (CopController* cop = CopController::copController) cop->StartCorWaitOnPoint();
    if (EnemyController* neighbour = EnemyController::Instance) neighbour->StartWaitOnPoint();
}

Routine MyHomeDoorController::SwingOpen(Ref<SceneObject> door) {
    // The door is a plain leaf: it turns about its west edge, into the house.
    Node& leaf = door->node;
    const Vector3 start = leaf.Position();
    const Quaternion startRot = leaf.Rotation();
    // The hinge lies half a width back along the leaf's own x axis, with the local scale taken as
    // the width: a scale of 0.9 puts it 0.45 from the centre.
    const Vector3 hinge = start - startRot * Vector3(leaf.LocalScale().x / 2, 0, 0);
    EventTrace::Emit("door_move", {{"name", door->name}, {"kind", "door"}, {"open", true}, {"by", "player"}});
    // The door is tested again after each wait, before leaf, a reference into it, is used.
    for (float t = 0; t < kSwingSeconds && door;) {
        // Clamped, so the last step lands on exactly kOpenAngle; half a second in, the turn is 50
        // degrees.
        t = std::min(kSwingSeconds, t + Time::deltaTime);
        const Quaternion turn = Quaternion::Euler(0, kOpenAngle * t / kSwingSeconds, 0);
        leaf.SetRotation(turn * startRot);
        // The centre has to circle the hinge too; rotation alone would spin the leaf about its
        // middle.
        leaf.SetPosition(hinge + turn * (start - hinge));
        co_await NextFrame();
    }
}

}  // namespace qm
