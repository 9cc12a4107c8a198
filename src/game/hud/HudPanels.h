#pragma once
// The HUD's panels shown and hidden: the task panel, the hint offer, the note, the keypad,
// the binoculars' mask, and the whole HUD at once. A change is reported on the event trace.
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Button;
class SceneObject;
class UIElementsController;

class HudPanels {
public:
    explicit HudPanels(UIElementsController& hud) : hud_(hud) {}

    // The close buttons and the task button's stand-in, once the HUD has found them.
    void BindButtons();

    static void ActivateUIObject(const Ref<SceneObject>& uiObj);
    static void ActivateUIObject(const Ref<Button>& uiObj);
    static void DeactivateUIObject(const Ref<SceneObject>& uiObj);
    static void DeactivateUIObject(const Ref<Button>& uiObj);

    void OpenTaskSPanel();
    void CloseTaskSPanel();
    // The rewarded-tips offer the quest timer opens.
    void OpenRewardedTips();
    void CloseTaskPanel();
    // The task button's stand-in until the quest controller binds it: shows the panel with
    // the saved quest's text, or hides it. Steps aside once anyone else handles the button.
    void ToggleTaskPanel();
    void OpenCodeLockPanel();
    void CloseCodeLockPanel();
    void OpenNotePanel();
    void CloseNotePanel();
    void CloseRewardedHintPanel();
    void ShowBinocularsView(bool show);
    // The whole HUD drawn or not: a cut-scene plays without it. What it shows is kept.
    void ShowInterface(bool shown);
    // Whether a panel the player reads or answers is open over the play view: the tasks,
    // the hint offer, a keypad, a note, the pause panel or the shop.
    bool AnyPanelOpen() const;

private:
    static void ShowPanel(const Ref<SceneObject>& panel, bool show);
    void PlayButtonSound();
    void BindClick(const Ref<Button>& b, Subscription& sub, void (HudPanels::*op)());

    UIElementsController& hud_;
    Subscription closeCodeLockSub_, closeTaskSub_, closeRewardedHintSub_, taskButtonSub_;
};

}  // namespace qm
