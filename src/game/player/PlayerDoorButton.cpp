/*
 * Turns a press into a call on whatever PlayerRaycaster::_findedItem holds, which each of the two
 * methods reads for itself. The door tag is tested before the other components, so the order of
 * the tests decides which mechanism answers. The methods share only lockAnswered_, which OpenLock
 * sets for a door it has dealt with. OpenLock also raises PlayerController's static click events.
 */
#include "game/player/PlayerDoorButton.h"

#include "game/enemies/TurrelBtn.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/WorldSound.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHud.h"
#include "game/player/PlayerRaycaster.h"
#include "game/world/AlienKeyPanel.h"
#include "game/world/AlienLock.h"
#include "game/world/BoltController.h"
#include "game/world/DoorNextLevel.h"
#include "game/world/DoorVertical.h"
#include "game/world/Doors.h"
#include "game/world/ElectricField.h"
#include "game/world/Elevetor.h"
#include "game/world/Leverage.h"
#include "game/world/PortalBtn.h"
#include "game/world/SecondGateController.h"
#include "game/world/WorldHud.h"
#include "platform/core/SceneObject.h"

namespace qm {

namespace {
bool ParentIsInstalledValve(const SceneObject& o) {
    return o.Parent() && o.Parent()->name == "Instaled Valve";
}
// The valve gate an installed valve sits on: under the parent of its parent.
DoorVertical* GateOfInstalledValve(const SceneObject& o) {
    // Climbs two levels and searches down from there. The result is null when either level is
    // absent or no gate is found, so callers check it.
    SceneObject* holder = o.Parent() ? o.Parent()->Parent() : nullptr;
    return holder ? holder->GetComponentInChildren<DoorVertical>(true) : nullptr;
}
void RefuseLockedDoor(Doors& d) {
    WorldSound::Play(*d.gameObject(), Clips::LockedDoor);
    WorldHud::Popup("USE_LOCKED");
}
}  // namespace

void PlayerDoorButton::PressDoorButton() {
    // Cleared on each press: a flag left over from an earlier locked door would keep OpenDoor from
    // running.
    lockAnswered_ = false;
    OpenLock();
    if (!lockAnswered_) OpenDoor();
}

void PlayerDoorButton::OpenDoor() {
    SceneObject* o = PlayerRaycaster::_findedItem.Get();
    if (!o) return;
    if (o->CompareTag(ConstNames::DOOR_TAG)) {
        if (Doors* d = o->GetComponent<Doors>()) {
            // Within a press, a locked door has been answered by OpenLock and does not get this
            // far. A door held only by its bolt does, unless it has a SecondGateController.
            if (d->locked || d->boltLocked)
                RefuseLockedDoor(*d);
            else if (d->opened)
                d->CloseDoor(false);
            else
                d->OpenDoor(false);
        } else if (auto* exit = o->GetComponent<DoorNextLevel>()) {
            exit->OpenDoor();
        } else if (auto* gate = o->GetComponent<DoorVertical>()) {
            if (gate->valveInstaled)
                gate->UseValve();
            else
                gate->InstaleValve();
        } else if (ParentIsInstalledValve(*o)) {
            // With the door tag an installed valve gets UnInstaleValve; without the tag it gets
            // UseValve further down.
            if (DoorVertical* g = GateOfInstalledValve(*o)) g->UnInstaleValve();
        }
        // A door-tagged object ends here even if nothing matched, so the component tests below do
        // not see it.
        return;
    }
    // Passing the opposite of work makes the button a toggle.
    if (auto* portal = o->GetComponent<PortalBtn>()) return portal->TurnOnPortal(!portal->work);
    if (ParentIsInstalledValve(*o)) {
        if (DoorVertical* g = GateOfInstalledValve(*o)) g->UseValve();
        return;
    }
    if (auto* button = o->GetComponent<TurrelBtn>()) return button->TurnOnTurrel();
    if (auto* lever = o->GetComponent<Leverage>()) return lever->Use();
    if (auto* field = o->GetComponent<ElectricField>()) return field->TurnOffFieldForever();
    if (o->CompareTag(ConstNames::LAB_PANEL_TAG)) {
        if (auto* panel = o->GetComponent<AlienKeyPanel>()) panel->Use();
        return;
    }
    if (auto* lift = o->GetComponent<Elevetor>()) lift->UseElevator();
}

void PlayerDoorButton::OpenLock() {
    // Raised before the item is read, so listeners hear the press even with nothing in view;
    // DoorClick needs a door-tagged item.
    PlayerController::LockClick.Raise();
    SceneObject* o = PlayerRaycaster::_findedItem.Get();
    if (!o) return;
    if (o->CompareTag(ConstNames::DOOR_TAG)) {
        PlayerController::DoorClick.Raise();
        Doors* d = o->GetComponent<Doors>();
        if (!d) return;
        if (d->locked) {
            lockAnswered_ = true;
            d->OpenDoor(false);  // unlocks and opens with the key in the hand, else says it is locked
        } else if (d->boltLocked && o->GetComponent<SecondGateController>()) {
            // Other bolt-locked doors leave the flag false and are refused by OpenDoor, so the
            // sound and pop-up come once either way.
            lockAnswered_ = true;
            RefuseLockedDoor(*d);
        }
        return;
    }
    if (o->CompareTag(ConstNames::BOLT_TAG)) {
        auto* bolt = o->GetComponent<BoltController>();
        if (!bolt || !bolt->BoltLocked()) return;
        bolt->BoltLocked(false);
    } else if (o->CompareTag(ConstNames::ALIEN_LOCK_TAG)) {
        auto* lock = o->GetComponent<AlienLock>();
        if (!lock || !lock->DoorLocked()) return;
        lock->DoorLocked(false);
    } else {
        return;
    }
    // Reached only when a bolt or lock was released just now; one already open returned earlier.
    PlayerHud::GreyOutInteractButton();
}

}  // namespace qm
