#pragma once
// The level's HUD. At creation it finds every control and panel by object name and
// keeps each in a field; the player, quests, enemies, mechanisms and shop then show,
// hide, grey out and pulse them through the operations below.
//
// The interaction group holds the buttons that share one slot on screen; only one of
// them is shown at a time, and every caller switches it through
// FindAndEnableCurrentInteractBtn.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/hud/SaveNoticeLine.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class AdsManagerNew;
class Button;
class Image;
class Text;

class UIElementsController : public Component {
    QM_COMPONENT(UIElementsController)
public:
    static constexpr const char* kActionSprite = "Sprites/action";
    static constexpr float kPopupSeconds = 3;
    static constexpr float kAnimSeconds = 5;
    static constexpr float kPulseMaxScale = 1.1f;
    static constexpr float kPulseRate = 1;
    static constexpr float kPulsePause = 0.05f;
    static constexpr float kCurtainRate = 0.25f;  // alpha per second: 4 s from clear to opaque
    static constexpr float kCurtainHold = 1;

    static Ref<UIElementsController> Instance;

    Ref<Text> goldenApplesCount;    // set in the scene
    Ref<AdsManagerNew> adsManager;  // the run's advert service, found at the first enable
    Ref<Button> _jumpButton;
    Ref<Button> _pushPullButton;
    Ref<Button> _doorInteract;
    Ref<Button> _throwButton;
    Ref<Button> _interactButton;
    Ref<Button> _fireButton;
    Ref<Button> _myHomeDoor;
    Ref<Button> _taskButton;
    Ref<Button> _noteButton;
    Ref<Button> _shopButton;
    Ref<Button> _secretQuestButton;
    Ref<Button> _globusButton;
    Ref<Button> _binocularsButton;
    Ref<Button> _closeCodeLockPanel;
    Ref<Button> _closeRewardedHint;
    Ref<Button> _sitBtn;
    Ref<SceneObject> rewardedTips;
    Ref<Image> _forceCircle;
    std::string sitDownImage, standUpImage;  // sprite paths, set in the scene
    Ref<SceneObject> vignette;
    std::vector<Ref<Button>> _interactButtonsList;
    Ref<SceneObject> _taskPanel;
    Ref<Text> _taskText, _vendorTaskText, _hintTaskText;
    Ref<Button> _closeTaskPanel;
    Ref<SceneObject> superShop;  // the shop's panel; filled in by the shop
    Ref<SceneObject> notePanel;
    Ref<Text> notePanelText;
    Ref<Button> closeNotePanel;
    Ref<Image> chapterChangePanel;
    Ref<SceneObject> codeLockPanel;
    Ref<Text> PopupText;
    Ref<SceneObject> BinocularsView;
    Ref<SceneObject> uiBlockPanel;
    Ref<SceneObject> settingsPanel;  // the pause controller's settings panel; filled in by it
    // The first-night set-up of the chapter script, run when the curtain closes on chapter 2.
    std::function<void()> initfirstNight;
    Ref<SceneObject> puzzle;  // set in the scene
    // The first shown inventory slot, supplied by the inventory.
    std::function<SceneObject*()> firstActiveSlot;
    bool anim = false;

    void Reflect(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    // The interact key (F, the controller's Y) presses the shown member of the group.
    void Update() override;
    void OnDestroy() override;

    void InitUIElements();
    void UpdateGoldenApplesValue();

    void FindAndEnableCurrentInteractBtn(const Ref<Button>& currentButton);
    void DisableInteractableOnEnabledInteractButton();
    void DisableInteractableOnEnabledInteractButton(const Ref<Button>& button);
    void EnableInteractableOnEnabledInteractButton();
    void InteractableOn(const Ref<Button>& button);
    void InteractableOff(const Ref<Button>& button);

    void ActivateUIObject(const Ref<SceneObject>& uiObj);
    void ActivateUIObject(const Ref<Button>& uiObj);
    void DeactivateUIObject(const Ref<SceneObject>& uiObj);
    void DeactivateUIObject(const Ref<Button>& uiObj);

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

    // `text` is already in the player's language.
    // The whole HUD drawn or not: a cut-scene plays without it. What it shows is kept.
    void ShowInterface(bool shown);
    void ShowPopup(const std::string& text);
    // The same once the curtain has lifted: under it (the night falling) the text would be
    // gone before the player could read it.
    void ShowPopupWhenClear(const std::string& text);
    // The chapter curtain is falling, down or lifting.
    bool CurtainShown() const;

    void AnimateUI(const Ref<SceneObject>& button);
    void AnimateUI(const Ref<Button>& button);
    void StartInventoryAnim();
    void StopInventoryAnim();
    void StopAnim();
    void StopAnim(const Ref<SceneObject>& button);
    void StopAnim(const Ref<Button>& button);
    void StopAllAnim();

    void EnableChapterChangePanel(bool startDisabler, bool changeDayNIght,
                                  std::function<void(int)> callback = {},
                                  std::function<void()> callback2 = {});
    void DisableChapterChangePanel();

    void SetAllAlphaZero();
    // Gives back the colours SetAllAlphaZero painted over (the interface switch turned off).
    void RestoreColors();

    // The shown member of the interaction group, first in group order; null when none is.
    Button* ShownInteractButton() const;

private:
    std::vector<std::pair<Ref<Image>, Color>> paintedOver_;  // what SetAllAlphaZero painted, with its colour
    SceneObject* FindShown(const std::string& name) const;
    Ref<Button> FindButton(const std::string& name);
    void AppendToGroup(const Ref<Button>& b, const char* name);
    void BindClick(const Ref<Button>& b, Subscription& sub, void (UIElementsController::*op)());
    void PlayButtonSound();
    // Shows or hides one of the HUD's panels; a change is reported on the event trace.
    static void ShowPanel(const Ref<SceneObject>& panel, bool show);
    void SetCurtainAlpha(float a);

    Routine PopupRoutine(std::string text);
    Routine PulseRoutine(Ref<Node> button);
    Routine AnimTimer();
    Routine CurtainIn(bool startDisabler, bool changeDayNIght, std::function<void(int)> callback,
                      std::function<void()> callback2);
    Routine CurtainOut();
    Routine PopupAfterCurtain(std::string text);

    SaveNoticeLine saveNotices_;  // failed saves, told as pop-ups
    RoutineHandle popupHandle_;
    RoutineHandle pulseHandle_;
    RoutineHandle curtainOutHandle_;
    bool firstEnable_ = true;
    Subscription closeCodeLockSub_, closeTaskSub_, closeRewardedHintSub_, taskButtonSub_;
};

}  // namespace qm
