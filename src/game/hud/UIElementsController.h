#pragma once
// The level's HUD. At creation it finds every control and panel by object name and
// keeps each in a field; the player, quests, enemies, mechanisms and shop then show,
// hide, grey out and pulse them through the operations below, which hand each call to
// one of its pieces: the interaction group (`interactGroup`), the panels (`panels`), the
// pop-up line (`popup`), the pulse that points at a button (`pulse`), the chapter curtain
// (`curtain`) and the see-through mode of the interface switch (`interfaceOff`).
#include <functional>
#include <string>
#include <vector>

#include "game/hud/ChapterCurtain.h"
#include "game/hud/HudInteractGroup.h"
#include "game/hud/HudPanels.h"
#include "game/hud/HudPopup.h"
#include "game/hud/HudPulse.h"
#include "game/hud/InterfaceOffMode.h"
#include "game/hud/SaveNoticeLine.h"
#include "platform/core/Component.h"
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
    Ref<SceneObject> puzzle;         // set in the scene
    bool anim = false;

    void Reflect(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    // The interact key (F, the controller's Y) presses the shown member of the group.
    void Update() override;
    void OnDestroy() override;

    void InitUIElements();
    void UpdateGoldenApplesValue();

    // The HUD's operations, each handed to the piece that does it (below).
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
    void CloseTaskPanel();
    void CloseCodeLockPanel();
    void CloseRewardedHintPanel();
    void ShowBinocularsView(bool show);
    // `text` is already in the player's language.
    void ShowPopup(const std::string& text);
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

    // The HUD's jobs, each a piece of its own that works on the fields above. What the
    // operations above do not name is asked of the piece: hud->popup.ShowPopupWhenClear(text).
    HudInteractGroup interactGroup{*this};
    HudPanels panels{*this};
    HudPopup popup{*this};
    HudPulse pulse{*this};
    ChapterCurtain curtain{*this};
    InterfaceOffMode interfaceOff{*this};

private:
    SceneObject* FindShown(const std::string& name) const;
    Ref<Button> FindButton(const std::string& name);
    void AppendToGroup(const Ref<Button>& b, const char* name);

    SaveNoticeLine saveNotices_;  // failed saves, told as pop-ups
    bool firstEnable_ = true;
};

}  // namespace qm
