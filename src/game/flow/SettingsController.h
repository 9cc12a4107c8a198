#pragma once
// The settings panel, in the menu and in the levels, where opening it pauses the game
// (time scale 0; realtime routines go on). Sliders for look sensitivity and brightness,
// on/off sliders for music, sounds and vibration, switches for the local analytics and
// adverts and for the keyboard's "Always run", the language drop-down, three graphics qualities, shop
// shortcuts and, in a level, the way back to the menu.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Button;
class FirstPersonController;
class Slider;
class SuperShop;
class Text;
class Toggle;

class SettingsController : public Component {
    QM_COMPONENT(SettingsController)
public:
    static constexpr float kDefaultSensitivity = 0.36f;

    Ref<SceneObject> SettingsPanel;
    Ref<Slider> Sensitivity, Brightness, Music, Sounds, Vibration;
    Ref<Toggle> analyticsToggle, advertsToggle, alwaysRunToggle, headphonesToggle;
    Ref<Button> CloseSettingsButton, _openSettingsButton, ToMenuButton;
    Ref<Button> page15Button, addApplesButton, shopButton;
    Ref<Button> lowButton, midButton, highButton;
    Ref<FirstPersonController> fpController;
    float SensitivityLowLimit = 0.05f;
    float SensitivityHighLimit = 0.5f;
    Ref<SuperShop> gameShop;
    Ref<Text> code;

    void Reflect(Fields& f) override;
    void Start() override;

    void OnSensitivityChanged(float value);
    void OnBrightnessChanged(float value);
    void OnMusicChanged(float value);
    void OnSoundsChanged(float value);
    void OnVibrationChanged(float value);
    void ShowSettingsPanel();
    // Buttons that only report what was pressed.
    static void PlayNew();
    static void PlayContinueBtn();
    static void SettingsBtn();
    static void RateUsBtn();
    static void HintBtn();
    static void GetHintBtn();
    void ToMenu();
    void SetLow(int value);
    void SetMid(int value);
    void SetHigh(int value);
    void OpenShopOnPage(int page, float delay);

    // The look sensitivity a slider value stands for: the low limit below 0.1, otherwise
    // (low + high) x value.
    float LookSensitivity(float value) const;
    bool InMenu() const;

private:
    // The headphones switch: applies the stored choice and follows the toggle.
    void BindHeadphones();
    void InitSliders();
    void SetSlider(const Ref<Slider>& s, float v);
    Routine OpenShopLater(int page, float delay);

    // The look speeds the level was built with, which the default slider value stands for.
    float baseX_ = 0, baseY_ = 0;
    std::vector<Subscription> subs_;
};

}  // namespace qm
