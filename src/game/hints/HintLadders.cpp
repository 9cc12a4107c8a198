// Which object a rewarded hint points at: by quest, then for the monitor room's padlocks and
// for the basement by the state of the mechanisms and what the player carries, first match
// wins.
#include "game/enemies/Turrel.h"
#include "game/foundation/PlayerData.h"
#include "game/hints/AdHintsController.h"
#include "game/world/DoorVertical.h"
#include "game/world/Doors.h"
#include "game/world/ElectricField.h"
#include "game/world/PortalBtn.h"
#include "game/world/RandomLeverage.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace qm {

namespace {

std::string Text(int index) {
    return "HINT_QUEST" + std::to_string(index);
}

// A null target still yields the text, so the hint can speak without pointing. Callers passing -1
// must replace textKey, which would otherwise be "HINT_QUEST-1".
HintChoice One(SceneObject* target, int index) {
    HintChoice c;
    if (target) c.targets.push_back(target);
    c.textIndex = index;
    c.textKey = Text(index);
    return c;
}

// Unset entries are dropped here, which gives ShowItems the list without nulls that it needs.
HintChoice Several(const std::vector<Ref<SceneObject>>& objs, int index) {
    HintChoice c;
    for (const Ref<SceneObject>& o : objs)
        if (o) c.targets.push_back(o.Get());
    c.several = true;
    c.textIndex = index;
    c.textKey = Text(index);
    return c;
}

// A padlock counts while the object it hangs on is shown.
bool Present(const Ref<SceneObject>& lock) {
    if (!lock) return false;
    const Node* parent = lock->node.Parent();
    return parent && parent->Owner().ActiveInHierarchy();
}

bool Shown(const Ref<SceneObject>& o) {
    return o && o->ActiveInHierarchy();
}

bool BoltLocked(const Ref<Doors>& door) {
    return door && door->boltLocked;
}

}  // namespace

HintChoice AdHintsController::ChooseHint(int quest) const {
    auto shocker = [&] {
        if (!Has("Shocker")) return One(Shocker.Get(), 11);
        HintChoice c = One(ElectricLock.Get(), -1);
        c.textKey = "USE_SHOCKER";
        return c;
    };
    // A key is named only once the next lock down is gone. With med gone, silver and gold hanging
    // and no silver key, the gold lines fail because silver is present, and the hint is SilverKey
    // with text 9.
    auto padlocks = [&] {
        const bool gold = Present(GoldLock), silver = Present(SilverLock), med = Present(MedLock);
        // Once the gold padlock is gone and the bolt still holds, the shocker is next. A player
        // already carrying it skips the padlocks.
        if ((BoltLocked(ElectricDoor) && !gold) || Has("Shocker")) return shocker();
        if (Has("GoldKey") && gold) return One(GoldLock.Get(), 10);
        if (gold && !silver) return One(GoldKey.Get(), 10);
        if (Has("SilverKey") && silver) return One(SilverLock.Get(), 9);
        if (silver && !med) return One(SilverKey.Get(), 9);
        if (Has("MedKey") && med) return One(MedLock.Get(), 8);
        const Collider* glass = Glass6Quest ? Glass6Quest->GetComponent<Collider>() : nullptr;
        // An enabled collider means the glass is still in the way, so its border comes before
        // MedKey. Without a collider to find and with MedLock hidden there is no hint.
        if (!Shown(MedLock) || (glass && glass->Enabled()))
            return glass ? One(Glass6Border.Get(), 5) : HintChoice{};
        return One(MedKey.Get(), 7);
    };
    auto cellar = [&] {
        // An open keypad door settles the matter, even if the note was never read.
        if (codeLockDoor && !codeLockDoor->boltLocked) {
            HintChoice c = One(cellarDoor.Get(), -1);
            c.textKey = "HINT_CELLAR";
            return c;
        }
        return CodeWatched ? One(CodeLock.Get(), 13) : One(Phone.Get(), 12);
    };
    switch (quest) {
        case 0:
            if (GateLock) {
                HintChoice c = One(GateLock.Get(), -1);
                c.textKey = "HINT_GATE_LOCK";
                return c;
            }
            return One(Box.Get(), 0);
        case 1:
            return One(Box.Get(), 0);
        case 2:
            return One(Grate.Get(), 1);
        case 3:
            return One(BoltLock.Get(), 2);
        case 4:
            return One(HomeDoors.Get(), 3);
        case 5:
            return Several(Glasses5Quest, 4);
        case 6:
            return padlocks();
        case 7:
            return cellar();
        default:
            break;
    }
    // Other numbers, such as -1 or 16, give an empty choice, which ShowNextHint leaves unshown.
    if (quest < 8 || quest > 15) return {};

    // The basement, along its way: the pipe gate and its valve, the turret's switch behind
    // it, the keypad door, the green card's door, the alien key and its panel, the stairs,
    // the levers, the field, the portal's switch and the portal.
    auto basement = [&]() -> HintChoice {
        // Above this height the stairs' switch is left out, as the player is already up.
        const bool onGallery = PlayerData::_playerPosition.y > 2.5f;
        if (valveHolderWater && !valveHolderWater->opened) {
            if (Has("Water Valve")) {
                HintChoice c = One(valveHolderWater->gameObject(), 14);
                c.popupKey = "USE_VALVE";
                return c;
            }
            // A hidden valve cannot be pointed at, so the pipe gate stands in for it.
            return One(Shown(Valve) ? Valve.Get() : valveHolderWater->gameObject(), 14);
        }
        if (turret && turret->work) return One(turretButton.Get(), 14);
        if (BoltLocked(doorGL1)) return One(password.Get(), 13);
        const bool activated = Has("AlienKeyActivated");
        const bool portalOn = portalControll_2 && portalControll_2->work;
        // A running portal also ends this stage, so the player is not sent back for the key once
        // it is no longer in a slot.
        if (!activated && !portalOn) {
            // Behind the bolted door without the alien key: no green card names the card, and
            // holding it names the door. With the key in a slot the lab tables blink instead.
            if (BoltLocked(doorGL2) && !Has("AlienKey"))
                return One(Has("Card Green") ? doorGL2default.Get() : greenCard.Get(), 15);
            if (Has("AlienKey")) return Several(labTables, 15);
            return One(disabledAlienKey.Get(), 15);
        }
        if (portalControll_1 && !portalControll_1->work && !onGallery && !portalOn)
            return One(portalControll_1->gameObject(), 15);
        if (doorLS1 && !doorLS1->openDoor) return Several(leverArms, 15);
        // The panel matters only while its field is visible; the nippers come first, then the
        // panel.
        if (fieldPanel && Shown(fieldPanel->electricField))
            return One(Has("Nippers") ? fieldPanel->gameObject() : nippers.Get(), 15);
        if (activated && !portalOn && portalControll_2) return One(portalControll_2->gameObject(), 15);
        if (portalOn) return One(portal.Get(), 15);
        return {};
    };
    HintChoice c = basement();
    // Every basement hint is timed, so ShowChoice starts the removal for it. Update may still end
    // it sooner.
    c.timed = true;
    return c;
}

}  // namespace qm
