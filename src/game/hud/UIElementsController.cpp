#include "game/hud/UIElementsController.h"

#include <algorithm>
#include <utility>

#include "game/foundation/ConstNames.h"
#include "game/foundation/Localization.h"
#include "game/foundation/MyConstants.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SceneSingleton.h"
#include "game/foundation/SettingsMy.h"
#include "game/hud/UIDisabler.h"
#include "game/services/AdsManagerNew.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(UIElementsController);

Ref<UIElementsController> UIElementsController::Instance;

namespace {

// Float steps of 1/60 s never land exactly on 0 or 1; this much short counts as there.
constexpr float kAlphaEpsilon = 1e-4f;

void Warn(const std::string& what) {
    Log::Warn("HUD: " + what);
}

SceneObject* ObjectOf(const Ref<Button>& b) {
    return b ? b->gameObject() : nullptr;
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

// The first image strictly inside `o` (its own image is not counted).
Image* FirstImageInside(SceneObject& o) {
    for (Node* ch : o.node.Children())
        if (Image* img = ch->Owner().GetComponentInChildren<Image>(true)) return img;
    return nullptr;
}

void SetActionFace(Button& b) {
    if (Image* img = b.gameObject()->GetComponent<Image>())
        if (img->sprite != UIElementsController::kActionSprite)
            img->SetSprite(UIElementsController::kActionSprite);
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
    if (Button* b = ShownInteractButton()) b->PressWith("Interact");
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

void UIElementsController::BindClick(const Ref<Button>& b, Subscription& sub,
                                     void (UIElementsController::*op)()) {
    if (b) sub = b->onClick.Subscribe([this, op] { (this->*op)(); });
}

void UIElementsController::InitUIElements() {
    _interactButtonsList.clear();

    uiBlockPanel = FindShown("UIBlockPanel");
    DeactivateUIObject(uiBlockPanel);

    _jumpButton = FindButton("Jump");
    _pushPullButton = FindButton("PushPull");

    _doorInteract = FindButton("DoorInteract");
    AppendToGroup(_doorInteract, "DoorInteract");

    _throwButton = FindButton("ThrowMapObj");
    InteractableOff(_throwButton);

    _interactButton = FindButton("InteractBtn");
    AppendToGroup(_interactButton, "InteractBtn");
    _fireButton = FindButton("FireBtn");
    AppendToGroup(_fireButton, "FireBtn");
    _myHomeDoor = FindButton("MyDoorButton");
    AppendToGroup(_myHomeDoor, "MyDoorButton");

    _taskButton = FindButton("TaskBtn");
    BindClick(_taskButton, taskButtonSub_, &UIElementsController::ToggleTaskPanel);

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
    BindClick(_closeCodeLockPanel, closeCodeLockSub_, &UIElementsController::CloseCodeLockPanel);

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
        BindClick(_closeTaskPanel, closeTaskSub_, &UIElementsController::CloseTaskPanel);
    }
    DeactivateUIObject(_taskPanel);

    SceneObject* curtain = FindShown("ChapterChangePanel");
    chapterChangePanel = curtain ? curtain->GetComponent<Image>() : nullptr;
    if (curtain && !chapterChangePanel) Warn("the curtain has no image");
    closeNotePanel = FindButton("CloseNotePanel");
    notePanel = FindShown("NotePanel");
    if (notePanel) {
        notePanelText = notePanel->GetComponentInChildren<Text>(true);
        if (!notePanelText) Warn("the note panel has no text");
    }
    DeactivateUIObject(notePanel);

    codeLockPanel = FindShown("CodeLockPanel");
    DeactivateUIObject(codeLockPanel);

    if (SceneObject* popup = FindShown("PopupPanel")) {
        PopupText = popup->GetComponentInChildren<Text>(true);
        if (!PopupText) Warn("the pop-up panel has no text");
    }

    FindAndEnableCurrentInteractBtn(_interactButton);
    DisableInteractableOnEnabledInteractButton();

    BinocularsView = FindShown("BinocularsView");
    DeactivateUIObject(BinocularsView);

    DisableChapterChangePanel();

    SceneObject* ring = FindShown("ForceCircle");
    _forceCircle = ring ? ring->GetComponent<Image>() : nullptr;
    if (_forceCircle) _forceCircle->fillAmount = 0;

    vignette = FindShown("Vignette");
    DeactivateUIObject(vignette);

    _closeRewardedHint = FindButton("CloseRewardedHint");
    BindClick(_closeRewardedHint, closeRewardedHintSub_, &UIElementsController::CloseRewardedHintPanel);
    rewardedTips = FindShown("RewardedTips");
    DeactivateUIObject(rewardedTips);

    SetAllAlphaZero();
}

void UIElementsController::UpdateGoldenApplesValue() {
    if (goldenApplesCount)
        goldenApplesCount->text = std::to_string(PlayerPrefs::GetInt(ConstNames::GOLDEN_APPLES, 0));
}

// --- Interaction group -----------------------------------------------------------------

void UIElementsController::FindAndEnableCurrentInteractBtn(const Ref<Button>& currentButton) {
    if (!currentButton) {
        Warn("no button to show in the interaction slot");
        return;
    }
    bool change = ShownInteractButton() != currentButton.Get();
    for (const Ref<Button>& b : _interactButtonsList)
        if (b && b != currentButton && b->gameObject()->ActiveSelf()) b->gameObject()->SetActive(false);
    SetActionFace(*currentButton);
    currentButton->gameObject()->SetActive(true);
    // The look ray asks every frame; only a change is an event.
    if (change) EventTrace::Emit("interact_button", {{"button", currentButton->gameObject()->name}});
}

Button* UIElementsController::ShownInteractButton() const {
    for (const Ref<Button>& b : _interactButtonsList)
        if (b && b->gameObject()->ActiveSelf()) return b.Get();
    return nullptr;
}

void UIElementsController::DisableInteractableOnEnabledInteractButton() {
    DisableInteractableOnEnabledInteractButton(ShownInteractButton());
}

void UIElementsController::DisableInteractableOnEnabledInteractButton(const Ref<Button>& button) {
    if (!button) return;
    button->SetInteractable(false);
    SetActionFace(*button);
}

void UIElementsController::EnableInteractableOnEnabledInteractButton() {
    if (Button* b = ShownInteractButton()) b->SetInteractable(true);
}

void UIElementsController::InteractableOn(const Ref<Button>& button) {
    if (button) button->SetInteractable(true);
}

void UIElementsController::InteractableOff(const Ref<Button>& button) {
    if (button) button->SetInteractable(false);
}

void UIElementsController::ActivateUIObject(const Ref<SceneObject>& uiObj) {
    if (uiObj) uiObj->SetActive(true);
}

void UIElementsController::ActivateUIObject(const Ref<Button>& uiObj) {
    ActivateUIObject(ObjectOf(uiObj));
}

void UIElementsController::DeactivateUIObject(const Ref<SceneObject>& uiObj) {
    if (uiObj) uiObj->SetActive(false);
}

void UIElementsController::DeactivateUIObject(const Ref<Button>& uiObj) {
    DeactivateUIObject(ObjectOf(uiObj));
}

// --- Panels ----------------------------------------------------------------------------

void UIElementsController::ShowPanel(const Ref<SceneObject>& panel, bool show) {
    if (!panel || panel->ActiveSelf() == show) return;
    panel->SetActive(show);
    EventTrace::Emit("panel", {{"name", panel->name}, {"shown", show}});
}

void UIElementsController::OpenTaskSPanel() {
    ShowPanel(_taskPanel, true);
}

void UIElementsController::ToggleTaskPanel() {
    if (!_taskPanel || (_taskButton && _taskButton->onClick.HandlerCount() > 1)) return;
    if (_taskPanel->ActiveSelf()) {
        CloseTaskPanel();
        return;
    }
    const int quest = PlayerPrefs::GetInt(ConstNames::CURRENT_QUEST, 0);
    auto it = MyConstants::Quests.find(quest);
    if (_taskText && it != MyConstants::Quests.end()) _taskText->text = it->second.Description;
    PlayButtonSound();
    OpenTaskSPanel();
}

void UIElementsController::OpenRewardedTips() {
    ShowPanel(rewardedTips, true);
}

void UIElementsController::CloseTaskSPanel() {
    ShowPanel(rewardedTips, false);
}

void UIElementsController::CloseTaskPanel() {
    PlayButtonSound();
    ShowPanel(_taskPanel, false);
}

void UIElementsController::OpenCodeLockPanel() {
    ShowPanel(codeLockPanel, true);
}

void UIElementsController::OpenNotePanel() {
    ShowPanel(notePanel, true);
}

void UIElementsController::CloseNotePanel() {
    PlayButtonSound();
    ShowPanel(notePanel, false);
}

void UIElementsController::CloseCodeLockPanel() {
    PlayButtonSound();
    ShowPanel(codeLockPanel, false);
}

void UIElementsController::CloseRewardedHintPanel() {
    PlayButtonSound();
    ShowPanel(rewardedTips, false);
}

void UIElementsController::ShowBinocularsView(bool show) {
    ShowPanel(BinocularsView, show);
}

void UIElementsController::PlayButtonSound() {
    if (!SettingsMy::Sounds()) return;
    auto it = MyConstants::AudioClips.find(Clips::Button);
    if (it == MyConstants::AudioClips.end() || !it->second) return;
    auto* source = gameObject()->GetComponent<AudioSource>();
    if (!source) {
        source = gameObject()->AddComponent<AudioSource>();
        source->spatial = false;  // the interface's clicks are heard flat
    }
    source->PlayOneShot(it->second);
}

// --- Pop-up ----------------------------------------------------------------------------

void UIElementsController::ShowInterface(bool shown) {
    auto* canvas = gameObject()->GetComponent<Canvas>();
    if (!canvas) return Warn("no canvas on the HUD to show or hide");
    if (canvas->Enabled() == shown) return;
    canvas->SetEnabled(shown);
    EventTrace::Emit("panel", {{"name", "HUD"}, {"shown", shown}});
}

void UIElementsController::ShowPopup(const std::string& text) {
    if (EventTrace::Enabled()) {
        // Callers pass texts already looked up: the trace names the key they came from.
        const Localization* loc = Localization::instance.Get();
        std::string key = loc ? loc->KeyOfText(text) : std::string();
        EventTrace::Emit("popup", {{"key", key.empty() ? TraceValue() : TraceValue(key)}, {"text", text}});
    }
    if (!PopupText) {
        Warn("pop-up not shown (no pop-up label): " + text);
        return;
    }
    StopRoutine(popupHandle_);
    popupHandle_ = StartRoutine(PopupRoutine(text));
}

bool UIElementsController::CurtainShown() const {
    // Up from the first frame of its fall (still clear) to the end of its lifting.
    return chapterChangePanel && chapterChangePanel->gameObject()->ActiveInHierarchy();
}

void UIElementsController::ShowPopupWhenClear(const std::string& text) {
    if (!CurtainShown()) return ShowPopup(text);
    StartRoutine(PopupAfterCurtain(text));
}

Routine UIElementsController::PopupAfterCurtain(std::string text) {
    while (CurtainShown()) co_await NextFrame();
    ShowPopup(text);
}

Routine UIElementsController::PopupRoutine(std::string text) {
    if (PopupText) PopupText->text = text;
    co_await WaitSeconds(kPopupSeconds);
    // Cleared, not hidden: the panel keeps its place on screen.
    if (PopupText) PopupText->text.clear();
}

// --- Pulse -----------------------------------------------------------------------------

void UIElementsController::AnimateUI(const Ref<SceneObject>& button) {
    if (!button) {
        Warn("nothing to pulse");
        return;
    }
    StopRoutine(pulseHandle_);
    pulseHandle_ = StartRoutine(PulseRoutine(&button->node));
    StartRoutine(AnimTimer());
}

void UIElementsController::AnimateUI(const Ref<Button>& button) {
    AnimateUI(ObjectOf(button));
}

Routine UIElementsController::AnimTimer() {
    anim = true;
    co_await WaitSeconds(kAnimSeconds);
    anim = false;
}

Routine UIElementsController::PulseRoutine(Ref<Node> button) {
    anim = true;
    while (button) {
        while (button && button->LocalScale().x < kPulseMaxScale) {
            button->SetLocalScale(button->LocalScale() + Vector3(1, 1, 1) * (Time::deltaTime * kPulseRate));
            co_await NextFrame();
        }
        co_await WaitSeconds(kPulsePause);
        while (button && button->LocalScale().x > 1) {
            button->SetLocalScale(button->LocalScale() - Vector3(1, 1, 1) * (Time::deltaTime * kPulseRate));
            co_await NextFrame();
        }
        co_await WaitSeconds(kPulsePause);
        if (button && !anim) {
            StopAnim(Ref<SceneObject>(&button->Owner()));
            co_return;
        }
    }
}

void UIElementsController::StartInventoryAnim() {
    SceneObject* slot = firstActiveSlot ? firstActiveSlot() : nullptr;
    if (!slot) {
        Warn("no shown inventory slot to pulse");
        return;
    }
    StopRoutine(pulseHandle_);
    pulseHandle_ = StartRoutine(PulseRoutine(&slot->node));
}

void UIElementsController::StopInventoryAnim() {
    StopRoutine(pulseHandle_);
    if (SceneObject* slot = firstActiveSlot ? firstActiveSlot() : nullptr)
        slot->node.SetLocalScale({1, 1, 1});
}

void UIElementsController::StopAnim() {
    StopRoutine(pulseHandle_);
}

void UIElementsController::StopAnim(const Ref<SceneObject>& button) {
    StopRoutine(pulseHandle_);
    if (button) button->node.SetLocalScale({1, 1, 1});
}

void UIElementsController::StopAnim(const Ref<Button>& button) {
    StopAnim(ObjectOf(button));
}

void UIElementsController::StopAllAnim() {
    StopAnim(_doorInteract);
    StopAnim(_throwButton);
    StopAnim(_jumpButton);
}

// --- Curtain ---------------------------------------------------------------------------

void UIElementsController::SetCurtainAlpha(float a) {
    if (chapterChangePanel) chapterChangePanel->color.a = a;
}

void UIElementsController::EnableChapterChangePanel(bool startDisabler, bool changeDayNIght,
                                                    std::function<void(int)> callback,
                                                    std::function<void()> callback2) {
    // A fade-out still running would take back every frame what the fade-in adds, and the
    // curtain would never close (nor would the callbacks run).
    StopRoutine(curtainOutHandle_);
    StartRoutine(CurtainIn(startDisabler, changeDayNIght, std::move(callback), std::move(callback2)));
}

Routine UIElementsController::CurtainIn(bool startDisabler, bool changeDayNIght,
                                        std::function<void(int)> callback, std::function<void()> callback2) {
    // Without a curtain image the timing stays the same, so the callers' restarts still come.
    float alpha = 0;
    if (chapterChangePanel) {
        chapterChangePanel->raycastTarget = true;
        chapterChangePanel->gameObject()->SetActive(true);
        alpha = chapterChangePanel->color.a;
    } else {
        Warn("no curtain to close; only its callbacks run");
    }
    co_await NextFrame();
    while (alpha < 1) {
        alpha += Time::deltaTime * kCurtainRate;
        if (alpha >= 1 - kAlphaEpsilon) alpha = 1;
        SetCurtainAlpha(alpha);
        if (alpha >= 1) break;
        co_await NextFrame();
    }
    const int chapter = PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER);
    if (changeDayNIght && chapter == 2) {
        if (initfirstNight)
            initfirstNight();
        else
            Warn("night falls without a first-night set-up");
    }
    if (callback) callback(chapter);
    co_await WaitSeconds(kCurtainHold);
    if (startDisabler) DisableChapterChangePanel();
    if (callback2) callback2();
}

void UIElementsController::DisableChapterChangePanel() {
    StopRoutine(curtainOutHandle_);
    curtainOutHandle_ = StartRoutine(CurtainOut());
}

Routine UIElementsController::CurtainOut() {
    if (!chapterChangePanel) co_return;
    chapterChangePanel->raycastTarget = false;
    co_await WaitSeconds(kCurtainHold);
    if (!chapterChangePanel) co_return;
    float alpha = chapterChangePanel->color.a;
    while (alpha > 0) {
        alpha -= Time::deltaTime * kCurtainRate;
        if (alpha <= kAlphaEpsilon) alpha = 0;
        SetCurtainAlpha(alpha);
        if (alpha <= 0) break;
        co_await NextFrame();
    }
    if (chapterChangePanel) chapterChangePanel->gameObject()->SetActive(false);
}

// --- Interface-off mode ----------------------------------------------------------------

void UIElementsController::SetAllAlphaZero() {
    UIDisabler* uiSwitch = UIDisabler::Instance.Get();
    if (!uiSwitch || !uiSwitch->UI_Off) return;
    const Color c = uiSwitch->alphaColor;
    auto paintImage = [&](Image* img) {
        if (!img) return;
        paintedOver_.push_back({img, img->color});
        img->color = c;
    };
    for (Image* img : gameObject()->GetComponentsInChildren<Image>(true))
        if (img->gameObject()->name != "ChapterChangePanel") paintImage(img);
    PlayerPrefs::SetInt(ConstNames::TUTORIAL, 0);

    auto paint = [&](Button* member) {
        if (!member) return;
        paintImage(member->gameObject()->GetComponent<Image>());
        paintImage(FirstImageInside(*member->gameObject()));
    };
    Button* firstHidden = nullptr;
    for (const Ref<Button>& b : _interactButtonsList)
        if (b && !b->gameObject()->ActiveSelf()) {
            firstHidden = b.Get();
            break;
        }
    paint(firstHidden);
    paint(ShownInteractButton());
}

void UIElementsController::RestoreColors() {
    // Newest first, so an image painted twice gets its very first colour back.
    for (auto it = paintedOver_.rbegin(); it != paintedOver_.rend(); ++it)
        if (it->first) it->first->color = it->second;
    paintedOver_.clear();
}

}  // namespace qm
