#include "game/player/PlayerHud.h"

#include "game/foundation/Chargeable.h"
#include "game/foundation/ConstNames.h"
#include "game/hud/UIElementsController.h"
#include "game/player/FirstPersonController.h"
#include "game/player/MinimapCameraController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "game/world/AlienLock.h"
#include "game/world/BoltController.h"
#include "game/world/DoorVertical.h"
#include "game/world/Doors.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace qm {
namespace {

UIElementsController* Hud() {
    return UIElementsController::Instance.Get();
}

void SetFace(const Ref<Button>& b, const char* sprite) {
    if (!b) return;
    if (Image* img = b->gameObject()->GetComponent<Image>()) img->SetSprite(sprite);
}

bool Shown(const Ref<Button>& b) {
    return b && b->gameObject()->ActiveInHierarchy();
}
bool Shown(const Ref<SceneObject>& o) {
    return o && o->ActiveInHierarchy();
}

// Show B, usable, optionally with another face.
void ShowUsable(UIElementsController& hud, const Ref<Button>& b, const char* face = nullptr) {
    hud.FindAndEnableCurrentInteractBtn(b);
    if (face) SetFace(b, face);
    hud.EnableInteractableOnEnabledInteractButton();
}

void OfferTake(UIElementsController& hud) {
    hud.InteractableOn(hud._pushPullButton);
    PlayerController::PushPullHint.Raise();
}

bool ParentNamed(const SceneObject& o, std::string_view name) {
    return o.Parent() && o.Parent()->name == name;
}

bool CanRotate() {
    return !PlayerController::fpsController || PlayerController::fpsController->CanRotate;
}

}  // namespace

void PlayerHud::UpdateGoldenApplesValue() {
    if (auto* hud = Hud()) hud->UpdateGoldenApplesValue();
}

void PlayerHud::ShowSitFace(bool sitting) {
    auto* hud = Hud();
    if (!hud || !hud->_sitBtn) return;
    const std::string& face = sitting ? hud->standUpImage : hud->sitDownImage;
    if (!face.empty()) SetFace(hud->_sitBtn, face.c_str());
}

Subscription PlayerHud::OnSitButton(std::function<void()> handler) {
    auto* hud = Hud();
    if (!hud || !hud->_sitBtn) return {};
    return hud->_sitBtn->onClick.Subscribe(std::move(handler));
}

Subscription PlayerHud::OnDoorButton(std::function<void()> handler) {
    auto* hud = Hud();
    if (!hud || !hud->_doorInteract) return {};
    return hud->_doorInteract->onClick.Subscribe(std::move(handler));
}

Subscription PlayerHud::OnFireButton(std::function<void()> handler) {
    auto* hud = Hud();
    if (!hud || !hud->_fireButton) return {};
    return hud->_fireButton->onClick.Subscribe(std::move(handler));
}

void PlayerHud::GreyOutInteractButton() {
    if (auto* hud = Hud()) hud->DisableInteractableOnEnabledInteractButton();
}

void PlayerHud::ShowBlockPanel(bool shown) {
    auto* hud = Hud();
    if (!hud) return;
    if (shown)
        hud->ActivateUIObject(hud->uiBlockPanel);
    else
        hud->DeactivateUIObject(hud->uiBlockPanel);
}

void PlayerHud::ShowPopup(const std::string& text) {
    if (auto* hud = Hud()) hud->ShowPopup(text);
}

void PlayerHud::ActivateMini(int floor, bool on) {
    if (auto* mini = MinimapCameraController::Instance) mini->ActivateMini(floor, on);
}

void PlayerHud::ChooseButtonsFor(SceneObject& item) {
    auto* hud = Hud();
    if (!hud) return;
    UIElementsController& h = *hud;
    // First match wins.
    if (item.CompareTag(ConstNames::DOOR_TAG)) {
        if (Doors* d = item.GetComponent<Doors>()) {
            if (d->locked) return ShowUsable(h, h._doorInteract, "Sprites/Key-256");
            if (d->boltLocked) return ShowUsable(h, h._doorInteract, "Sprites/Lock-256");
            return ShowUsable(h, h._doorInteract);
        }
        if (auto* v = item.GetComponent<DoorVertical>()) {
            ShowUsable(h, h._doorInteract);
            if (v->valveInstaled) OfferTake(h);
        }
        return;
    }
    if (item.CompareTag(ConstNames::INVENTORY_OBJECT_TAG) || item.CompareTag(ConstNames::MAP_OBJECT_TAG)) {
        OfferTake(h);
        if (ParentNamed(item, "Instaled Valve")) ShowUsable(h, h._doorInteract);
        return;
    }
    if (item.CompareTag(ConstNames::BOLT_TAG))
        if (auto* bolt = item.GetComponent<BoltController>()) {
            if (bolt->BoltLocked() || bolt->isLock) ShowUsable(h, h._doorInteract, "Sprites/Key-256");
            return;
        }
    if (item.CompareTag(ConstNames::ALIEN_LOCK_TAG)) {
        auto* lock = item.GetComponent<AlienLock>();
        if (lock && lock->DoorLocked()) ShowUsable(h, h._doorInteract, "Sprites/Key-256");
        return;
    }
    if (PlayerController::_playerController &&
        PlayerController::_playerController->_myHomeDoor.Get() == &item)
        return;
    if (HasComponentKind(item, "TheNote")) return ShowUsable(h, h._noteButton);
    for (const char* tag :
         {ConstNames::APPLE_TAG, ConstNames::STICKY_BULLET_TAG, ConstNames::BATTERY_TAG,
          ConstNames::SOUND_TRAP_TAG, ConstNames::ELECTRO_TRAP_TAG, ConstNames::ICE_TRAP_TAG})
        if (item.CompareTag(tag)) return OfferTake(h);
    if (HasComponentKind(item, "PortalBtn")) return ShowUsable(h, h._doorInteract);
    if (ParentNamed(item, "Instaled Valve")) return ShowUsable(h, h._interactButton);
    if (HasAnyComponentKind(item, {"Leverage", "TurrelBtn", "ElectricField", "Elevetor"}) ||
        item.CompareTag(ConstNames::LAB_PANEL_TAG))
        return ShowUsable(h, h._doorInteract);
}

void PlayerHud::ClearButtons() {
    auto* hud = Hud();
    if (!hud) return;
    UIElementsController& h = *hud;
    SceneObject* inHand = PlayerController::_objInHands.Get();
    if (inHand) {
        bool gadget = HasAnyComponentKind(*inHand, {"Blaster", "StickyGun", "Shocker", "Trap"});
        if (!gadget && !Shown(h.BinocularsView)) h.DisableInteractableOnEnabledInteractButton();
        if (Shown(h._binocularsButton) && !CanRotate()) return;
    } else {
        if (Shown(h._binocularsButton) && !CanRotate()) return;
        h.DisableInteractableOnEnabledInteractButton();
    }
    h.InteractableOff(h._pushPullButton);
    if (PlayerController::_onHands && !Shown(h._throwButton)) h.InteractableOn(h._throwButton);
    if (!inHand) return;
    // A held gadget keeps its fire button.
    auto fire = [&](const char* face) {
        h.FindAndEnableCurrentInteractBtn(h._fireButton);
        SetFace(h._fireButton, face);
        h.EnableInteractableOnEnabledInteractButton();
    };
    if (HasComponentKind(*inHand, "Blaster"))
        fire(PlayerPrefs::GetInt(ConstNames::BLASTER_SHOTS) > 0 ? "Sprites/Fire" : "Sprites/battery-low");
    if (HasComponentKind(*inHand, "Shocker"))
        fire(PlayerPrefs::GetInt(ConstNames::SHOCKER_SHOTS) > 0 ? "Sprites/Fire" : "Sprites/battery-low");
    if (HasComponentKind(*inHand, "StickyGun")) fire("Sprites/Fire");
    // A held trap: the button charges a flat one; a charged one has nothing to do.
    if (const Chargeable* trap = Chargeable::Of(inHand)) {
        if (trap->ChargeStatus() == TrapChargeStatus::discharged) {
            fire("Sprites/battery-low");
        } else {
            h.FindAndEnableCurrentInteractBtn(h._fireButton);
            SetFace(h._fireButton, UIElementsController::kActionSprite);
            h.DisableInteractableOnEnabledInteractButton();
        }
    }
}

}  // namespace qm
