#pragma once
// The lighter first-play tutorial for a level without the main one: the joystick and camera
// hints, then the quest chain; the task-list hint at quest 0, the push-pull, slot and hearing
// hints when their moment comes. Stands down where a main tutorial is (no hint twice).
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace qm {

class SceneObject;

class Tutorial : public Component {
    QM_COMPONENT(Tutorial)
public:
    static constexpr float kHearingHintSeconds = 5;

    Ref<SceneObject> joyHint, joyStick, camMoveHint, taskListHint;
    Ref<SceneObject> hearingHint, pushPullHint, invSlotHint;
    float taskListHintTime = 0, startHearHintTime = 0;
    bool timeForHearingHint = false, moveCamLearned = false;
    Vector2 startMousePosition;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void TaskHintDisabler();
    void DisablePushPullHint();
    void InvSlotHintDisabler();

private:
    Routine JoystickHint();
    Routine CameraLearned();
    Routine CameraHint();
    Routine HideHearingHintLater();
    void OnQuestStart();
    void OnPushPullHint();
    void OnOffTarget();
    void OnSlotHint();
    void OnStartRun();
    void OnStopRun();
    Vector2 CameraAxes() const;
    void ShowHint(const Ref<SceneObject>& hint, const char* name, bool shown);

    Subscription questStart_, pushPull_, offTarget_, slotHint_, startRun_, stopRun_, taskHintClick_;
    RoutineHandle hearingHandle_;
    bool provided_ = false;
};

}  // namespace qm
