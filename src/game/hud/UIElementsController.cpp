#include "game/hud/UIElementsController.h"

#include <utility>

#include "game/foundation/ConstNames.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SceneSingleton.h"
#include "game/services/AdsManagerNew.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(UIElementsController);

Ref<UIElementsController> UIElementsController::Instance;

namespace {

void Warn(const std::string& what) {
    Log::Warn("HUD: " + what);
}

// Shown by its own flag and every ancestor's. The engine's in-hierarchy flag is not used:
// while a loaded tree is being woken, the children's flags are not worked out yet.
bool IsShown(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->Parent())
        if (!p->ActiveSelf() || p->IsDestroyPending()) return false;
    return true;
}

SceneObject* FindShownBelow(SceneObject& o, const std::string& name) {
    if (!o.ActiveSelf()) return nullptr;
    if (o.name == name) return &o;
    for (Node* ch : o.node.Children())
        if (SceneObject* hit = FindShownBelow(ch->Owner(), name)) return hit;
    return nullptr;
}

}  // namespace

void UIElementsController::Reflect(Fields& f) {
    f("goldenApplesCount", goldenApplesCount);
    f("sitDownImage", sitDownImage);
    f("standUpImage", standUpImage);
    f("puzzle", puzzle);
}

void UIElementsController::Awake() {
    if (!SceneSingleton::Claim(Instance, *this, SecondCopy::RemovesItself,
                               "HUD: a second controller in the scene removes itself"))
        return;
    InitUIElements();
}

void UIElementsController::OnEnable() {
    if (!firstEnable_) return;
    firstEnable_ = false;
    UpdateGoldenApplesValue();
    // A level entered from the menu opens with an advert; a reload inside the game does not.
    adsManager = AdsManagerNew::Instance;
    AdsManagerNew::LevelStart(!SceneController::fromGame);
}

void UIElementsController::Update() {
    saveNotices_.Update(*this);
    if (!Input::GetButtonDown("Interact")) return;
    // Pressed like a finger on it, so a greyed-out or covered button stays put.
    if (Button* b = interactGroup.ShownInteractButton()) b->PressWith("Interact");
}

void UIElementsController::OnDestroy() {
    SceneSingleton::Release(Instance, *this);
}

// --- Look-up -------------------------------------------------------------------------

SceneObject* UIElementsController::FindShown(const std::string& name) const {
    // Our own tree first, so a world object that happens to share a name cannot take a
    // control's place.
    if (SceneObject* o = FindShownBelow(*gameObject(), name)) return o;
    for (auto& o : gameObject()->GetEngine().Objects())
        if (o->name == name && IsShown(*o)) return o.get();
    Warn("no shown object \"" + name + "\" in the scene; what uses it stays off");
    return nullptr;
}

Ref<Button> UIElementsController::FindButton(const std::string& name) {
    SceneObject* o = FindShown(name);
    if (!o) return {};
    Button* b = o->GetComponent<Button>();
    if (!b) Warn("\"" + name + "\" has no button");
    return b;
}

void UIElementsController::AppendToGroup(const Ref<Button>& b, const char* name) {
    if (b)
        _interactButtonsList.push_back(b);
    else
        Warn(std::string("the interaction group goes on without \"") + name + "\"");
}

void UIElementsController::InitUIElements() {
    _interactButtonsList.clear();

    uiBlockPanel = FindShown("UIBlockPanel");
    HudPanels::DeactivateUIObject(uiBlockPanel);

    _jumpButton = FindButton("Jump");
    _pushPullButton = FindButton("PushPull");

    _doorInteract = FindButton("DoorInteract");
    AppendToGroup(_doorInteract, "DoorInteract");

    _throwButton = FindButton("ThrowMapObj");
    HudInteractGroup::InteractableOff(_throwButton);

    _interactButton = FindButton("InteractBtn");
    AppendToGroup(_interactButton, "InteractBtn");
    _fireButton = FindButton("FireBtn");
    AppendToGroup(_fireButton, "FireBtn");
    _myHomeDoor = FindButton("MyDoorButton");
    AppendToGroup(_myHomeDoor, "MyDoorButton");

    _taskButton = FindButton("TaskBtn");

    const std::pair<Ref<Button>*, const char*> members[] = {{&_noteButton, "NoteBtn"},
                                                            {&_shopButton, "ShopButton"},
                                                            {&_secretQuestButton, "SecretQuestBtn"},
                                                            {&_globusButton, "GlobusBtn"},
                                                            {&_binocularsButton, "BinocularsBtn"}};
    for (auto& [field, name] : members) {
        *field = FindButton(name);
        AppendToGroup(*field, name);
    }

    _closeCodeLockPanel = FindButton("CloseCodeLockPanel");

    _sitBtn = FindButton("SitBtn");

    _taskPanel = FindShown("Tasks");
    if (_taskPanel) {
        if (_taskPanel->node.ChildCount() > 0) {
            Node& first = *_taskPanel->node.GetChild(0);
            auto label = [&](const char* name) -> Ref<Text> {
                Node* n = first.Find(name);
                Text* t = n ? n->Owner().GetComponent<Text>() : nullptr;
                if (!t) Warn(std::string("the task panel has no label \"") + name + "\"");
                return t;
            };
            _taskText = label("Text");
            _vendorTaskText = label("VendorText");
            _hintTaskText = label("HintText");
        } else {
            Warn("the task panel has no content");
        }
        _closeTaskPanel = _taskPanel->GetComponentInChildren<Button>(true);
        if (!_closeTaskPanel) Warn("the task panel has no close button");
    }
    HudPanels::DeactivateUIObject(_taskPanel);

    SceneObject* curtainObj = FindShown("ChapterChangePanel");
    chapterChangePanel = curtainObj ? curtainObj->GetComponent<Image>() : nullptr;
    if (curtainObj && !chapterChangePanel) Warn("the curtain has no image");
    closeNotePanel = FindButton("CloseNotePanel");
    notePanel = FindShown("NotePanel");
    if (notePanel) {
        notePanelText = notePanel->GetComponentInChildren<Text>(true);
        if (!notePanelText) Warn("the note panel has no text");
    }
    HudPanels::DeactivateUIObject(notePanel);

    codeLockPanel = FindShown("CodeLockPanel");
    HudPanels::DeactivateUIObject(codeLockPanel);

    if (SceneObject* popup = FindShown("PopupPanel")) {
        PopupText = popup->GetComponentInChildren<Text>(true);
        if (!PopupText) Warn("the pop-up panel has no text");
    }

    interactGroup.FindAndEnableCurrentInteractBtn(_interactButton);
    interactGroup.DisableInteractableOnEnabledInteractButton();

    BinocularsView = FindShown("BinocularsView");
    HudPanels::DeactivateUIObject(BinocularsView);

    curtain.DisableChapterChangePanel();

    SceneObject* ring = FindShown("ForceCircle");
    _forceCircle = ring ? ring->GetComponent<Image>() : nullptr;
    if (_forceCircle) _forceCircle->fillAmount = 0;

    vignette = FindShown("Vignette");
    HudPanels::DeactivateUIObject(vignette);

    _closeRewardedHint = FindButton("CloseRewardedHint");
    rewardedTips = FindShown("RewardedTips");
    HudPanels::DeactivateUIObject(rewardedTips);

    panels.BindButtons();
    interfaceOff.SetAllAlphaZero();
}

void UIElementsController::UpdateGoldenApplesValue() {
    if (goldenApplesCount)
        goldenApplesCount->text = std::to_string(PlayerPrefs::GetInt(ConstNames::GOLDEN_APPLES, 0));
}

// --- The operations, handed to the pieces ---------------------------------------------

void UIElementsController::FindAndEnableCurrentInteractBtn(const Ref<Button>& currentButton) {
    interactGroup.FindAndEnableCurrentInteractBtn(currentButton);
}

void UIElementsController::DisableInteractableOnEnabledInteractButton() {
    interactGroup.DisableInteractableOnEnabledInteractButton();
}

void UIElementsController::DisableInteractableOnEnabledInteractButton(const Ref<Button>& button) {
    interactGroup.DisableInteractableOnEnabledInteractButton(button);
}

void UIElementsController::EnableInteractableOnEnabledInteractButton() {
    interactGroup.EnableInteractableOnEnabledInteractButton();
}

void UIElementsController::InteractableOn(const Ref<Button>& button) {
    HudInteractGroup::InteractableOn(button);
}

void UIElementsController::InteractableOff(const Ref<Button>& button) {
    HudInteractGroup::InteractableOff(button);
}

void UIElementsController::ActivateUIObject(const Ref<SceneObject>& uiObj) {
    HudPanels::ActivateUIObject(uiObj);
}

void UIElementsController::ActivateUIObject(const Ref<Button>& uiObj) {
    HudPanels::ActivateUIObject(uiObj);
}

void UIElementsController::DeactivateUIObject(const Ref<SceneObject>& uiObj) {
    HudPanels::DeactivateUIObject(uiObj);
}

void UIElementsController::DeactivateUIObject(const Ref<Button>& uiObj) {
    HudPanels::DeactivateUIObject(uiObj);
}

void UIElementsController::OpenTaskSPanel() {
    panels.OpenTaskSPanel();
}

void UIElementsController::CloseTaskSPanel() {
    panels.CloseTaskSPanel();
}

void UIElementsController::CloseTaskPanel() {
    panels.CloseTaskPanel();
}

void UIElementsController::CloseCodeLockPanel() {
    panels.CloseCodeLockPanel();
}

void UIElementsController::CloseRewardedHintPanel() {
    panels.CloseRewardedHintPanel();
}

void UIElementsController::ShowBinocularsView(bool show) {
    panels.ShowBinocularsView(show);
}

void UIElementsController::ShowPopup(const std::string& text) {
    popup.ShowPopup(text);
}

void UIElementsController::AnimateUI(const Ref<SceneObject>& button) {
    pulse.AnimateUI(button);
}

void UIElementsController::AnimateUI(const Ref<Button>& button) {
    pulse.AnimateUI(button);
}

void UIElementsController::StartInventoryAnim() {
    pulse.StartInventoryAnim();
}

void UIElementsController::StopInventoryAnim() {
    pulse.StopInventoryAnim();
}

void UIElementsController::StopAnim() {
    pulse.StopAnim();
}

void UIElementsController::StopAnim(const Ref<SceneObject>& button) {
    pulse.StopAnim(button);
}

void UIElementsController::StopAnim(const Ref<Button>& button) {
    pulse.StopAnim(button);
}

void UIElementsController::StopAllAnim() {
    pulse.StopAllAnim();
}

void UIElementsController::EnableChapterChangePanel(bool startDisabler, bool changeDayNIght,
                                                    std::function<void(int)> callback,
                                                    std::function<void()> callback2) {
    curtain.EnableChapterChangePanel(startDisabler, changeDayNIght, std::move(callback),
                                     std::move(callback2));
}

void UIElementsController::DisableChapterChangePanel() {
    curtain.DisableChapterChangePanel();
}

void UIElementsController::SetAllAlphaZero() {
    interfaceOff.SetAllAlphaZero();
}

}  // namespace qm
