/*
 * Opens and closes the HUD's panels, plays the click sound and answers whether a panel is open.
 * The objects belong to the HUD; this group reads them through `hud_` on each call and skips a
 * missing one. BindButtons ties four HUD buttons to methods here. The named panels go through
 * ShowPanel, which traces real changes, while ActivateUIObject and DeactivateUIObject switch
 * objects without a trace.
 */
#include "game/hud/HudPanels.h"

#include "game/foundation/ConstNames.h"
#include "game/foundation/MyConstants.h"
#include "game/foundation/SettingsMy.h"
#include "game/hud/UIElementsController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace qm {
namespace {

SceneObject* ObjectOf(const Ref<Button>& b) {
    return b ? b->gameObject() : nullptr;
}

}  // namespace

// A button not set at this moment stays unbound, so the HUD's references must be in place before
// BindButtons runs. The handler keeps a pointer to this object, which must live as long as the
// subscription.
void HudPanels::BindClick(const Ref<Button>& b, Subscription& sub, void (HudPanels::*op)()) {
    if (b) sub = b->onClick.Subscribe([this, op] { (this->*op)(); });
}

void HudPanels::BindButtons() {
    BindClick(hud_._taskButton, taskButtonSub_, &HudPanels::ToggleTaskPanel);
    BindClick(hud_._closeCodeLockPanel, closeCodeLockSub_, &HudPanels::CloseCodeLockPanel);
    BindClick(hud_._closeTaskPanel, closeTaskSub_, &HudPanels::CloseTaskPanel);
    BindClick(hud_._closeRewardedHint, closeRewardedHintSub_, &HudPanels::CloseRewardedHintPanel);
}

void HudPanels::ActivateUIObject(const Ref<SceneObject>& uiObj) {
    if (uiObj) uiObj->SetActive(true);
}

void HudPanels::ActivateUIObject(const Ref<Button>& uiObj) {
    ActivateUIObject(ObjectOf(uiObj));
}

void HudPanels::DeactivateUIObject(const Ref<SceneObject>& uiObj) {
    if (uiObj) uiObj->SetActive(false);
}

void HudPanels::DeactivateUIObject(const Ref<Button>& uiObj) {
    DeactivateUIObject(ObjectOf(uiObj));
}

void HudPanels::ShowPanel(const Ref<SceneObject>& panel, bool show) {
    // Asking for the state a panel already has is no event, so repeated calls leave one trace
    // entry.
    if (!panel || panel->ActiveSelf() == show) return;
    panel->SetActive(show);
    EventTrace::Emit("panel", {{"name", panel->name}, {"shown", show}});
}

void HudPanels::OpenTaskSPanel() {
    ShowPanel(hud_._taskPanel, true);
}

void HudPanels::ToggleTaskPanel() {
    // One handler is the group's own from BindButtons. With more, something else answers the
    // button too, and this one stands aside and leaves the click to it.
    if (!hud_._taskPanel || (hud_._taskButton && hud_._taskButton->onClick.HandlerCount() > 1)) return;
    if (hud_._taskPanel->ActiveSelf()) {
        CloseTaskPanel();
        return;
    }
    const int quest = PlayerPrefs::GetInt(ConstNames::CURRENT_QUEST, 0);
    auto it = MyConstants::Quests.find(quest);
    // An unknown quest number leaves the text as it was, and the panel still opens.
    if (hud_._taskText && it != MyConstants::Quests.end()) hud_._taskText->text = it->second.Description;
    PlayButtonSound();
    OpenTaskSPanel();
}

void HudPanels::OpenRewardedTips() {
    ShowPanel(hud_.rewardedTips, true);
}

void HudPanels::CloseTaskSPanel() {
    ShowPanel(hud_.rewardedTips, false);
}

void HudPanels::CloseTaskPanel() {
    PlayButtonSound();
    ShowPanel(hud_._taskPanel, false);
}

void HudPanels::OpenCodeLockPanel() {
    ShowPanel(hud_.codeLockPanel, true);
}

void HudPanels::OpenNotePanel() {
    ShowPanel(hud_.notePanel, true);
}

void HudPanels::CloseNotePanel() {
    PlayButtonSound();
    ShowPanel(hud_.notePanel, false);
}

void HudPanels::CloseCodeLockPanel() {
    PlayButtonSound();
    ShowPanel(hud_.codeLockPanel, false);
}

void HudPanels::CloseRewardedHintPanel() {
    PlayButtonSound();
    ShowPanel(hud_.rewardedTips, false);
}

void HudPanels::ShowBinocularsView(bool show) {
    ShowPanel(hud_.BinocularsView, show);
}

void HudPanels::ShowInterface(bool shown) {
    auto* canvas = hud_.gameObject()->GetComponent<Canvas>();
    if (!canvas) return Log::Warn("HUD: no canvas on the HUD to show or hide");
    // Switches the canvas, not the HUD object, so the panels keep their own active flags while the
    // interface is hidden.
    if (canvas->Enabled() == shown) return;
    canvas->SetEnabled(shown);
    EventTrace::Emit("panel", {{"name", "HUD"}, {"shown", shown}});
}

bool HudPanels::AnyPanelOpen() const {
    // Tests ActiveInHierarchy, so a panel switched on under a hidden parent does not count as
    // open. The binoculars view is not among the panels asked.
    for (const SceneObject* panel : {hud_.rewardedTips.Get(), hud_.codeLockPanel.Get(), hud_._taskPanel.Get(),
                                     hud_.notePanel.Get(), hud_.settingsPanel.Get(), hud_.superShop.Get()})
        if (panel && panel->ActiveInHierarchy()) return true;
    return false;
}

void HudPanels::PlayButtonSound() {
    if (!SettingsMy::Sounds()) return;
    auto it = MyConstants::AudioClips.find(Clips::Button);
    if (it == MyConstants::AudioClips.end() || !it->second) return;
    auto* source = hud_.gameObject()->GetComponent<AudioSource>();
    if (!source) {
        // Added by the first click that gets this far on a HUD without a source; later clicks find
        // it above and reuse it.
        source = hud_.gameObject()->AddComponent<AudioSource>();
        source->spatial = false;  // the interface's clicks are heard flat
    }
    source->PlayOneShot(it->second);
}

}  // namespace qm
