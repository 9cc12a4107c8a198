#include "game/player/IKLocalController.h"

#include "game/inventory/UIInventorySlot.h"
#include "game/player/PlayerController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace qm {

REGISTER_COMPONENT(IKLocalController);

namespace {
Ref<Node> MakeHand(Engine& engine, Node& parent, const char* name) {
    SceneObject* hand = engine.CreateDormant(name, &parent.Owner());
    hand->node.SetLocalScale({0.07f, 0.09f, 0.11f});
    auto* r = hand->AddComponent<MeshRenderer>();
    r->mesh = "Sphere";
    r->color = {0.87f, 0.70f, 0.58f, 1};
    r->castShadows = false;
    hand->SetActive(false);
    engine.Activate(hand);
    return &hand->node;
}
}  // namespace

void IKLocalController::Start() {
    if (!_playerController) _playerController = node().Root()->Owner().GetComponent<PlayerController>();
    Engine& engine = *Engine::Current();
    rightHandModel_ = MakeHand(engine, node(), "RightHandModel");
    leftHandModel_ = MakeHand(engine, node(), "LeftHandModel");
}

void IKLocalController::PlaceHand(const Ref<Node>& hand, Vector3 at, Quaternion rotation) {
    if (!hand) return;
    hand->Owner().SetActive(handsWeight > 0);
    if (handsWeight > 0) hand->SetPositionAndRotation(at, rotation);
}

void IKLocalController::LateUpdate() {
    SceneObject* held = PlayerController::_objInHands.Get();
    const bool active = _playerController && _playerController->ikActive && held;
    lookAtWeight = active ? 1 : 0;
    handsWeight = 0;
    if (active) {
        lookAt = held->node.Position();
        Node* right = held->node.Find("RightHand");
        Node* left = held->node.Find("LeftHand");
        if (!IsInventoryObject(*held) && right && left) {
            handsWeight = 1;
            rightHandPosition = right->Position();
            rightHandRotation = right->Rotation();
            leftHandPosition = left->Position();
            leftHandRotation = left->Rotation();
        }
    }
    PlaceHand(rightHandModel_, rightHandPosition, rightHandRotation);
    PlaceHand(leftHandModel_, leftHandPosition, leftHandRotation);
}

}  // namespace qm
