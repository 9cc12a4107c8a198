/*
 * Takes the statue from a look to the opened bookcase. Seeing it turns on the HUD button, and the
 * press is checked against the aimed object and the thing in the player's hands. A sphere leaves
 * inventory and hands and is fixed to the statue, then Open slides _objectToMove as a routine.
 * Without the sphere the press gives only a popup and a trace line.
 */
#include "game/story/SecretQuest.h"

#include <algorithm>

#include "game/foundation/Localization.h"
#include "game/hud/UIElementsController.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryItem.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "game/story/QuestKinds.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"

namespace qm {

REGISTER_COMPONENT(SecretQuest);

namespace {
constexpr const char* kSphere = "SecretSphere";
}

void SecretQuest::Reflect(Fields& f) {
    f("_objectToMove", _objectToMove);
    f("_offsetDistance", _offsetDistance);
    f("_moveTimeDuration", _moveTimeDuration);
}

void SecretQuest::Start() {
    UIElementsController* hud = UIElementsController::Instance.Get();
    if (!hud || !hud->_secretQuestButton) return;
    button = hud->_secretQuestButton;
    press_ = button->onClick.Subscribe([this] { OnPress(); });
}

void SecretQuest::OnEnable() {
    inView_ = PlayerRaycaster::OnSecretQuest.Subscribe([this] { OnInView(); });
}

void SecretQuest::OnDisable() {
    inView_.Reset();
}

void SecretQuest::OnInView() {
    UIElementsController* hud = UIElementsController::Instance.Get();
    if (!hud || !button) return;
    hud->FindAndEnableCurrentInteractBtn(button);
    hud->InteractableOn(button);
}

void SecretQuest::OnPress() {
    // The button is shared by every statue: only the one in view answers.
    SceneObject* aimed = PlayerRaycaster::_findedItem.Get();
    if (aimed != gameObject()) return;
    SceneObject* held = PlayerController::_objInHands.Get();
    Inventory* inventory = Inventory::Instance.Get();
    // The name is searched, not compared, so "SecretSphere(Clone)" passes too.
    if (!held || held->name.find(kSphere) == std::string::npos) {
        // Tells a sphere left in a slot from none at all, which picks the popup's text; with no
        // inventory it counts as none.
        const bool carried = inventory && inventory->SlotHolding(kSphere);
        const char* key = carried ? "DRAGON_HAND_TEXT" : "DRAGON_TEXT";
        if (UIElementsController* hud = UIElementsController::Instance.Get())
            hud->ShowPopup(Localization::Get(key));
        QuestKinds::Report("SecretQuest", carried ? "sphere_not_in_hand" : "no_sphere");
        return;
    }
    if (inventory)
        if (InventoryItem* item = held->GetComponent<InventoryItem>())
            inventory->RemoveFromInventory(*item, false);
    if (auto* body = held->GetComponent<Rigidbody>()) body->SetIsKinematic(true);
    // aimed is this statue, so the sphere becomes its child; the zero position, plain rotation and
    // unit scale then put it on the statue's origin, whatever pose it had in the hand.
    held->node.SetParent(&aimed->node, false);
    held->node.SetLocalPosition(Vector3::Zero());
    held->node.SetLocalRotation(Quaternion());
    held->node.SetLocalScale(Vector3::One());
    held->SetActive(true);
    // Empties the hands, so a further press finds no held sphere.
    PlayerController::_objInHands = nullptr;
    PlayerController::_onHands = false;
    QuestKinds::Report("SecretQuest", "sphere_placed");
    StartRoutine(Open());
    if (PlayerController* player = PlayerController::_playerController) player->ExpandBodyCapsule(false);
}

Routine SecretQuest::Open() {
    if (isOpened || !_objectToMove) co_return;
    co_await WaitSeconds(kOpenDelay);
    Ref<SceneObject> moved = _objectToMove;
    const Vector3 from = moved->node.Position();
    const Vector3 to = from + Vector3(_offsetDistance, 0, 0);
    // Keeps the division below from meeting zero when the duration field is set to 0.
    const float seconds = std::max(_moveTimeDuration, 0.01f);
    for (float t = 0; t < seconds && moved;) {
        t = std::min(seconds, t + Time::deltaTime);
        const float u = t / seconds;
        // Eases in and out: u = 0.25 gives 0.0625 * 2.5, about 0.16, so with the default offset of
        // 1 a quarter of the time covers 0.16 units; u = 1 lands exactly on the end.
        moved->node.SetPosition(Vector3::Lerp(from, to, u * u * (3 - 2 * u)));
        co_await NextFrame();
    }
    isOpened = true;
    QuestKinds::Report("SecretQuest", "bookcase_opened");
}

}  // namespace qm
