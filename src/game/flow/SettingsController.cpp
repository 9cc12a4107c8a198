/*
 * Connects the settings panel's widgets to the stored preferences and to the systems they affect,
 * and stops game time while the panel is open. Start finds the player and the shop, subscribes the
 * handlers, then loads the slider values and applies them through the same On... methods that
 * later changes use. Look speed is scaled from the speeds read in Start, so these must be taken
 * before the sliders are applied. Widgets the scene leaves out are skipped, which lets one
 * controller serve the menu and the levels.
 */
#include "game/flow/SettingsController.h"

#include "game/foundation/AudioController.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/ResolutionManager.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SettingsMy.h"
#include "game/hud/UIElementsController.h"
#include "game/player/FirstPersonController.h"
#include "game/services/AdsManagerNew.h"
#include "game/services/Analitics.h"
#include "game/shop/SuperShop.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace qm {

REGISTER_COMPONENT(SettingsController);

void SettingsController::Reflect(Fields& f) {
    f("SettingsPanel", SettingsPanel);
    f("Sensitivity", Sensitivity);
    f("Brightness", Brightness);
    f("Music", Music);
    f("Sounds", Sounds);
    f("Vibration", Vibration);
    f("analyticsToggle", analyticsToggle);
    f("alwaysRunToggle", alwaysRunToggle);
    f("advertsToggle", advertsToggle);
    f("headphonesToggle", headphonesToggle);
    f("CloseSettingsButton", CloseSettingsButton);
    f("_openSettingsButton", _openSettingsButton);
    f("ToMenuButton", ToMenuButton);
    f("page15Button", page15Button);
    f("addApplesButton", addApplesButton);
    f("shopButton", shopButton);
    f("lowButton", lowButton);
    f("midButton", midButton);
    f("highButton", highButton);
    f("SensitivityLowLimit", SensitivityLowLimit);
    f("SensitivityHighLimit", SensitivityHighLimit);
    f("gameShop", gameShop);
    f("code", code);
}

// Scene number 1 counts as the menu; any other active scene is treated as a level.
bool SettingsController::InMenu() const {
    return SceneController::GetActiveSceneInt() == 1;
}

// With the default limits 0.05 and 0.5, a slider at 0.05 gives 0.05, at 0.36 gives 0.55 x 0.36 =
// 0.198, and at 1 gives 0.55. The fixed value below 0.1 keeps a slider at 0 from stopping the look
// altogether.
float SettingsController::LookSensitivity(float value) const {
    return value < 0.1f ? SensitivityLowLimit : (SensitivityLowLimit + SensitivityHighLimit) * value;
}

void SettingsController::Start() {
    Engine& engine = gameObject()->GetEngine();
    fpController = engine.FindObjectOfType<FirstPersonController>();
    // Read before InitSliders, because OnSensitivityChanged overwrites these speeds on the player;
    // read later, they would already carry the slider's scale. Without a player they stay 0 and go
    // unused.
    if (FirstPersonController* fp = fpController.Get()) {
        baseX_ = fp->XSensitivity;
        baseY_ = fp->YSensitivity;
    }
    // A shop set in the scene wins; the search runs only when the field is empty.
    if (!gameShop) gameShop = engine.FindObjectOfType<SuperShop>(true);
    auto bind = [this](const Ref<Button>& b, std::function<void()> fn) {
        if (b) subs_.push_back(b->onClick.Subscribe(std::move(fn)));
    };
    bind(_openSettingsButton, [this] { ShowSettingsPanel(); });
    // In the menu the open button gets a second handler, which reports the menu's own analytics
    // event.
    if (InMenu()) bind(_openSettingsButton, [] { SettingsBtn(); });
    bind(CloseSettingsButton, [this] { ShowSettingsPanel(); });
    // The event passes no value, so the handler reads it from the slider when the event fires. The
    // Ref is captured by copy, as the parameter is gone by then.
    auto slide = [this](const Ref<Slider>& s, void (SettingsController::*handler)(float)) {
        if (s)
            subs_.push_back(s->onValueChanged.Subscribe([this, s, handler] { (this->*handler)(s->value); }));
    };
    slide(Sensitivity, &SettingsController::OnSensitivityChanged);
    slide(Brightness, &SettingsController::OnBrightnessChanged);
    slide(Music, &SettingsController::OnMusicChanged);
    slide(Sounds, &SettingsController::OnSoundsChanged);
    slide(Vibration, &SettingsController::OnVibrationChanged);
    // Hidden in the menu, and bound only in a level.
    if (ToMenuButton) {
        ToMenuButton->gameObject()->SetActive(!InMenu());
        if (!InMenu()) bind(ToMenuButton, [this] { ToMenu(); });
    }
    bind(page15Button, [this] { OpenShopOnPage(15, 0.2f); });
    bind(addApplesButton, [this] { OpenShopOnPage(10, 0); });
    bind(shopButton, [this] { OpenShopOnPage(2, 0); });
    bind(lowButton, [this] { SetLow(0); });
    bind(midButton, [this] { SetMid(0); });
    bind(highButton, [this] { SetHigh(0); });
    // A missing key reads as 1, so the switch starts on. The stored choice is shown without
    // notifying, so that displaying it does not count as a change by the player.
    if (analyticsToggle) {
        analyticsToggle->SetIsOnWithoutNotify(PlayerPrefs::GetInt(ConstNames::ANALYTICS, 1) != 0);
        subs_.push_back(analyticsToggle->onValueChanged.Subscribe([this] {
            PlayerPrefs::SetInt(ConstNames::ANALYTICS, analyticsToggle->isOn ? 1 : 0);
            // Called after the key is written, so that a reader of the key already gets the new
            // choice.
            Analitics::ConsentChanged();
        }));
    }
    if (advertsToggle) {
        advertsToggle->SetIsOnWithoutNotify(PlayerPrefs::GetInt(ConstNames::ADVERTS, 1) != 0);
        subs_.push_back(advertsToggle->onValueChanged.Subscribe(
            [this] { PlayerPrefs::SetInt(ConstNames::ADVERTS, advertsToggle->isOn ? 1 : 0); }));
    }
    // Set even when the scene has no toggle, so the keyboard follows the stored choice either way.
    Input::keyboardAlwaysRuns = GameSettings::AlwaysRun();
    if (alwaysRunToggle) {
        alwaysRunToggle->SetIsOnWithoutNotify(Input::keyboardAlwaysRuns);
        subs_.push_back(alwaysRunToggle->onValueChanged.Subscribe(
            [this] { GameSettings::SetAlwaysRun(alwaysRunToggle->isOn); }));
    }
    BindHeadphones();
    // Needs the base look speeds taken above; with bases of 0 the player could not turn.
    InitSliders();
    if (gameShop) gameShop->ShowPanel(false);
    if (SettingsPanel) SettingsPanel->SetActive(false);
    if (UIElementsController* hud = UIElementsController::Instance.Get()) hud->settingsPanel = SettingsPanel;
}

// Off by default: on speakers the filtering for headphones only colours the sound.
void SettingsController::BindHeadphones() {
    const bool on = GameSettings::Headphones();
    // Applied before the toggle is checked, so the stored choice holds in scenes without one.
    // SetHrtf is skipped when the audio system is already in the wanted state.
    if (auto* audio = AudioSystem::GetOrNull(); audio && audio->Hrtf() != on) audio->SetHrtf(on);
    if (!headphonesToggle) return;
    headphonesToggle->SetIsOnWithoutNotify(on);
    subs_.push_back(headphonesToggle->onValueChanged.Subscribe([this] {
        const bool wanted = headphonesToggle->isOn;
        GameSettings::SetHeadphones(wanted);
        auto* audio = AudioSystem::GetOrNull();
        // The choice is saved even if it can't be applied; with no audio system, or when SetHrtf
        // returns false, the trace says applied = false.
        const bool done = audio && audio->SetHrtf(wanted);
        EventTrace::Emit("headphones", {{"on", wanted}, {"applied", done}});
    }));
}

void SettingsController::SetSlider(const Ref<Slider>& s, float v) {
    if (s) s->SetValue(v);
}

void SettingsController::InitSliders() {
    // The SETTINGS key at 1 marks that slider values were set up before. Any other value takes the
    // defaults below and sets the mark, so the defaults are used once.
    if (PlayerPrefs::GetInt(ConstNames::SETTINGS) == 1) {
        SetSlider(Sensitivity, PlayerPrefs::GetFloat(ConstNames::SENSITIVITY));
        SetSlider(Brightness, PlayerPrefs::GetFloat(ConstNames::BRIGHTNESS));
        SetSlider(Music, static_cast<float>(PlayerPrefs::GetInt(ConstNames::MUSIC)));
        SetSlider(Sounds, static_cast<float>(PlayerPrefs::GetInt(ConstNames::SOUNDS)));
        SetSlider(Vibration, static_cast<float>(PlayerPrefs::GetInt(ConstNames::VIBRATION)));
    } else {
        PlayerPrefs::SetInt(ConstNames::SETTINGS, 1);
        SetSlider(Sensitivity, kDefaultSensitivity);
        SetSlider(Brightness, 0.5f);
        SetSlider(Music, 1);
        SetSlider(Sounds, 1);
        SetSlider(Vibration, 1);
    }
    // The plain slider value is stored: a stored value carrying the quality's multiplier
    // would grow at every start under Low or Mid quality.
    if (Sensitivity) SettingsMy::Sensitivity(Sensitivity->value);
    if (Brightness) SettingsMy::Brightness(Brightness->value);
    // Only exactly 1 means on, so an on/off slider must move in whole steps: 0.9 would be stored
    // as off.
    if (Music) SettingsMy::Music(Music->value == 1);
    if (Sounds) SettingsMy::Sounds(Sounds->value == 1);
    if (Vibration) SettingsMy::Vibration(Vibration->value == 1);
    // These two handlers also act on the player and the music, so they are called outright and the
    // result does not depend on SetValue raising an event. The other handlers only store, which is
    // already done above.
    if (Sensitivity) OnSensitivityChanged(Sensitivity->value);
    if (Music) OnMusicChanged(Music->value);
}

// The value is stored first, so a change made where there is no player is still kept for later.
void SettingsController::OnSensitivityChanged(float value) {
    SettingsMy::Sensitivity(value);
    FirstPersonController* fp = fpController.Get();
    if (!fp) return;
    // The level's own look speed stands for the default slider value; the slider scales it
    // as the sensitivity it stands for scales.
    const float scale = LookSensitivity(value) / LookSensitivity(kDefaultSensitivity);
    // Scaled from the base, not from the current speed, so repeated changes do not multiply up.
    // With the default limits, slider 0.36 gives scale 1, and slider 1 gives 0.55 / 0.198, about
    // 2.78. The two limits must not add up to 0, since the default's sensitivity is the divisor.
    fp->XSensitivity = baseX_ * scale;
    fp->YSensitivity = baseY_ * scale;
}

void SettingsController::OnBrightnessChanged(float value) {
    SettingsMy::Brightness(value);
}

void SettingsController::OnMusicChanged(float value) {
    if (AudioController* audio = AudioController::Instance.Get()) audio->PlayMusic(value == 1);
    SettingsMy::Music(value == 1);
}

void SettingsController::OnSoundsChanged(float value) {
    SettingsMy::Sounds(value == 1);
}

void SettingsController::OnVibrationChanged(float value) {
    // The interface switch is not tied to vibration here: turning vibration off would hide
    // the whole HUD of the next level. It has its own key.
    SettingsMy::Vibration(value == 1);
}

// One toggle serves both the open and the close button: the panel's state before the click decides
// the direction. Without a panel it returns before touching the time scale, so the game can't be
// paused with nothing on screen to resume it.
void SettingsController::ShowSettingsPanel() {
    if (!SettingsPanel) return;
    AudioController::Play(Clips::Button);
    const bool closing = SettingsPanel->ActiveSelf();
    Time::timeScale = closing ? 1.0f : 0.0f;
    SettingsPanel->SetActive(!closing);
    EventTrace::Emit("panel", {{"name", "SettingsPanel"}, {"shown", !closing}});
    // The advert belongs to resuming a level, so closing the panel in the menu does not ask for
    // one.
    if (closing && !InMenu()) {
        Analitics::ShowInterstitialExitPauseEvent();
        AdsManagerNew::Interstitial("ad_pause_close");
    } else {
        Analitics::ButtonClickEvent("pause");
    }
}

void SettingsController::PlayNew() {
    Analitics::ButtonMenuEvent("main_menu", "play_new");
}

void SettingsController::PlayContinueBtn() {
    Analitics::ButtonMenuEvent("main_menu", "play_continue");
}

void SettingsController::SettingsBtn() {
    Analitics::ButtonMenuEvent("main_menu", "settings");
}

void SettingsController::RateUsBtn() {
    Analitics::ButtonMenuEvent("main_menu", "rateus");
}

void SettingsController::HintBtn() {
    Analitics::ButtonClickEvent("hints");
}

void SettingsController::GetHintBtn() {
    Analitics::ButtonClickEvent("get_hint");
}

void SettingsController::ToMenu() {
    Analitics::ButtonClickEvent("exit_main");
    Analitics::PauseButtonEvent("exit_main");
    AdsManagerNew::Interstitial("ad_pause_mainmenu");
    AudioController::Play(Clips::Button);
    // Set before the load begins, so that code run by the menu scene can already see where the
    // player came from.
    SceneController::fromGame = true;
    SceneController::LoadMainMenu();
}

void SettingsController::SetLow(int) {
    ResolutionManager::Instance().SetLow();
}
void SettingsController::SetMid(int) {
    ResolutionManager::Instance().SetMid();
}
void SettingsController::SetHigh(int) {
    ResolutionManager::Instance().SetHigh();
}

void SettingsController::OpenShopOnPage(int page, float delay) {
    AudioController::Play(Clips::Button);
    if (!gameShop) return;
    // OpenShop is skipped only when the shop is flagged as opened and its panel is active; if
    // either fails, it is opened again before the page is chosen.
    if (!gameShop->opened || !gameShop->shopPanel || !gameShop->shopPanel->ActiveSelf())
        gameShop->OpenShop(true);
    StartRoutine(OpenShopLater(page, delay));
}

Routine SettingsController::OpenShopLater(int page, float delay) {
    // Real time, because the settings panel may have set the time scale to 0 and a scaled wait
    // would then not end. A delay of 0 goes straight to the page.
    if (delay > 0) co_await WaitSecondsRealtime(delay);
    // Checked again, since the shop may have gone during the wait.
    if (gameShop) gameShop->SetPageTo(page);
}

}  // namespace qm
