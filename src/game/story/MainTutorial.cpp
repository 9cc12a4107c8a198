/*
 * Walks the player through a chain of steps numbered 1 to 11, where a step typically stores its
 * phase, sets text, arrow, marker and highlight, and subscribes to the event that ends it. The
 * matching hide method drops that subscription, stores a done flag and calls the next step. Start
 * enters the chain either through the opening joystick and camera routines or by resuming the
 * stored phase. The side hints for tasks, hearing, push and pull and inventory slots hang on
 * subscriptions held while the component is enabled, apart from the chain. Much state lives in the
 * preferences, so the order of flag and phase writes matters.
 */
#include "game/story/MainTutorial.h"

#include <string>

#include "game/foundation/Breakable.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/PreferenceFlags.h"
#include "game/foundation/SceneController.h"
#include "game/hud/UIElementsController.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/UIInventorySlot.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "game/quests/QuestController.h"
#include "game/quests/TutorialArrow.h"
#include "game/quests/TutorialHighlight.h"
#include "game/quests/TutorialText.h"
#include "game/story/FenceQuest.h"
#include "game/story/QuestKinds.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"

namespace qm {

REGISTER_COMPONENT(MainTutorial);

namespace {

// The tutorial's own preference keys (the shared ones are in ConstNames).
constexpr const char* kPhase = "MainTutorialPhase";
// The keys from ShowGlasses to ShowMyHomeDoor become true when their step ends, so true means the
// step must not be shown again.
constexpr const char* kShowGlasses = "ShowGlasses";
constexpr const char* kShowKeyHint = "ShowKeyHint";
constexpr const char* kShowGateLockHint = "ShowGateLockHint";
constexpr const char* kShowMonitorWindowHint = "ShowMonitorWindowHint";
constexpr const char* kShowMyHomeDoor = "ShowMyHomeDoor";
constexpr const char* kTaskHintShowed = "TaskHintShowed";
constexpr const char* kGatesActionHintShowed = "GatesActionHintShowed";
constexpr const char* kPushPullHint = "PushPullHint";
constexpr const char* kHearHint = "HearHint";
constexpr const char* kGateKey = "GateKey";
constexpr float kJumpPulseSeconds = 3;

bool Finished() {
    return PreferenceFlags::GetBool(ConstNames::MAIN_TUTORIAL);
}

// A hint picture on or off, reported by its name.
void Show(const Ref<SceneObject>& o, bool shown) {
    // Returning when the state already matches keeps hint_shown to real changes, so FindHints can
    // hide everything repeatedly without filling the trace.
    if (!o || o->ActiveSelf() == shown) return;
    o->SetActive(shown);
    EventTrace::Emit("hint_shown", {{"key", o->name}, {"text", ""}, {"shown", shown}});
}

bool Showing(const Ref<SceneObject>& o) {
    return o && o->ActiveSelf();
}

UIElementsController* Hud() {
    return UIElementsController::Instance.Get();
}

bool InventoryHolds(const std::string& itemName) {
    Inventory* inventory = Inventory::Instance.Get();
    if (!inventory) return false;
    for (const Ref<UIInventorySlot>& slot : inventory->_uiSlots)
        if (slot && slot->_uiSlotItem && slot->_uiSlotItem->ItemName == itemName) return true;
    return false;
}

bool AnyBroken(const std::vector<Ref<SceneObject>>& panes) {
    for (const Ref<SceneObject>& p : panes)
        if (const auto* b = p ? p->GetComponent<Breakable>() : nullptr; b && b->IsBroken()) return true;
    return false;
}

}  // namespace

void MainTutorial::Reflect(Fields& f) {
    f("tutorailArrow", tutorailArrow);
    f("mainTextHint", mainTextHint);
    f("tutorialPoints", tutorialPoints);
    f("bottle", bottle);
    f("glassesOutline", glassesOutline);
    f("glaseesObjects", glaseesObjects);
    f("gateKey", gateKey);
    f("gateLock", gateLock);
    f("monitorRoomWindow", monitorRoomWindow);
    f("myHomeDoor", myHomeDoor);
    f("fenceQuest", fenceQuest);
}

void MainTutorial::Awake() {
    // The duplicate returns before provided_ is set, so its OnDestroy withdraws nothing and the
    // first instance stays the registered one.
    if (Context().GetOrNull<MainTutorial>()) {
        Log::Warn("MainTutorial: a second main tutorial in one scene removes itself; keep one per level");
        Engine::Current()->Destroy(gameObject());
        return;
    }
    Context().Provide<MainTutorial>(*this);
    Context().Provide<TutorialCalls>(*this);
    provided_ = true;
    // Found now, so the quest controller's first quest start (it may start first) finds the
    // task-list hint.
    FindHints();
}

void MainTutorial::OnDestroy() {
    if (!provided_) return;
    Context().Withdraw<MainTutorial>(*this);
    Context().Withdraw<TutorialCalls>(*this);
}

void MainTutorial::OnEnable() {
    // These seven last as long as the component is enabled. The subscriptions of single steps,
    // such as takeBottle_ or zoneDrop_, are made when the step opens and reset when it closes.
    questStart_ = QuestController::StartQuestEvent.Subscribe([this] { TaskHintEnabler(); });
    startRun_ = FirstPersonController::StartRun.Subscribe([this] { HearingHintEnabler(); });
    stopRun_ = FirstPersonController::StopRun.Subscribe([this] { HearingHintDisabler(); });
    pushPull_ = PlayerController::PushPullHint.Subscribe([this] { EnablePushPullHint(); });
    offTarget_ = PlayerRaycaster::OffTarget.Subscribe([this] { DisablePushPullHintAuto(); });
    slotHint_ = Inventory::InvSlotHintEvent.Subscribe([this] { InvSlotHintEnabler(); });
    dropHint_ = PlayerController::DropHint.Subscribe([this] { HideDropBoxHint(); });
}

void MainTutorial::OnDisable() {
    for (Subscription* s :
         {&questStart_, &startRun_, &stopRun_, &pushPull_, &offTarget_, &slotHint_, &dropHint_})
        s->Reset();
}

void MainTutorial::Start() {
    if (PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER) > 2) return;
    // The resting axes are the baseline for both camera routines: any difference from this value
    // counts as the player having moved the camera.
    startMousePosition = CameraAxes();
    // A stored 1 means the opening is still to be played. JoystickHint writes 2 once its hint is
    // gone, and from then on a start resumes the stored phase instead.
    if (!PlayerPrefs::HasKey(ConstNames::TUTORIAL)) PlayerPrefs::SetInt(ConstNames::TUTORIAL, 1);
    FindHints();
    if (SceneController::ActiveSceneName() == ConstNames::LEVEL_2) {
        // Marking the tutorial finished here stops the steps, and also lets TaskHintEnabler
        // through, which waits for that flag.
        PreferenceFlags::SetBool(ConstNames::MAIN_TUTORIAL, true);
        return;
    }
    if (Finished()) return;
    if (PlayerPrefs::GetInt(ConstNames::TUTORIAL) == 1) {
        // Both routines run side by side, since the player may move the stick or the camera first;
        // they meet through moveCamLearned and the visibility of joyHint.
        StartRoutine(JoystickHint());
        StartRoutine(CameraLearned());
    } else {
        StartRoutine(ResumeWhenReady());
    }
}

// A frame later: the inventory has rebuilt its slots from the save (the key step asks them).
Routine MainTutorial::ResumeWhenReady() {
    co_await NextFrame();
    Resume();
}

void MainTutorial::FindHints() {
    Engine& engine = gameObject()->GetEngine();
    auto find = [&](Ref<SceneObject>& field, const char* name) {
        // Runs from Awake and again from Start, so a field that is already filled is kept and only
        // missing ones are searched for.
        if (!field) field = engine.Find(name, true);
    };
    find(joyHint, "JoyHint");
    find(joyStick, "Stick");
    find(camMoveHint, "CamMoveHint");
    find(taskListHint, "TaskHint");
    find(hearingHint, "HearingHint");
    find(pushPullHint, "PushPullHint");
    find(invSlotHint, "InvSlotHint");
    find(throwHint, "ThrowHint");
    find(firstTaskHint, "FirstTaskHint");
    for (Ref<SceneObject>* h : {&pushPullHint, &joyHint, &camMoveHint, &taskListHint, &firstTaskHint,
                                &hearingHint, &invSlotHint, &throwHint})
        Show(*h, false);
    HideText();
    // The task-list hint goes when it is tapped or the task button it points at is.
    Button* close = taskListHint ? taskListHint->GetComponent<Button>() : nullptr;
    // The Active checks keep the second run of FindHints from subscribing the same button twice.
    if (close && !taskHintClick_.Active())
        taskHintClick_ = close->onClick.Subscribe([this] { TaskHintDisabler(); });
    if (UIElementsController* hud = Hud(); hud && hud->_taskButton && !taskButtonClick_.Active())
        taskButtonClick_ = hud->_taskButton->onClick.Subscribe([this] { TaskHintDisabler(); });
}

void MainTutorial::Resume() {
    // Resuming calls the same step that first stored the phase. With 9 stored, ShowGateLockHint
    // finds PhaseDone(9) false because 9 < 9 fails, so it shows again. A stored value outside 1 to
    // 11 starts nothing.
    switch (CurrentPhase()) {
        case 1:
            return ShowGateZoneHint();
        case 2:
            return PressToActivateGates();
        case 3:
            return ShowBoxZone();
        case 4:
            return ShowDropBoxHint();
        case 5:
            return ShowJumpHint();
        case 6:
            return ShowBottleHint();
        case 7:
            return ShowGlasses();
        case 8:
            return ShowKeyHint();
        case 9:
            return ShowGateLockHint();
        case 10:
            return ShowMonitorWindowHint();
        case 11:
            return ShowMyHomeDoor();
        default:
            return;
    }
}

Vector2 MainTutorial::CameraAxes() const {
    return {Input::GetAxis("Horizontal_M"), Input::GetAxis("Vertical_M")};
}

// ---- phases

void MainTutorial::SetPhase(int id) {
    // Storing the current phase again is silent, so a resumed step emits no second event. A lower
    // id is accepted here; steps that must not go back ask PhaseDone before calling.
    if (PlayerPrefs::HasKey(kPhase) && PlayerPrefs::GetInt(kPhase) == id) return;
    PlayerPrefs::SetInt(kPhase, id);
    EventTrace::Emit("tutorial_phase", {{"phase", id}});
}

int MainTutorial::CurrentPhase() {
    return PlayerPrefs::GetInt(kPhase);
}

bool MainTutorial::PhaseDone(int id) {
    // Strictly less: with phase 7 stored, 6 is done but 7 is still open.
    return id < CurrentPhase();
}

bool MainTutorial::CurrentPhaseEquel(int id) const {
    return CurrentPhase() == id;
}

// ---- the opening routines

Routine MainTutorial::JoystickHint() {
    // Waits for the first movement, keeps the hint 2 seconds more, then pauses 1 second before
    // storing 2. Leaving the level before that store plays the opening again. If the camera has
    // been moved by then the gate step opens directly, otherwise CameraHint opens it later.
    if (Finished()) co_return;
    Show(joyHint, true);
    const Vector3 start = joyStick ? joyStick->node.LocalPosition() : Vector3::Zero();
    // The stick on the screen moves under a finger; the keys and a controller move the axes.
    auto still = [&] {
        // The limit is on the squared distance, so the stick counts as moved from about 0.001
        // units. Without a stick object only the axes decide.
        const bool stickStill = !joyStick || (joyStick->node.LocalPosition() - start).SqrMagnitude() < 1e-6f;
        const bool axesStill = Input::GetAxis("Horizontal") == 0 && Input::GetAxis("Vertical") == 0;
        return stickStill && axesStill;
    };
    while (still()) co_await NextFrame();
    co_await WaitSeconds(2);
    Show(joyHint, false);
    co_await WaitSeconds(1);
    PlayerPrefs::SetInt(ConstNames::TUTORIAL, 2);
    if (moveCamLearned)
        ShowGateZoneHint();
    else
        StartRoutine(CameraHint());
}

Routine MainTutorial::CameraLearned() {
    // Watches the camera from the start, even while the joystick hint is up. The quest start waits
    // at least 7 seconds after the first camera movement, and longer if joyHint is still showing
    // after the first 5.
    if (Finished()) co_return;
    while (CameraAxes() == startMousePosition) co_await NextFrame();
    moveCamLearned = true;
    co_await WaitSeconds(5);
    while (Showing(joyHint)) co_await NextFrame();
    co_await WaitSeconds(2);
    InitQuestStart();
}

Routine MainTutorial::CameraHint() {
    // Started only when the joystick step ended before any camera movement; a movement in between
    // ends it here.
    if (Finished() || moveCamLearned) co_return;
    Show(camMoveHint, true);
    while (CameraAxes() == startMousePosition) co_await NextFrame();
    co_await WaitSeconds(2);
    Show(camMoveHint, false);
    ShowGateZoneHint();
    co_await WaitSeconds(2);
    InitQuestStart();
}

// ---- the steps

void MainTutorial::ShowGateZoneHint() {
    if (Finished() || PhaseDone(1)) return;
    SetPhase(1);
    currentPoint = GateZone;
    ShowPoint(GateZone, true);
    AimAt(tutorialPoints.size() > GateZone ? tutorialPoints[GateZone].Get() : nullptr);
    ShowText("TUTOR_OPEN_GATE");
    // Entering the gate's zone changes nothing: the lock button ends this step.
    zoneGate_ = OnEnterZone.Subscribe([] {});
}

void MainTutorial::PressToActivateGates() {
    if (Finished()) return;
    SetPhase(2);
    HideText();
    if (UIElementsController* hud = Hud()) hud->AnimateUI(hud->_doorInteract);
    PlayerPrefs::SetInt(kGatesActionHintShowed, 1);
}

void MainTutorial::ShowBoxZone() {
    if (Finished()) return;
    // Ends the pulse that PressToActivateGates started on the door button.
    if (UIElementsController* hud = Hud()) hud->StopAnim(hud->_doorInteract);
    SetPhase(3);
    zoneGate_.Reset();
    ShowPoint(GateZone, false);
    currentPoint = BoxZone;
    ShowPoint(BoxZone, true);
    AimAt(tutorialPoints.size() > BoxZone ? tutorialPoints[BoxZone].Get() : nullptr);
    ShowText("TUTOR_TAKE_CRATE");
}

void MainTutorial::HideBoxZone() {
    // Only the crate's step moves on to the fence: a take later (the bottle) is no crate.
    if (Finished() || !CurrentPhaseEquel(3)) return;
    // The phase stays 3 while the crate is carried to the fence, and only entering the zone there
    // stores 4. A restart on the way therefore resumes at the crate.
    ShowPoint(currentPoint, false);
    currentPoint = FenceZome;
    ShowPoint(FenceZome, true);
    AimAt(tutorialPoints.size() > FenceZome ? tutorialPoints[FenceZome].Get() : nullptr);
    ShowText("TUTOR_TO_FENCE");
    zoneDrop_ = OnEnterZone.Subscribe([this] { ShowDropBoxHint(); });
}

void MainTutorial::ShowDropBoxHint() {
    if (Finished()) return;
    SetPhase(4);
    // This step can also be entered from Resume, without HideBoxZone before it, so it sets
    // currentPoint itself; HideDropBoxHint uses it to know which marker to hide.
    currentPoint = FenceZome;
    ShowPoint(GateZone, false);
    ShowPoint(BoxZone, false);
    PlayerPrefs::SetInt(ConstNames::DROP_HINT_SHOWED, 1);
    if (UIElementsController* hud = Hud()) hud->AnimateUI(hud->_throwButton);
    zoneDrop_.Reset();
}

void MainTutorial::HideDropBoxHint() {
    if (Finished()) return;
    ShowPoint(currentPoint, false);
    if (UIElementsController* hud = Hud()) hud->StopAnim(hud->_throwButton);
    ShowJumpHint();
}

void MainTutorial::ShowJumpHint() {
    if (Finished()) return;
    // DROP_HINT_SHOWED goes from 1, set while the drop hint is up, to 2 once something was
    // dropped.
    PlayerPrefs::SetInt(ConstNames::DROP_HINT_SHOWED, 2);
    // Each DropHint event leads here, in later phases too. The flag, set by ShowBottleHint, keeps
    // such a drop from taking the phase back to 5.
    if (PreferenceFlags::GetBool(ConstNames::SHOW_JUMP_HINT)) return;
    SetPhase(5);
    ShowText("TUTOR_JUMP_FENC");
    if (UIElementsController* hud = Hud()) {
        hud->AnimateUI(hud->_jumpButton);
        // The HUD is looked up again inside the callback, because it may be gone when the 3
        // seconds are over.
        Invoke(
            [] {
                if (UIElementsController* h = Hud()) h->StopAnim(h->_jumpButton);
            },
            kJumpPulseSeconds);
    }
}

void MainTutorial::ShowBottleHint() {
    if (Finished()) return;
    // Written before the checks below, so the jump step is closed even when the bottle step itself
    // is skipped.
    PreferenceFlags::SetBool(ConstNames::SHOW_JUMP_HINT, true);
    if (PreferenceFlags::GetBool(ConstNames::SHOW_BOTTLE_HINT) || PhaseDone(6)) return;
    SetPhase(6);
    if (fenceQuest) fenceQuest->BoxHintDisabler();
    if (PlayerPrefs::GetInt(ConstNames::BOTTLE_HINT_SHOWED) == 1) return ShowGlasses();
    TutorialHighlight::Set(bottle.Get(), true);
    ShowText("TUTOR_TAKE_BOTTLE");
    currentPoint = BottleZone;
    ShowPoint(BottleZone, true);
    // Hides points 0 to 2 and leaves the bottle marker, point 3, that was just shown.
    HidePoints(FenceZome);
    AimAt(bottle.Get());
    takeBottle_ = PlayerController::Take.Subscribe([this] { HideBottleHint(); });
}

void MainTutorial::HideBottleHint() {
    if (Finished()) return;
    // The Take event passes no item, so the object is read from the raycaster. Another object
    // named "Bottle" counts as well as the wired one; any other take leaves the step open.
    const SceneObject* found = PlayerRaycaster::_findedItem.Get();
    if (!found || (found != bottle.Get() && found->name != "Bottle")) return;
    HideBottleHintHard();
    if (tutorailArrow) tutorailArrow->Hide();
    ShowGlasses();
}

void MainTutorial::HideBottleHintHard() {
    // Closes the bottle step without asking what was taken and without opening the next one, so
    // HideGlassHint can use it when a window breaks before the bottle is picked up.
    if (Finished()) return;
    takeBottle_.Reset();
    PlayerPrefs::SetInt(ConstNames::BOTTLE_HINT_SHOWED, 1);
    TutorialHighlight::Set(bottle.Get(), false);
    ShowPoint(BottleZone, false);
    PreferenceFlags::SetBool(ConstNames::SHOW_BOTTLE_HINT, true);
}

void MainTutorial::ShowGlasses() {
    if (Finished() || PreferenceFlags::GetBool(kShowGlasses) || PhaseDone(7)) return;
    SetPhase(7);
    // Two lists serve the window: glaseesObjects holds the panes whose breaking counts,
    // glassesOutline the objects that can be lit. One counted pane already broken is enough to go
    // straight to the key.
    if (AnyBroken(glaseesObjects)) return ShowKeyHint();
    SceneObject* pane = NearestPane(glassesOutline, PlayerData::_playerPosition);
    TutorialHighlight::Set(pane, true);
    ShowText("TUTOR_BREAK_WINDOW");
    Show(throwHint, true);
    if (UIElementsController* hud = Hud()) hud->AnimateUI(hud->_throwButton);
    AimAt(pane);
}

void MainTutorial::HideGlassHint() {
    // There is no phase check, so breaking a counted pane early, say in phase 3, skips the steps
    // between and opens the key step, unless that one is already over.
    if (Finished()) return;
    // The lit pane is not remembered, so the highlight is taken off the whole list.
    for (const Ref<SceneObject>& pane : glassesOutline) TutorialHighlight::Set(pane.Get(), false);
    if (tutorialPoints.size() > BottleZone && Showing(tutorialPoints[BottleZone])) HideBottleHintHard();
    if (UIElementsController* hud = Hud()) hud->StopAnim(hud->_throwButton);
    PreferenceFlags::SetBool(kShowGlasses, true);
    ShowKeyHint();
}

void MainTutorial::PaneBroken(const SceneObject& pane) {
    // Compared by identity; a pane outside the counted list changes nothing.
    for (const Ref<SceneObject>& counted : glaseesObjects)
        if (counted.Get() == &pane) return HideGlassHint();
}

void MainTutorial::ShowKeyHint() {
    Show(throwHint, false);  // however the window step ended
    if (Finished() || PreferenceFlags::GetBool(kShowKeyHint)) return;
    SetPhase(8);
    // A key already in the inventory can't be taken again, so the step would never end; it passes
    // straight on to the lock.
    if (InventoryHolds(kGateKey)) return ShowGateLockHint();
    HidePoints(BottleZone);
    takeKey_ = PlayerController::Take.Subscribe([this] { HideKeyHint(); });
    ShowText("TUTOR_TAKE_KEY");
    AimAt(gateKey.Get());
    TutorialHighlight::Set(gateKey.Get(), true);
}

void MainTutorial::HideKeyHint() {
    if (Finished()) return;
    // The test on gateKey matters: with no key wired and nothing found, both sides would be null
    // and compare equal.
    if (!gateKey || PlayerRaycaster::_findedItem.Get() != gateKey.Get()) return;
    takeKey_.Reset();
    TutorialHighlight::Set(gateKey.Get(), false);
    PreferenceFlags::SetBool(kShowKeyHint, true);
    // The phase stays 8 after the key is taken. The lock step opens only when one of the two slot
    // methods below is called.
    ShowText("TUTOR_SELCET_KEY");
    if (tutorailArrow) tutorailArrow->Hide();
}

void MainTutorial::InvSlotHintDisabler() {
    if (UIElementsController* hud = Hud()) hud->StopInventoryAnim();
    if (CurrentPhaseEquel(8)) ShowGateLockHint();
}

void MainTutorial::InvSlotKeyHintDisabler() {
    // Like InvSlotHintDisabler this moves phase 8 on to the lock, but it clears the text and
    // leaves the inventory pulse running.
    if (mainTextHint) mainTextHint->Clear();
    if (CurrentPhaseEquel(8)) ShowGateLockHint();
}

void MainTutorial::ShowGateLockHint() {
    if (Finished() || PreferenceFlags::GetBool(kShowGateLockHint) || PhaseDone(9)) return;
    SetPhase(9);
    HidePoints(BottleZone);
    lockClick_ = PlayerController::LockClick.Subscribe([this] { HideGateLockHint(); });
    ShowText("TUTOR_OPEN_GATE");
    AimAt(gateLock.Get());
    TutorialHighlight::Set(gateLock.Get(), true);
}

void MainTutorial::HideGateLockHint() {
    if (Finished()) return;
    const SceneObject* found = PlayerRaycaster::_findedItem.Get();
    // A lock click ends the step either when the raycaster's item is the wired lock or one named
    // "SecondGateLock", or when the gate key is in the player's hands.
    const bool theLock = found && (found == gateLock.Get() || found->name == "SecondGateLock");
    const bool keyInHand = gateKey && PlayerController::_objInHands.Get() == gateKey.Get();
    if (!theLock && !keyInHand) return;
    lockClick_.Reset();
    TutorialHighlight::Set(gateLock.Get(), false);
    PreferenceFlags::SetBool(kShowGateLockHint, true);
    ShowMonitorWindowHint();
}

void MainTutorial::ShowMonitorWindowHint() {
    if (Finished() || PreferenceFlags::GetBool(kShowMonitorWindowHint) || PhaseDone(10)) return;
    SetPhase(10);
    // Must come before the guide zone is shown: with no guide zone within reach, point 0 is used
    // instead, and hiding points 0 to 3 afterwards would switch it off again.
    HidePoints(BottleZone);
    currentPoint = WindowZone;
    ShowPoint(WindowZone, true);
    ShowText("TUTOR_LOOK_ROOM");
    // The arrow leads in two stages, first to a guide zone, then, once a zone is entered, to the
    // window itself through SetArrowToWindow.
    AimAt(ShowNearestGuideZone(true));
    zoneWindow_ = OnEnterZone.Subscribe([this] { SetArrowToWindow(); });
}

void MainTutorial::SetArrowToWindow() {
    if (Finished()) return;
    AimAt(monitorRoomWindow.Get());
    zoneWindow_.Reset();
    ShowNearestGuideZone(false);
}

void MainTutorial::HideMonitorWindowHint() {
    if (Finished()) return;
    ShowPoint(WindowZone, false);
    HideText();
    if (tutorailArrow) tutorailArrow->Hide();
    // The window's guide zone goes with the step it served.
    zoneWindow_.Reset();
    ShowNearestGuideZone(false);
    PreferenceFlags::SetBool(kShowMonitorWindowHint, true);
    // Needed when this is reached from an earlier phase through ShowMyHomeDoorHard. With 8 still
    // stored, InvSlotHintDisabler would open the lock step; with 10 it only stops the inventory
    // pulse.
    SetPhase(10);
    InvSlotHintDisabler();
}

void MainTutorial::ShowMyHomeDoor() {
    if (Finished() || PreferenceFlags::GetBool(kShowMyHomeDoor) || PhaseDone(11)) return;
    SetPhase(11);
    // Resumed after a capture on the way home the chain is at quest 4 already: starting the
    // escape again would take it back to the gate.
    if (QuestKinds::Running() < 3) StartQuest(3);
    currentPoint = MyDoor;
    ShowPoint(MyDoor, true);
    ShowText("TUTOR_GO_HOME");
    AimAt(ShowNearestGuideZone(true));
    TutorialHighlight::Set(myHomeDoor.Get(), true);
    zoneHome_ = OnEnterZone.Subscribe([this] { SetArrowToHome(); });
}

void MainTutorial::SetArrowToHome() {
    if (Finished()) return;
    AimAt(myHomeDoor.Get());
    zoneHome_.Reset();
    ShowNearestGuideZone(false);
}

void MainTutorial::ShowMyHomeDoorHard() {
    if (Finished()) return;
    // Unlike ShowMyHomeDoor this checks neither the done flag nor the phase. It closes the window
    // step first, starts quest 4 directly and aims at the door with no guide zone between.
    HideMonitorWindowHint();
    SetPhase(11);
    StartQuest(4);
    currentPoint = MyDoor;
    ShowPoint(MyDoor, true);
    ShowText("TUTOR_GO_HOME");
    TutorialHighlight::Set(myHomeDoor.Get(), true);
    SetArrowToHome();
}

void MainTutorial::HideMyHomeDoor() {
    if (Finished()) return;
    // Has to run before MAIN_TUTORIAL is set, because afterwards it would return at once. It may
    // open the key or lock step on its way, so text, arrow, highlights and subscriptions are
    // cleared after it.
    HideGlassHint();
    ShowPoint(GateZone, false);
    ShowPoint(BoxZone, false);
    HideText();
    if (tutorailArrow) tutorailArrow->Hide();
    ShowPoint(MyDoor, false);
    TutorialHighlight::Set(myHomeDoor.Get(), false);
    PreferenceFlags::SetBool(kShowMyHomeDoor, true);
    PreferenceFlags::SetBool(ConstNames::MAIN_TUTORIAL, true);
    // Steps skipped on the way (the cut-scene comes whenever the player walks up the path)
    // leave nothing lit or listening behind.
    for (SceneObject* o : {bottle.Get(), gateKey.Get(), gateLock.Get()}) TutorialHighlight::Set(o, false);
    for (Subscription* s :
         {&takeBottle_, &takeKey_, &lockClick_, &zoneGate_, &zoneDrop_, &zoneWindow_, &zoneHome_})
        s->Reset();
    // Covers the guide zones too: with 9 points it hides 0 to 8. An empty list gives -1 and the
    // loop does not run.
    HidePoints(static_cast<int>(tutorialPoints.size()) - 1);
    if (UIElementsController* hud = Hud()) hud->StopAllAnim();
    EventTrace::Emit("tutorial_phase", {{"phase", CurrentPhase()}, {"finished", true}});
}

// ---- the side hints

void MainTutorial::TaskHintEnabler() {
    // Shown once, after the main tutorial is finished and while a quest is active; the stored flag
    // keeps it from returning in later sessions.
    if (!Finished() || QuestController::ActiveQuestNumber() < 0 || PreferenceFlags::GetBool(kTaskHintShowed))
        return;
    PreferenceFlags::SetBool(kTaskHintShowed, true);
    Show(taskListHint, true);
    taskListHintTime = Time::time;
}

void MainTutorial::TaskHintDisabler() {
    Show(taskListHint, false);
    // Closing the task-list hint is what allows the hearing hint, so the two do not compete for
    // attention.
    timeForHearingHint = true;
}

void MainTutorial::HearingHintEnabler() {
    if (PlayerPrefs::GetInt(kHearHint) != 1 || !timeForHearingHint) return;
    Show(hearingHint, true);
    startHearHintTime = Time::time;
}

void MainTutorial::HearingHintDisabler() {
    if (PlayerPrefs::GetInt(kHearHint) != 1) return;
    // The hint stays at least 5 seconds from the start of the run. A run from 10 to 16 hides it at
    // once; one from 10 to 12 leaves it to the routine, which hides it just after 15.
    if (Time::time - startHearHintTime > kHearingHintSeconds) {
        Show(hearingHint, false);
        return;
    }
    // Stopping the earlier wait keeps a single routine pending, however often the player starts
    // and stops.
    StopRoutine(hearingHandle_);
    hearingHandle_ = StartRoutine(HideHearingHintLater());
}

Routine MainTutorial::HideHearingHintLater() {
    while (Time::time - startHearHintTime <= kHearingHintSeconds) co_await NextFrame();
    Show(hearingHint, false);
}

void MainTutorial::EnablePushPullHint() {
    if (Finished() || PlayerPrefs::HasKey(kPushPullHint)) return;
    if (UIElementsController* hud = Hud()) hud->AnimateUI(hud->_pushPullButton);
    Show(pushPullHint, true);
    PlayerPrefs::SetInt(kPushPullHint, 1);
}

void MainTutorial::DisablePushPullHintAuto() {
    if (Finished() || !Showing(pushPullHint)) return;
    Show(pushPullHint, false);
    if (UIElementsController* hud = Hud()) hud->StopAnim(hud->_pushPullButton);
    // Looking away forgets that the hint was shown, so it can come back at the next target.
    // DisablePushPullHint keeps the key, which makes its hiding final.
    PlayerPrefs::DeleteKey(kPushPullHint);
}

void MainTutorial::DisablePushPullHint() {
    Show(pushPullHint, false);
}

void MainTutorial::InvSlotHintEnabler() {
    if (PlayerPrefs::HasKey(ConstNames::INVENTORY_SLOT_HINT)) return;
    if (UIElementsController* hud = Hud()) hud->StartInventoryAnim();
    PlayerPrefs::SetInt(ConstNames::INVENTORY_SLOT_HINT, 1);
}

// ---- nearest pane and guide zone

SceneObject* MainTutorial::NearestPane(const std::vector<Ref<SceneObject>>& panes, Vector3 player) {
    SceneObject* first = nullptr;
    SceneObject* best = nullptr;
    // Starting at the limit makes the strict comparison do both jobs. For panes at 60, 40 and 45
    // units, 60 is out of reach, 40 becomes the best and 45 does not beat it. A pane at exactly 50
    // is too far.
    float bestDistance = kNearEnough;
    for (const Ref<SceneObject>& p : panes) {
        if (!p) continue;
        if (!first) first = p.Get();
        const float d = (p->node.Position() - player).Magnitude();
        if (d < bestDistance) best = p.Get(), bestDistance = d;
    }
    return best ? best : first;
}

SceneObject* MainTutorial::NearestGuideZone(const std::vector<Ref<SceneObject>>& points, Vector3 player) {
    SceneObject* best = nullptr;
    float bestDistance = kNearEnough;
    // A list of six points or fewer has no guide zones, so the loop is skipped and point 0 is
    // returned.
    for (size_t i = kFirstGuideZone; i < points.size(); ++i) {
        if (!points[i]) continue;
        const float d = (points[i]->node.Position() - player).Magnitude();
        if (d < bestDistance) best = points[i].Get(), bestDistance = d;
    }
    if (best) return best;
    return points.empty() ? nullptr : points[GateZone].Get();
}

SceneObject* MainTutorial::ShowNearestGuideZone(bool shown) {
    // The zone is remembered because the player moves on: searching again when hiding could pick
    // another one and leave the first lit.
    if (shown) guideZone_ = NearestGuideZone(tutorialPoints, PlayerData::_playerPosition);
    SceneObject* zone = guideZone_;
    if (zone) zone->SetActive(shown);
    if (!shown) guideZone_ = nullptr;
    return zone;
}

// ---- helpers

void MainTutorial::ShowPoint(int index, bool shown) {
    // An index past the end or an empty entry is ignored, so a level may wire fewer points than
    // the steps name.
    if (index >= 0 && index < static_cast<int>(tutorialPoints.size()) && tutorialPoints[index])
        tutorialPoints[index]->SetActive(shown);
}

void MainTutorial::HidePoints(int last) {
    for (int i = 0; i <= last; ++i) ShowPoint(i, false);
}

void MainTutorial::AimAt(SceneObject* target) {
    if (tutorailArrow) tutorailArrow->Aim(target);
}

void MainTutorial::ShowText(const char* key) {
    if (mainTextHint) mainTextHint->Show(key);
}

void MainTutorial::HideText() {
    if (mainTextHint) mainTextHint->Hide();
}

void MainTutorial::StartQuest(int quest) {
    QuestKinds::Start(quest, false);
}

void MainTutorial::InitQuestStart() {
    if (QuestController* quests = QuestController::Instance.Get()) quests->InitQuestStart();
}

}  // namespace qm
