#include "game/player/PlayerCarry.h"

#include <algorithm>
#include <limits>

#include "game/foundation/ConstNames.h"
#include "game/hud/UIElementsController.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/UIInventorySlot.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHud.h"
#include "game/player/PlayerRaycaster.h"
#include "game/services/Analitics.h"
#include "game/weapons/Trap.h"
#include "game/world/DoorVertical.h"
#include "platform/animation/Animator.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace qm {
namespace {

UIElementsController* Hud() {
    return UIElementsController::Instance.Get();
}

bool ThrowButtonUsable() {
    auto* hud = Hud();
    return hud && hud->_throwButton && hud->_throwButton->interactable;
}

void SetThrowButton(bool usable) {
    if (auto* hud = Hud(); hud && hud->_throwButton) hud->_throwButton->SetInteractable(usable);
}

void SetRing(float fill) {
    if (auto* hud = Hud(); hud && hud->_forceCircle) hud->_forceCircle->fillAmount = fill;
}

bool IsGadget(const SceneObject& o) {
    return HasAnyComponentKind(o, {"Blaster", "StickyGun", "Shocker"});
}

bool IsTrapTag(const SceneObject& o) {
    return o.CompareTag(ConstNames::SOUND_TRAP_TAG) || o.CompareTag(ConstNames::ELECTRO_TRAP_TAG) ||
           o.CompareTag(ConstNames::ICE_TRAP_TAG);
}

void MakeKinematic(SceneObject& o, bool kinematic) {
    if (auto* rb = o.GetComponent<Rigidbody>()) rb->SetIsKinematic(kinematic);
}

// Diagonal of the world box around the object's meshes: what decides how far up he can
// look while carrying it.
float RendererDiagonal(const SceneObject& o) {
    constexpr float inf = std::numeric_limits<float>::max();
    Vector3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>(true)) {
        const std::shared_ptr<Mesh>& mesh = r->GetMesh();
        if (!mesh) continue;
        for (const Mesh::Vertex& v : mesh->vertices) {
            const Vector3 w = r->node().TransformPoint(v.position);
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        }
    }
    return lo.x > hi.x ? 0 : (hi - lo).Magnitude();
}

}  // namespace

void PlayerCarry::HintBookkeeping(const SceneObject& o) {
    if (o.name == "CodeSmartPhone") Analitics::PickItemEvent("smartphone");
    if (o.name == "newBox") Analitics::PickItemEvent("Box");
}

void PlayerCarry::TakeInHand() {
    if (SceneObject* o = PlayerRaycaster::_findedItem.Get()) {
        HintBookkeeping(*o);
        if (o->GetComponent<InventoryItem>())
            TakeInventoryItem(*o);
        else if (o->CompareTag(ConstNames::MAP_OBJECT_TAG))
            TakeLooseObject(*o);
    }
    PlayerController::Take.Raise();
    if (Inventory::Instance) Inventory::Instance->RescanTraps();
}

void PlayerCarry::TakeInventoryItem(SceneObject& o) {
    auto* item = o.GetComponent<InventoryItem>();
    if (!Inventory::Instance) {
        Log::Warn("PlayerController: no inventory in the scene; \"" + o.name + "\" stays where it is");
        return;
    }
    if (!Inventory::Instance->AddToInventory(*item, false)) return;
    if (SceneObject* held = PlayerController::_objInHands.Get(); held && !IsGadget(*held))
        PlayerHud::GreyOutInteractButton();
    if (auto* blink = o.GetComponentInChildren<Animator>()) blink->SetBool("Blinked", false);
    if (SceneObject* holder = o.Parent(); holder && holder->name == "Instaled Valve")
        if (SceneObject* gate = holder->Parent())
            if (auto* door = gate->GetComponentInChildren<DoorVertical>(true)) door->UnInstaleValve();
    o.node.SetParent(&pc_.node(), false);
    o.node.SetLocalPosition(Vector3::Zero());
    o.SetActive(false);
    if (IsTrapTag(o))
        if (auto* trap = o.GetComponent<Trap>()) trap->StopThisTrap();
    if (item->isKey) Analitics::PickUpKey(item->ItemName);
    EventTrace::Emit("item_taken", {{"item", item->ItemName}});
}

void PlayerCarry::TakeLooseObject(SceneObject& o) {
    pc_.StartRoutine(IkStarter());
    SceneObject* held = PlayerController::_onHands ? PlayerController::_objInHands.Get() : nullptr;
    const bool refused = held && !IsInventoryObject(*held);
    if (held && !refused) {
        // An item out of a slot goes back out of sight; it stays in the inventory.
        held->node.SetParent(&pc_.node(), false);
        held->node.SetLocalPosition(Vector3::Zero());
        held->node.SetLocalRotation(Quaternion::Identity());
        MakeKinematic(*held, true);
        held->SetActive(false);
    }
    if (!refused) {
        PlayerController::_onHands = true;
        MakeKinematic(o, true);
        if (pc_._itemPlace) o.node.SetParent(pc_._itemPlace.Get(), false);
        PlayerController::_objInHands = &o;
        if (pc_._itemPlace && pc_._itemPlace->ChildCount() > 0) {
            pc_._itemPlace->GetChild(0)->SetLocalPosition(Vector3::Zero());
            pc_._itemPlace->GetChild(0)->SetLocalRotation(Quaternion::Identity());
        }
        SetThrowButton(true);
        EventTrace::Emit("carry_start", {{"object", o.name}});
    } else {
        EventTrace::Emit("carry_refused", {{"object", o.name}, {"held", held->name}});
    }
    PlayerController::TakeOnHands.Raise();
    SceneObject* inHand = PlayerController::_objInHands.Get();
    pc_.SetPitchLimit(inHand && RendererDiagonal(*inHand) > 1 ? kPitchLargeObject : kPitchSmallObject);
    pc_.ExpandBodyCapsule(true);
    if (inHand && inHand == pc_.codeSmartPhone.Get()) {
        inHand->node.SetLocalPosition({0, 0.2f, 0});
        inHand->node.SetLocalRotation(Quaternion::Euler({90, 180, 0}));
        if (auto* blink = inHand->GetComponentInChildren<Animator>()) blink->SetBool("Blinked", false);
    }
}

Routine PlayerCarry::IkStarter() {
    co_await WaitForEndOfFrame();
    pc_.ikActive = true;
}

void PlayerCarry::StartPress() {
    if (ThrowButtonUsable()) pc_.timeInSec = Time::time;
    SetRing(0);
    pc_.StopRoutine(forceRing_);
    forceRing_ = pc_.StartRoutine(ForceRing());
}

Routine PlayerCarry::ForceRing() {
    while (Time::time - pc_.timeInSec <= kForceRingSeconds) {
        SetRing(std::min(1.0f, 2 * (Time::time - pc_.timeInSec)));
        co_await NextFrame();
    }
}

void PlayerCarry::EndPress() {
    if (ThrowButtonUsable()) {
        pc_.timeInSec = Time::time - pc_.timeInSec;
        // Frame times add up with rounding: a press of exactly half a second is still a tap.
        ThrowMapObj(pc_.timeInSec > kMaxPowerHold + 1e-4f);
    }
    pc_.StopRoutine(forceRing_);
    SetRing(0);
}

void PlayerCarry::ThrowMapObj(bool isMaximumPower) {
    pc_.ExpandBodyCapsule(false);
    SceneObject* held = PlayerController::_objInHands.Get();
    Node* place = held && IsGadget(*held) ? pc_._gunPlace.Get() : pc_._itemPlace.Get();
    Node* thrown = place && place->ChildCount() > 0 ? place->GetChild(0) : nullptr;
    if (thrown) {
        SceneObject& body = thrown->Owner();
        if (held && IsTrapTag(*held))
            if (auto* trap = held->GetComponent<Trap>()) trap->StartThisTrap(WhoSetTheTrap::player);
        body.node.SetParent(nullptr, true);
        MakeKinematic(body, false);
        Node* eye = PlayerController::fpsController ? PlayerController::fpsController->CameraNode() : nullptr;
        const Node& aimFrom = eye ? *eye : pc_.node();
        const Vector3 aim = aimFrom.Position() + aimFrom.Forward() * kAimDistance;
        const Vector3 direction = (aim - body.node.Position()).Normalized();
        pc_.throwForce = isMaximumPower ? kMaxImpulse : kTapImpulse;
        pc_.SetPitchLimit(kPitchAfterThrow);
        if (auto* rb = body.GetComponent<Rigidbody>())
            rb->AddForce(direction * pc_.throwForce, ForceMode::Impulse);
        EventTrace::Emit("thrown",
                         {{"object", body.name}, {"impulse", pc_.throwForce}, {"direction", direction}});
        if (held && IsInventoryObject(*held) && Inventory::Instance)
            if (auto* item = held->GetComponent<InventoryItem>())
                if (UIInventorySlot* slot = Inventory::Instance->SlotHolding(item->ItemName))
                    slot->DelFromInventory(false);
    }
    PlayerController::_onHands = false;
    pc_.ikActive = false;
    PlayerController::_objInHands = nullptr;
    SetThrowButton(false);
    if (PlayerPrefs::GetInt(ConstNames::DROP_HINT_SHOWED, 0) == 1) PlayerController::DropHint.Raise();
}

}  // namespace qm
