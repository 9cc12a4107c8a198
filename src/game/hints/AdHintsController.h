#pragma once
// The rewarded hints. A stuck player asks from the task panel (or the tips the quest timer
// offers); in chapter 1 and in the basement a rewarded advert pays for it, the first hint
// after chapter 1 is free. The hint points at the next useful object for the active quest:
// the arrow in the world turns to it, its outline blinks and the task panel's hint line
// (and the pop-up line, for the moment) says what to do with it.
//
// The choice reads the world's doors, locks, levers, portals and the inventory directly
// (HintLadders.cpp). A hint goes once it is spent: its target taken in hand, opened, broken,
// or another quest begun, so the mechanisms below never call up to it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace qm {

class Doors;
class DoorVertical;
class ElectricField;
class PortalBtn;
class RandomLeverage;
class TutorialArrow;
class Turrel;

// What one hint shows; see ChooseHint.
struct HintChoice {
    std::vector<SceneObject*> targets;  // none: no new target
    bool several = false;               // all blink together, the arrow at the nearest
    std::string textKey;                // the hint line's key; empty leaves the line as it is
    int textIndex = -1;                 // the "HINT_QUEST" number, kept as currentHint; -1 for none
    std::string popupKey;               // a pop-up besides ("USE_VALVE")
    bool timed = false;                 // the outline and the arrow go after kRemovalSeconds
};

class AdHintsController : public Component {
    QM_COMPONENT(AdHintsController)
public:
    static constexpr float kNearestWithin = 50;
    static constexpr float kRemovalSeconds = 10;
    static constexpr float kSpentCheckSeconds = 0.25f;

    static Ref<AdHintsController> Instance;

    int currentHint = -1;
    // Quests 1 to 4 (the crate to climb the fence from, the yard's path, the gate's bolt, the
    // home door); quest 0 ends on trying the gate's padlock, not on the crate: that padlock.
    Ref<SceneObject> Box, Grate, BoltLock, HomeDoors, GateLock;
    // Quest 5: the ways into the house, all highlighted together.
    std::vector<Ref<SceneObject>> Glasses5Quest;
    // Quest 6: the padlock ladder (a lock counts while its parent is shown) and the shocker.
    Ref<SceneObject> Glass6Quest, Glass6Border;
    Ref<SceneObject> MedLock, SilverLock, GoldLock;
    Ref<Doors> ElectricDoor;
    Ref<SceneObject> Shocker, MedKey, SilverKey, GoldKey, ElectricLock;
    // Quest 7: the code's note, the keypad, and once it is open the cellar door.
    Ref<SceneObject> Phone, CodeLock, cellarDoor;
    Ref<Doors> codeLockDoor;
    bool CodeWatched = false;
    // The basement (quests 8 to 14), in the order the way leads through it.
    Ref<DoorVertical> valveHolderWater;  // the pipe gate
    Ref<SceneObject> Valve;
    Ref<Turrel> turret;
    Ref<SceneObject> turretButton;
    Ref<Doors> doorGL1;  // the keypad door
    Ref<SceneObject> password;
    Ref<Doors> doorGL2;  // the green card's door
    Ref<SceneObject> doorGL2default, greenCard, disabledAlienKey;
    std::vector<Ref<SceneObject>> labTables;
    Ref<PortalBtn> portalControll_1;  // the stairs' switch
    Ref<RandomLeverage> doorLS1;
    std::vector<Ref<SceneObject>> leverArms;
    Ref<ElectricField> fieldPanel;
    Ref<SceneObject> nippers;
    Ref<PortalBtn> portalControll_2;  // the portal's switch
    Ref<SceneObject> portal;

    Ref<SceneObject> currentObj;
    Ref<TutorialArrow> tutorialArrow;  // the level's, found at start when unset
    Ref<SceneObject> blackBackground;

    void Reflect(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    int CurrentHint() const { return currentHint; }

    // The hint buttons (the task panel's, the tips'): free, or through a rewarded advert.
    void ShowHintFromButton();
    // The free first hint offered (FirstRewardCheck): from chapter 2 on, until it was used.
    void ShowFirstRewardHint();
    // The offer answered with no thanks: it goes, and comes again at the next volume.
    void CloseFirstRewardHint();
    bool FirstRewardOffered() const { return offerShown_; }
    // The hint for the running quest, when the rewarded state says a hint was asked for.
    void ShowNextHint();
    // What the hint for `quest` is in the world as it stands.
    HintChoice ChooseHint(int quest) const;

    void ShowItem(SceneObject* obj);
    void ShowItems(const std::vector<SceneObject*>& objs);
    void ChangeHintText(const std::string& key, int index);
    void DisableHintText();
    // Something came into the player's hands.
    void DisableOutline();
    void DisableOutlineHint();
    void DisableItems(const std::vector<SceneObject*>& objs);
    void SetArrowTarget(SceneObject* item);
    // The object nearest the player's last position, strictly within kNearestWithin; else
    // the first.
    static SceneObject* NearestObject(const std::vector<SceneObject*>& objs);
    // The arrow's target while it shows the hint, else null.
    SceneObject* ArrowTarget() const;
    // What the hint on show points at (also without an arrow in the level), else null.
    SceneObject* HintTarget() const { return aimedAt_.Get(); }
    // Whether the player has an item of this kind in some slot.
    static bool Has(const std::string& itemName);

private:
    void ShowChoice(const HintChoice& choice);
    void EndOffer();
    // A rewarded advert ended: the hint, when it was this controller's advert.
    void AdvertEnded(bool completed);
    void HideHint(const char* why);
    void HideArrow();
    void SetBlinked(SceneObject* obj, bool blinked);
    void RefreshText();
    std::string ShownTextKey(const std::string& key) const;
    Routine RemoveAfter(std::vector<Ref<SceneObject>> objs);

    std::vector<Ref<SceneObject>> shown_;  // what the hint on show blinks
    std::string textKey_;                  // the hint line's key
    int shownQuest_ = -1;
    bool offerShown_ = false;
    // An advert asked for a hint and not yet ended: the revival's or the shop's give none.
    bool awaitingAdvert_ = false;
    float spentCheckIn_ = 0;
    Ref<SceneObject> aimedAt_;  // the arrow is the hint's while it still points here
    RoutineHandle removal_;
    Subscription rewarded_, skipped_, takeOnHands_, language_, taskHint_, tipsHint_, freeHint_, freeClose_,
        noteRead_;
};

}  // namespace qm
