#pragma once
// What the modules below the tutorials tell them: the yard volume (entered, left in the last
// phase), a pane broken, an inventory slot pressed, and what the player's controller asks
// before it writes "HearHint". The main tutorial answers it through the level's context;
// without one (Level_2, a test scene) each caller's guard leaves the feature inert.
namespace qm {

class SceneObject;

class TutorialCalls {
public:
    virtual ~TutorialCalls() = default;
    virtual void ShowBottleHint() = 0;
    virtual void ShowMyHomeDoorHard() = 0;
    virtual bool CurrentPhaseEquel(int phase) const = 0;
    // A pane broke; the tutorial counts only its own panes.
    virtual void PaneBroken(const SceneObject& pane) = 0;
    virtual void InvSlotHintDisabler() = 0;
    virtual bool TimeForHearingHint() const = 0;
};

// What a broken pane tells the rewarded hints (the glass they point at is done).
class GlassHintCalls {
public:
    virtual ~GlassHintCalls() = default;
    virtual void DisableGlass() = 0;
};

}  // namespace qm
