#pragma once
// The first play of chapter 1: the floating text line, the 3D arrow, outlines, marker zones
// on the ground and pulsing HUD buttons lead the player from the street over the fence, to a
// bottle, a window, the gate key and the gate lock, the monitor room and home. Its progress is
// the stored phase ("MainTutorialPhase"), so a restarted level resumes there; once
// "MainTutorial" is true every step does nothing. Reached by the story's quest kinds through
// the level's context, by the modules below through TutorialCalls.
#include <vector>

#include "game/foundation/TutorialCalls.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace qm {

class FenceQuest;
class SceneObject;
class TutorialArrow;
class TutorialText;

class MainTutorial : public Component, public TutorialCalls {
    QM_COMPONENT(MainTutorial)
public:
    enum Zones { GateZone = 0, BoxZone = 1, FenceZome = 2, BottleZone = 3, WindowZone = 4, MyDoor = 5 };
    static constexpr int kFirstGuideZone = 6;
    static constexpr float kNearEnough = 50;
    static constexpr float kHearingHintSeconds = 5;

    // Raised by any TutorialZone the player's body enters.
    Event OnEnterZone;

    // Found by name at start.
    Ref<SceneObject> joyHint, joyStick, camMoveHint, taskListHint;
    Ref<SceneObject> hearingHint, pushPullHint, invSlotHint, firstTaskHint;
    Ref<SceneObject> throwHint;  // beside the throw button while the window waits: a tap only drops
    float taskListHintTime = 0;
    float startHearHintTime = 0;
    bool timeForHearingHint = false;
    bool moveCamLearned = false;
    Vector2 startMousePosition;

    // Designer data.
    Ref<TutorialArrow> tutorailArrow;
    Ref<TutorialText> mainTextHint;
    int currentPoint = 0;
    std::vector<Ref<SceneObject>> tutorialPoints;
    Ref<SceneObject> bottle;
    std::vector<Ref<SceneObject>> glassesOutline, glaseesObjects;
    Ref<SceneObject> gateKey, gateLock, monitorRoomWindow, myHomeDoor;
    Ref<FenceQuest> fenceQuest;

    void Reflect(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Phases.
    static void SetPhase(int id);
    static int CurrentPhase();
    static bool PhaseDone(int id);
    bool CurrentPhaseEquel(int id) const override;

    // The steps, phase by phase.
    void ShowGateZoneHint();
    void PressToActivateGates();
    void ShowBoxZone();
    void HideBoxZone();
    void ShowDropBoxHint();
    void HideDropBoxHint();
    void ShowJumpHint();
    void ShowBottleHint() override;
    void HideBottleHint();
    void HideBottleHintHard();
    void ShowGlasses();
    void HideGlassHint();
    void ShowKeyHint();
    void HideKeyHint();
    void InvSlotHintDisabler() override;
    void InvSlotKeyHintDisabler();
    void ShowGateLockHint();
    void HideGateLockHint();
    void ShowMonitorWindowHint();
    void SetArrowToWindow();
    void HideMonitorWindowHint();
    void ShowMyHomeDoor();
    void SetArrowToHome();
    void ShowMyHomeDoorHard() override;
    void HideMyHomeDoor();

    void PaneBroken(const SceneObject& pane) override;
    bool TimeForHearingHint() const override { return timeForHearingHint; }

    // The side hints.
    void TaskHintEnabler();
    void TaskHintDisabler();
    void HearingHintEnabler();
    void HearingHintDisabler();
    void EnablePushPullHint();
    void DisablePushPullHintAuto();
    void DisablePushPullHint();
    void InvSlotHintEnabler();

    // Among `panes`, the nearest to `player` within 50 units, else the first (null when empty).
    static SceneObject* NearestPane(const std::vector<Ref<SceneObject>>& panes, Vector3 player);
    // Among the guide zones (index 6 on), the nearest to `player` within 50 units, else point 0.
    static SceneObject* NearestGuideZone(const std::vector<Ref<SceneObject>>& points, Vector3 player);

private:
    Routine JoystickHint();
    Routine CameraLearned();
    Routine CameraHint();
    Routine HideHearingHintLater();
    Routine ResumeWhenReady();
    void Resume();
    void FindHints();
    Vector2 CameraAxes() const;
    void ShowPoint(int index, bool shown);
    void HidePoints(int last);
    void AimAt(SceneObject* target);
    void ShowText(const char* key);
    void HideText();
    SceneObject* ShowNearestGuideZone(bool shown);
    void StartQuest(int quest);
    void InitQuestStart();

    Subscription questStart_, startRun_, stopRun_, pushPull_, offTarget_, slotHint_, dropHint_;
    Subscription takeBottle_, takeKey_, lockClick_, taskHintClick_, taskButtonClick_;
    Subscription zoneGate_, zoneDrop_, zoneWindow_, zoneHome_;
    RoutineHandle hearingHandle_;
    SceneObject* guideZone_ = nullptr;  // the guide zone shown for the window or the home door
    bool provided_ = false;
};

}  // namespace qm
