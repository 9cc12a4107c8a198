/*
 * Shows first-play hints when their moment comes and keeps progress in PlayerPrefs. Awake
 * registers one instance per level, Start finds and hides the hint objects and may set two
 * routines going, and the events subscribed in OnEnable raise the later hints. JoystickHint leads
 * on to CameraHint, while CameraLearned watches the camera beside them and tells CameraHint
 * through moveCamLearned. Closing the task hint sets timeForHearingHint, without which the hearing
 * hint is not shown.
 */
#include "game/story/Tutorial.h"

#include "game/foundation/ConstNames.h"
#include "game/foundation/SceneController.h"
#include "game/inventory/Inventory.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "game/quests/QuestController.h"
#include "game/story/MainTutorial.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"

namespace qm {

REGISTER_COMPONENT(Tutorial);

namespace {
constexpr const char* kPushPullHint = "PushPullHint";
constexpr const char* kHearHint = "HearHint";

bool Showing(const Ref<SceneObject>& o) {
    return o && o->ActiveSelf();
}
}  // namespace

void Tutorial::Awake() {
    if (Context().GetOrNull<Tutorial>()) {
        Log::Warn("Tutorial: a second tutorial in one scene removes itself; keep one per level");
        Engine::Current()->Destroy(gameObject());
        return;
    }
    Context().Provide<Tutorial>(*this);
    provided_ = true;
}

void Tutorial::OnDestroy() {
    // A duplicate turned away in Awake was not registered, so it must not withdraw the instance
    // that was.
    if (provided_) Context().Withdraw<Tutorial>(*this);
}

void Tutorial::ShowHint(const Ref<SceneObject>& hint, const char* name, bool shown) {
    // A hint already in the wanted state is left alone, so the trace gets a line only on a real
    // change.
    if (!hint || hint->ActiveSelf() == shown) return;
    hint->SetActive(shown);
    EventTrace::Emit("hint_shown", {{"key", name}, {"text", ""}, {"shown", shown}});
}

void Tutorial::Start() {
    if (Context().GetOrNull<MainTutorial>()) {
        Log::Warn(
            "Tutorial: this level has the main tutorial, which shows these hints; this one stands down");
        SetEnabled(false);
        return;
    }
    Engine& engine = gameObject()->GetEngine();
    auto find = [&](Ref<SceneObject>& field, const char* name) {
        // A field set beforehand wins; only an empty one is searched by name. Hiding here bypasses
        // ShowHint, so start-up writes no hint lines to the trace.
        if (!field) field = engine.Find(name, true);
        if (field) field->SetActive(false);
    };
    find(pushPullHint, "PushPullHint");
    // The baseline both camera routines compare with, so it must be read before they start.
    startMousePosition = CameraAxes();
    if (!PlayerPrefs::HasKey(ConstNames::TUTORIAL)) PlayerPrefs::SetInt(ConstNames::TUTORIAL, 1);
    find(joyHint, "JoyHint");
    if (!joyStick) joyStick = engine.Find("Stick", true);
    find(camMoveHint, "CamMoveHint");
    find(taskListHint, "TaskHint");
    find(hearingHint, "HearingHint");
    find(invSlotHint, "InvSlotHint");
    if (Button* close = taskListHint ? taskListHint->GetComponent<Button>() : nullptr)
        taskHintClick_ = close->onClick.Subscribe([this] { TaskHintDisabler(); });
    // Skips only the two opening routines; the hints raised by events still work on this level.
    if (SceneController::ActiveSceneName() == ConstNames::LEVEL_2) return;
    // 1 means the joystick hint is still to be done; JoystickHint stores 2 at its end, and later
    // starts then run neither routine.
    if (PlayerPrefs::GetInt(ConstNames::TUTORIAL) == 1) {
        StartRoutine(JoystickHint());
        StartRoutine(CameraLearned());
    }
}

void Tutorial::OnEnable() {
    questStart_ = QuestController::StartQuestEvent.Subscribe([this] { OnQuestStart(); });
    pushPull_ = PlayerController::PushPullHint.Subscribe([this] { OnPushPullHint(); });
    offTarget_ = PlayerRaycaster::OffTarget.Subscribe([this] { OnOffTarget(); });
    slotHint_ = Inventory::InvSlotHintEvent.Subscribe([this] { OnSlotHint(); });
    startRun_ = FirstPersonController::StartRun.Subscribe([this] { OnStartRun(); });
    stopRun_ = FirstPersonController::StopRun.Subscribe([this] { OnStopRun(); });
}

void Tutorial::OnDisable() {
    for (Subscription* s : {&questStart_, &pushPull_, &offTarget_, &slotHint_, &startRun_, &stopRun_})
        s->Reset();
}

Vector2 Tutorial::CameraAxes() const {
    return {Input::GetAxis("Horizontal_M"), Input::GetAxis("Vertical_M")};
}

Routine Tutorial::JoystickHint() {
    ShowHint(joyHint, "JoyHint", true);
    const Vector3 start = joyStick ? joyStick->node.LocalPosition() : Vector3::Zero();
    auto still = [&] {
        // The limit is a squared distance, so the stick counts as moved from 0.001 units on; with
        // no stick found, the axes alone end the wait.
        const bool stickStill = !joyStick || (joyStick->node.LocalPosition() - start).SqrMagnitude() < 1e-6f;
        return stickStill && Input::GetAxis("Horizontal") == 0 && Input::GetAxis("Vertical") == 0;
    };
    while (still()) co_await NextFrame();
    co_await WaitSeconds(2);
    ShowHint(joyHint, "JoyHint", false);
    co_await WaitSeconds(2);
    PlayerPrefs::SetInt(ConstNames::TUTORIAL, 2);
    StartRoutine(CameraHint());
}

Routine Tutorial::CameraLearned() {
    while (CameraAxes() == startMousePosition) co_await NextFrame();
    moveCamLearned = true;
    // Waits five seconds, then until the joystick hint is gone, then two more. With the camera
    // moved at 1 s and the stick at 10 s, the hint goes at 12 s and the quests start at 14 s.
    co_await WaitSeconds(5);
    while (Showing(joyHint)) co_await NextFrame();
    co_await WaitSeconds(2);
    if (QuestController* quests = QuestController::Instance.Get()) quests->InitQuestStart();
}

Routine Tutorial::CameraHint() {
    // The camera was moved already, so no hint is needed and CameraLearned starts the quests.
    if (moveCamLearned) co_return;
    ShowHint(camMoveHint, "CamMoveHint", true);
    while (CameraAxes() == startMousePosition) co_await NextFrame();
    co_await WaitSeconds(2);
    ShowHint(camMoveHint, "CamMoveHint", false);
    co_await WaitSeconds(2);
    if (QuestController* quests = QuestController::Instance.Get()) quests->InitQuestStart();
}

void Tutorial::OnQuestStart() {
    if (QuestController::ActiveQuestNumber() != 0) return;
    ShowHint(taskListHint, "TaskHint", true);
    taskListHintTime = Time::time;
}

void Tutorial::TaskHintDisabler() {
    ShowHint(taskListHint, "TaskHint", false);
    timeForHearingHint = true;
}

void Tutorial::OnPushPullHint() {
    if (PlayerPrefs::HasKey(kPushPullHint)) return;
    PlayerPrefs::SetInt(kPushPullHint, 1);
    ShowHint(pushPullHint, "PushPullHint", true);
}

void Tutorial::OnOffTarget() {
    if (!Showing(pushPullHint)) return;
    ShowHint(pushPullHint, "PushPullHint", false);
    // Looking away with the hint still up clears its mark, so it can come back. After
    // DisablePushPullHint it no longer shows, this line is not reached and the stored mark keeps
    // it away.
    PlayerPrefs::DeleteKey(kPushPullHint);
}

void Tutorial::DisablePushPullHint() {
    ShowHint(pushPullHint, "PushPullHint", false);
}

void Tutorial::OnSlotHint() {
    if (PlayerPrefs::HasKey(ConstNames::INVENTORY_SLOT_HINT)) return;
    PlayerPrefs::SetInt(ConstNames::INVENTORY_SLOT_HINT, 1);
    ShowHint(invSlotHint, "InvSlotHint", true);
}

void Tutorial::InvSlotHintDisabler() {
    ShowHint(invSlotHint, "InvSlotHint", false);
}

void Tutorial::OnStartRun() {
    if (PlayerPrefs::GetInt(kHearHint) != 1 || !timeForHearingHint) return;
    ShowHint(hearingHint, "HearingHint", true);
    startHearHintTime = Time::time;
}

void Tutorial::OnStopRun() {
    if (PlayerPrefs::GetInt(kHearHint) != 1) return;
    // Drops a hide still pending from an earlier stop, so at most one is waiting.
    StopRoutine(hearingHandle_);
    // Gives the hint more than five seconds: a run begun at 20 s and stopped at 22 s hides it just
    // after 25 s, one stopped at 27 s hides it at once.
    if (Time::time - startHearHintTime > kHearingHintSeconds)
        ShowHint(hearingHint, "HearingHint", false);
    else
        hearingHandle_ = StartRoutine(HideHearingHintLater());
}

// The start time is read afresh each frame, so a new run that shows the hint again pushes the
// hiding back.
Routine Tutorial::HideHearingHintLater() {
    while (Time::time - startHearHintTime <= kHearingHintSeconds) co_await NextFrame();
    ShowHint(hearingHint, "HearingHint", false);
}

}  // namespace qm
