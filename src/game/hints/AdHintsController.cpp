/*
 * Answers a request for a hint and keeps the result on show until it is of no more use. A button
 * press ends in ShowNextHint, at once for the free hint or through AdvertEnded after an advert;
 * ChooseHint then picks the targets and texts and ShowChoice puts them in the world and on the
 * HUD. The blinking objects in shown_ and the arrow's aimedAt_ together say whether a hint is on
 * show, and Update drops both when a fresh choice no longer agrees. rewardedState has to be Hint
 * before ShowNextHint runs, or it does nothing.
 */
#include "game/hints/AdHintsController.h"

#include <algorithm>

#include "game/enemies/Turrel.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/Localization.h"
#include "game/foundation/MyConstants.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/PreferenceFlags.h"
#include "game/foundation/SceneController.h"
#include "game/hud/UIElementsController.h"
#include "game/inventory/Inventory.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerEffects.h"
#include "game/quests/QuestController.h"
#include "game/quests/TutorialArrow.h"
#include "game/quests/TutorialHighlight.h"
#include "game/services/AdsManagerNew.h"
#include "game/services/Analitics.h"
#include "game/world/DoorVertical.h"
#include "game/world/Doors.h"
#include "game/world/ElectricField.h"
#include "game/world/PortalBtn.h"
#include "game/world/RandomLeverage.h"
#include "game/world/WorldPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(AdHintsController);

Ref<AdHintsController> AdHintsController::Instance;

namespace {

// The HUD's buttons that ask for a hint: the task panel's and the quest timer's tips'.
constexpr const char* kTaskHintButton = "TaskHintButton";
constexpr const char* kTipsHintButton = "RewardedHintButton";
// The free first hint's offer, on the dark background that covers the game meanwhile.
constexpr const char* kFreeHintButton = "FreeHintButton";
constexpr const char* kCloseFreeHint = "CloseFreeHint";

bool InLevel2() {
    return SceneController::ActiveSceneName() == ConstNames::LEVEL_2;
}

}  // namespace

// blackBackground and CodeWatched are left out: Start looks the first up by name, and the second
// begins false and is set by reading the note.
void AdHintsController::Reflect(Fields& f) {
    f("Box", Box);
    f("GateLock", GateLock);
    f("Grate", Grate);
    f("BoltLock", BoltLock);
    f("HomeDoors", HomeDoors);
    f("Glasses5Quest", Glasses5Quest);
    f("Glass6Quest", Glass6Quest);
    f("Glass6Border", Glass6Border);
    f("MedLock", MedLock);
    f("SilverLock", SilverLock);
    f("GoldLock", GoldLock);
    f("ElectricDoor", ElectricDoor);
    f("Shocker", Shocker);
    f("MedKey", MedKey);
    f("SilverKey", SilverKey);
    f("GoldKey", GoldKey);
    f("ElectricLock", ElectricLock);
    f("Phone", Phone);
    f("CodeLock", CodeLock);
    f("codeLockDoor", codeLockDoor);
    f("cellarDoor", cellarDoor);
    f("valveHolderWater", valveHolderWater);
    f("Valve", Valve);
    f("turret", turret);
    f("turretButton", turretButton);
    f("doorGL1", doorGL1);
    f("password", password);
    f("doorGL2", doorGL2);
    f("doorGL2default", doorGL2default);
    f("greenCard", greenCard);
    f("disabledAlienKey", disabledAlienKey);
    f("labTables", labTables);
    f("portalControll_1", portalControll_1);
    f("doorLS1", doorLS1);
    f("leverArms", leverArms);
    f("fieldPanel", fieldPanel);
    f("nippers", nippers);
    f("portalControll_2", portalControll_2);
    f("portal", portal);
    f("currentObj", currentObj);
    f("tutorialArrow", tutorialArrow);
}

// The first one to wake keeps Instance. A later one returns before touching it, so Start and
// OnDestroy can tell the two apart by comparing Instance with this.
void AdHintsController::Awake() {
    if (Instance && Instance.Get() != this) {
        Log::Warn("AdHintsController: a second one in the scene removes its object");
        gameObject()->GetEngine().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void AdHintsController::OnEnable() {
    rewarded_ = AdsManagerNew::OnRewardedCompleted.Subscribe([this] { AdvertEnded(true); });
    skipped_ = AdsManagerNew::OnRewardedSkipped.Subscribe([this] { AdvertEnded(false); });
    takeOnHands_ = PlayerController::TakeOnHands.Subscribe([this] { DisableOutline(); });
}

void AdHintsController::OnDisable() {
    rewarded_.Reset();
    skipped_.Reset();
    takeOnHands_.Reset();
    language_.Reset();
}

// Only the holder clears Instance; a duplicate on its way out must leave the working controller
// registered.
void AdHintsController::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void AdHintsController::Start() {
    // A duplicate that Awake has sent to be destroyed must not bind the HUD's buttons as well, or
    // one press would ask for two hints.
    if (Instance.Get() != this) return;
    Engine& engine = gameObject()->GetEngine();
    // The free offer does not exist in the basement. blackBackground is not looked up there, and
    // ShowFirstRewardHint gives up without it.
    if (!InLevel2()) {
        blackBackground = engine.Find("BlackBackground", true);
        if (blackBackground) blackBackground->SetActive(false);
    }
    if (Localization* loc = Localization::instance.Get())
        language_ = loc->OnLanguageChange.Subscribe([this] { RefreshText(); });
    // DisableOutline and DisableOutlineHint work on currentObj, so it starts at the crate when the
    // level sets nothing.
    if (!currentObj) currentObj = Box;
    if (!tutorialArrow) tutorialArrow = engine.FindObjectOfType<TutorialArrow>(true);
    if (!tutorialArrow) Log::Warn("AdHintsController: no arrow in the level; hints only blink and say");

    // Looks a button up by name and ties its click to one of this class's methods. A missing
    // button is logged and leaves the others working. The click handler copies op because it
    // outlives this call.
    auto bind = [&](const char* name, Subscription& sub, void (AdHintsController::*op)()) {
        SceneObject* o = engine.Find(name, true);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        if (!b)
            return Log::Warn(std::string("AdHintsController: no hint button \"") + name + "\" on the HUD");
        sub = b->onClick.Subscribe([this, op] { (this->*op)(); });
    };
    bind(kTaskHintButton, taskHint_, &AdHintsController::ShowHintFromButton);
    bind(kTipsHintButton, tipsHint_, &AdHintsController::ShowHintFromButton);
    if (blackBackground) {
        bind(kFreeHintButton, freeHint_, &AdHintsController::ShowHintFromButton);
        bind(kCloseFreeHint, freeClose_, &AdHintsController::CloseFirstRewardHint);
    }
    // The code's note read through the note button: the keypad is next.
    if (UIElementsController* hud = UIElementsController::Instance.Get(); hud && hud->_noteButton)
        noteRead_ = hud->_noteButton->onClick.Subscribe([this] {
            Component* seen = WorldPlayer::FindedNote(Context());
            // Objects are compared, not names, so reading some other note does not move the quest
            // 7 hint on from the phone to the keypad.
            if (Phone && seen && seen->gameObject() == Phone.Get()) CodeWatched = true;
        });
}

// --- Asking ----------------------------------------------------------------------------

void AdHintsController::ShowHintFromButton() {
    UIElementsController* hud = UIElementsController::Instance.Get();
    const int chapter = PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER, 1);
    // Set before either way is taken, since ShowNextHint refuses to run in another state.
    AdsManagerNew::rewardedState = RewardedState::Hint;
    // With no saved chapter the default of 1 leads to the advert. In chapter 2 with the flag unset
    // the hint is free, and the next press there goes to the advert.
    if (!InLevel2() && chapter > 1 && !PreferenceFlags::GetBool(ConstNames::FIRST_REWARD_SHOWED)) {
        EventTrace::Emit("hint_request", {{"via", "free"}, {"chapter", chapter}});
        // The free hint is used up here, before the choice is made, so it counts even if
        // ChooseHint finds nothing to show.
        PreferenceFlags::SetBool(ConstNames::FIRST_REWARD_SHOWED, true);
        ShowNextHint();
        EndOffer();
        if (hud) hud->CloseTaskPanel();
        return;
    }
    EventTrace::Emit("hint_request", {{"via", "advert"}, {"chapter", chapter}});
    Analitics::ShowRewarded();
    AdsManagerNew* ads = AdsManagerNew::Instance.Get();
    if (!ads) {
        Log::Error("AdHintsController: no advert service in this run, so no rewarded hint");
    } else if (AdsManagerNew::Covering()) {
        Log::Warn("AdHintsController: a hint was asked for while an advert covers the game; ignored");
    } else {
        // Raised before the call, so an advert that ends while ShowRewarded is still running is
        // recognised as this one's. The two refusals above leave the flag as it was.
        awaitingAdvert_ = true;
        ads->ShowRewarded();
    }
    if (hud) {
        hud->CloseTaskPanel();
        hud->CloseRewardedHintPanel();
    }
}

void AdHintsController::ShowFirstRewardHint() {
    // Several volumes may call this. An open offer is not opened twice, and without a background
    // there is nothing to show, so time must not be stopped.
    if (offerShown_ || !blackBackground) return;
    if (PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER, 1) == 1 ||
        PreferenceFlags::GetBool(ConstNames::FIRST_REWARD_SHOWED))
        return;
    offerShown_ = true;
    blackBackground->SetActive(true);
    // Stopping time and blocking the player's effects belong together with offerShown_; EndOffer
    // undoes all of them, so anything added here needs its counterpart there.
    Time::timeScale = 0;
    if (PlayerController* player = PlayerController::_playerController) player->Effects().SetBlocked(true);
    EventTrace::Emit("panel", {{"name", blackBackground->name}, {"shown", true}});
}

void AdHintsController::CloseFirstRewardHint() {
    EndOffer();
}

void AdHintsController::EndOffer() {
    // ShowHintFromButton comes here after any free hint, also one asked for from the task panel
    // with no offer open. Without this check timeScale would be set to 1 then, ending a pause that
    // the offer did not begin.
    if (!offerShown_) return;
    offerShown_ = false;
    if (blackBackground) blackBackground->SetActive(false);
    Time::timeScale = 1;
    if (PlayerController* player = PlayerController::_playerController) player->Effects().SetBlocked(false);
    EventTrace::Emit(
        "panel", {{"name", blackBackground ? blackBackground->name : "BlackBackground"}, {"shown", false}});
}

void AdHintsController::AdvertEnded(bool completed) {
    // Rewarded adverts are shared with other features, and their endings arrive here too. The flag
    // is cleared for a skipped advert as well, so a later one that is not for a hint cannot pay
    // for this request.
    if (!awaitingAdvert_) return;
    awaitingAdvert_ = false;
    if (completed) ShowNextHint();
}

void AdHintsController::ShowNextHint() {
    if (AdsManagerNew::rewardedState != RewardedState::Hint) return;
    const int quest = QuestController::ActiveQuestNumber();
    HintChoice choice = ChooseHint(quest);
    // Nothing to point at and nothing to say: the hint already on show, if there is one, stays
    // untouched along with shownQuest_. A choice with a text but no target still goes on to
    // ShowChoice.
    if (choice.targets.empty() && choice.textKey.empty()) {
        EventTrace::Emit("rewarded_hint", {{"shown", true}, {"quest", quest}, {"target", TraceValue()}});
        return;
    }
    shownQuest_ = quest;
    ShowChoice(choice);
}

// --- Showing ---------------------------------------------------------------------------

void AdHintsController::ShowChoice(const HintChoice& choice) {
    // A timed hint may still be counting down. Its routine would take the new hint's arrow away
    // and empty shown_ under it, so it is stopped first.
    StopRoutine(removal_);
    // Objects that are in both the old and the new choice keep blinking without a break; only
    // those dropped are switched off.
    for (const Ref<SceneObject>& o : shown_)
        if (std::find(choice.targets.begin(), choice.targets.end(), o.Get()) == choice.targets.end())
            SetBlinked(o.Get(), false);
    shown_.clear();
    // With targets the arrow is simply aimed anew below. A choice of text alone has to take the
    // old arrow away itself.
    if (choice.targets.empty()) HideArrow();
    if (choice.several) {
        ShowItems(choice.targets);
    } else if (!choice.targets.empty()) {
        ShowItem(choice.targets.front());
    }
    if (!choice.textKey.empty()) ChangeHintText(choice.textKey, choice.textIndex);
    UIElementsController* hud = UIElementsController::Instance.Get();
    // The choice's own pop-up wins over the hint line. With the valve in hand the pop-up says
    // USE_VALVE while the line keeps the text for index 14.
    if (hud && !choice.popupKey.empty())
        hud->ShowPopup(Localization::Get(choice.popupKey));
    else if (hud && !textKey_.empty())
        hud->ShowPopup(Localization::Get(ShownTextKey(textKey_)));
    SceneObject* target = aimedAt_.Get();
    EventTrace::Emit("rewarded_hint", {{"shown", true},
                                       {"quest", shownQuest_},
                                       {"target", target ? TraceValue(target->name) : TraceValue()},
                                       {"blinking", static_cast<int>(shown_.size())},
                                       {"text", ShownTextKey(textKey_)}});
    // The routine gets its own copy of shown_, so later changes to the member do not alter what it
    // switches off.
    if (choice.timed) removal_ = StartRoutine(RemoveAfter(shown_));
    // The countdown starts afresh, so the first spent check comes a full interval after the hint
    // appears.
    spentCheckIn_ = kSpentCheckSeconds;
}

// Null is ignored. Unlike ShowItems, this also makes the object currentObj, which DisableOutline
// compares with what the player picks up.
void AdHintsController::ShowItem(SceneObject* obj) {
    if (!obj) return;
    SetBlinked(obj, true);
    shown_.push_back(obj);
    currentObj = obj;
    SetArrowTarget(obj);
}

// The list must hold no nulls, as NearestObject reads each one's position. currentObj stays at its
// earlier value.
void AdHintsController::ShowItems(const std::vector<SceneObject*>& objs) {
    for (SceneObject* o : objs) {
        SetBlinked(o, true);
        shown_.push_back(o);
    }
    if (SceneObject* nearest = NearestObject(objs)) SetArrowTarget(nearest);
}

SceneObject* AdHintsController::NearestObject(const std::vector<SceneObject*>& objs) {
    if (objs.empty()) return nullptr;
    SceneObject* best = objs.front();
    // Starting at the limit makes it a strict bound. Distances of 12, 7 and 60 give the second
    // object; 50, 60 and 70 give the first, since none is under 50. Of two equally near, the
    // earlier stays.
    float bestDistance = kNearestWithin;
    for (SceneObject* o : objs) {
        const float d = Vector3::Distance(o->node.Position(), PlayerData::_playerPosition);
        if (d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    return best;
}

// aimedAt_ is recorded even with no arrow in the level, so HintTarget, the trace and the spent
// check work without one.
void AdHintsController::SetArrowTarget(SceneObject* item) {
    aimedAt_ = item;
    if (tutorialArrow) tutorialArrow->Aim(item);
}

SceneObject* AdHintsController::ArrowTarget() const {
    // The tutorial shares the arrow: it is the hint's only while it points where the hint did.
    if (!tutorialArrow || !tutorialArrow->Shown() || !aimedAt_) return nullptr;
    return tutorialArrow->target.Get() == aimedAt_.Get() ? aimedAt_.Get() : nullptr;
}

void AdHintsController::HideArrow() {
    // An arrow the tutorial has turned elsewhere stays visible. aimedAt_ is forgotten either way,
    // which lets Update go idle once shown_ is empty too.
    if (ArrowTarget()) tutorialArrow->Hide();
    aimedAt_ = nullptr;
}

void AdHintsController::SetBlinked(SceneObject* obj, bool blinked) {
    TutorialHighlight::Set(obj, blinked);
}

std::string AdHintsController::ShownTextKey(const std::string& key) const {
    // In the basement the line says the task under way, which names the next step there.
    if (key.empty() || !InLevel2()) return key;
    const char* task = MyConstants::QuestDescriptionKey(QuestController::ActiveQuestNumber());
    // The description key has to be a real string, never null, as its first character is read. An
    // empty one falls back to the hint's own key.
    return *task ? task : key;
}

// A negative index changes the text but keeps the last currentHint. The cellar, shocker and gate
// padlock hints pass -1.
void AdHintsController::ChangeHintText(const std::string& key, int index) {
    textKey_ = key;
    if (index >= 0) currentHint = index;
    RefreshText();
}

void AdHintsController::RefreshText() {
    UIElementsController* hud = UIElementsController::Instance.Get();
    if (!hud || !hud->_hintTaskText) return;
    // The text is worked out again from the stored key on each call, so a language change needs
    // nothing more than this.
    hud->_hintTaskText->text = textKey_.empty() ? std::string() : Localization::Get(ShownTextKey(textKey_));
}

void AdHintsController::DisableHintText() {
    textKey_.clear();
    RefreshText();
}

// --- Going -----------------------------------------------------------------------------

void AdHintsController::DisableOutline() {
    // Taking anything during a quest clears the hint line. In quests 2 to 4 it also stops
    // currentObj blinking, whatever was taken; in the others only taking currentObj itself does.
    // With no active quest nothing changes.
    const int quest = QuestController::ActiveQuestNumber();
    if (quest < 0) return;
    SceneObject* held = PlayerController::_objInHands.Get();
    if (quest >= 2 && quest <= 4) {
        SetBlinked(currentObj.Get(), false);
    } else if (held && held == currentObj.Get()) {
        SetBlinked(held, false);
    }
    DisableHintText();
    // The arrow at what is now in his hands has done its work.
    if (held && held == aimedAt_.Get()) HideHint("taken");
}

void AdHintsController::DisableOutlineHint() {
    // There is one removal handle, so a newer countdown replaces the one before.
    StopRoutine(removal_);
    removal_ = StartRoutine(RemoveAfter({currentObj}));
}

void AdHintsController::DisableItems(const std::vector<SceneObject*>& objs) {
    // The pointers are turned into Refs in a list of their own, because the caller's vector need
    // not last through the wait.
    std::vector<Ref<SceneObject>> refs(objs.begin(), objs.end());
    StopRoutine(removal_);
    removal_ = StartRoutine(RemoveAfter(std::move(refs)));
}

// The list is taken by value so that it lives in the routine across the wait. The hint line stays
// as it is: only the outlines and the arrow are timed.
Routine AdHintsController::RemoveAfter(std::vector<Ref<SceneObject>> objs) {
    co_await WaitSeconds(kRemovalSeconds);
    for (const Ref<SceneObject>& o : objs) SetBlinked(o.Get(), false);
    HideArrow();
    EventTrace::Emit("rewarded_hint", {{"shown", false}, {"quest", shownQuest_}, {"why", "timed"}});
    shown_.clear();
}

void AdHintsController::HideHint(const char* why) {
    // Nothing on show means no second "shown: false" event, for instance when the timer has
    // already removed the hint.
    if (shown_.empty() && !aimedAt_) return;
    // Otherwise the countdown would go on and report the same hint's end once more.
    StopRoutine(removal_);
    for (const Ref<SceneObject>& o : shown_) SetBlinked(o.Get(), false);
    shown_.clear();
    HideArrow();
    DisableHintText();
    EventTrace::Emit("rewarded_hint", {{"shown", false}, {"quest", shownQuest_}, {"why", why}});
}

void AdHintsController::Update() {
    if (shown_.empty() && !aimedAt_) return;
    // The choice walks through doors, locks and inventory slots, so it is repeated every quarter
    // second and not on every frame.
    spentCheckIn_ -= Time::deltaTime;
    if (spentCheckIn_ > 0) return;
    spentCheckIn_ = kSpentCheckSeconds;
    // Spent: the quest moved on, or the world did (taken, opened, broken), so the hint would
    // now point elsewhere.
    const int quest = QuestController::ActiveQuestNumber();
    if (quest != shownQuest_) return HideHint("quest");
    // The same ladder that chose the hint judges it. If the valve was blinking and the player now
    // has it, the ladder names the pipe gate, the valve is missing from the list and the hint
    // goes.
    const HintChoice now = ChooseHint(quest);
    for (const Ref<SceneObject>& o : shown_)
        if (std::find(now.targets.begin(), now.targets.end(), o.Get()) == now.targets.end())
            return HideHint("spent");
}

// Without an inventory the answer is no, and the ladders then point at the item to fetch.
bool AdHintsController::Has(const std::string& itemName) {
    const Inventory* inventory = Inventory::Instance.Get();
    return inventory && inventory->SlotHolding(itemName);
}

}  // namespace qm
