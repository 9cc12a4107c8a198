/*
 * Connects the settings panel's sliders, toggles and buttons to GameSettings. Start first pushes
 * the stored volumes and field of view into the running scene, then puts the stored value into
 * each control that is set and subscribes to its changes. A change travels from the control to
 * GameSettings, and from there to the audio system, the camera or the window where one of them is
 * affected. The three buttons share one pattern: play a click, store the next value, redraw the
 * labels. The subscriptions are held in subs_.
 */
#include "game/flow/DesktopSettings.h"

#include <algorithm>
#include <iterator>

#include "game/foundation/AudioController.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/Localization.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace qm {

REGISTER_COMPONENT(DesktopSettings);

namespace {

// Indexed by the numeric value of CaptionMode, so the order here must follow that enum. The same
// holds for kWindowKeys and WindowMode. A new mode needs an entry here and a larger modulus in the
// matching step in Start.
const char* const kCaptionKeys[] = {"CAPTIONS_AUTO", "CAPTIONS_ON", "CAPTIONS_OFF"};
const char* const kWindowKeys[] = {"WINDOW_WINDOWED", "WINDOW_BORDERLESS", "WINDOW_FULLSCREEN"};

// Does nothing when the button is not set or has no Text below it, so a panel may leave controls
// out.
void SetLabel(const Ref<Button>& b, const std::string& text) {
    if (!b) return;
    if (Text* t = b->gameObject()->GetComponentInChildren<Text>(true)) t->text = text;
}

// Any value other than the two named cases gives a plain window.
DisplayMode ToDisplay(WindowMode m) {
    switch (m) {
        case WindowMode::Borderless:
            return DisplayMode::Borderless;
        case WindowMode::FullScreen:
            return DisplayMode::FullScreen;
        default:
            return DisplayMode::Windowed;
    }
}

// Settings hold volumes in percent and the audio system takes fractions, so 80 becomes 0.8. All
// three channels are written on each call, which lets a single slider's change reuse it. Without
// an audio system it returns and the stored values stay as they are.
void ApplyVolumes() {
    auto* audio = AudioSystem::GetOrNull();
    if (!audio) return;
    audio->SetChannelVolume(SoundChannel::Music, GameSettings::Volume(SoundChannelVolume::Music) / 100.0f);
    audio->SetChannelVolume(SoundChannel::Effects,
                            GameSettings::Volume(SoundChannelVolume::Effects) / 100.0f);
    audio->SetChannelVolume(SoundChannel::Interface,
                            GameSettings::Volume(SoundChannelVolume::Interface) / 100.0f);
}

void ApplyFieldOfView() {
    // The binoculars' zoom keeps its own until they are put down.
    Camera* cam = Camera::Main();
    // A view of 20 or less counts as zoomed and is left alone: a camera at 15 stays at 15, one at
    // 60 takes the stored value.
    if (cam && cam->fieldOfView > 20) cam->fieldOfView = static_cast<float>(GameSettings::FieldOfView());
}

}  // namespace

void DesktopSettings::Reflect(Fields& f) {
    f("mouseSpeed", mouseSpeed);
    f("fieldOfView", fieldOfView);
    f("musicVolume", musicVolume);
    f("effectsVolume", effectsVolume);
    f("interfaceVolume", interfaceVolume);
    f("invertLook", invertLook);
    f("vsync", vsync);
    f("captions", captions);
    f("textSize", textSize);
    f("windowMode", windowMode);
}

void DesktopSettings::ApplyToScene() {
    ApplyVolumes();
    ApplyFieldOfView();
}

void DesktopSettings::Start() {
    ApplyToScene();
    // The value is set without notifying and before subscribing, so filling the panel never stores
    // or applies anything. The handler keeps its own copy of the reference and of apply, because
    // both outlive this call.
    auto slide = [this](const Ref<Slider>& s, float now, auto apply) {
        if (!s) return;
        s->SetValueWithoutNotify(now);
        subs_.push_back(s->onValueChanged.Subscribe([s, apply] { apply(s->value); }));
    };
    // Sliders give floats and the settings hold whole numbers. Adding 0.5 before the cast rounds
    // instead of cutting off: 62.4 gives 62 and 62.5 gives 63.
    slide(mouseSpeed, static_cast<float>(GameSettings::MouseSpeed()),
          [](float v) { GameSettings::SetMouseSpeed(static_cast<int>(v + 0.5f)); });
    slide(fieldOfView, static_cast<float>(GameSettings::FieldOfView()), [](float v) {
        GameSettings::SetFieldOfView(static_cast<int>(v + 0.5f));
        // Runs after the store, since it reads the value back from GameSettings.
        ApplyFieldOfView();
    });
    auto volume = [&](const Ref<Slider>& s, SoundChannelVolume channel) {
        // The channel is captured by value because the handler runs long after Start has returned.
        slide(s, static_cast<float>(GameSettings::Volume(channel)), [channel](float v) {
            GameSettings::SetVolume(channel, static_cast<int>(v + 0.5f));
            ApplyVolumes();
        });
    };
    volume(musicVolume, SoundChannelVolume::Music);
    volume(effectsVolume, SoundChannelVolume::Effects);
    volume(interfaceVolume, SoundChannelVolume::Interface);
    if (invertLook) {
        invertLook->SetIsOnWithoutNotify(GameSettings::InvertLook());
        subs_.push_back(
            invertLook->onValueChanged.Subscribe([this] { GameSettings::SetInvertLook(invertLook->isOn); }));
    }
    if (vsync) {
        vsync->SetIsOnWithoutNotify(GameSettings::VSync());
        subs_.push_back(vsync->onValueChanged.Subscribe([this] {
            GameSettings::SetVSync(vsync->isOn);
            Window::SetVSync(vsync->isOn);
        }));
    }
    // The labels are redrawn after next() has stored the new value, so the click shows its result
    // at once.
    auto step = [this](const Ref<Button>& b, auto next) {
        if (b)
            subs_.push_back(b->onClick.Subscribe([this, next] {
                AudioController::Play(Clips::Button);
                next();
                RefreshLabels();
            }));
    };
    step(captions, [] {
        // Steps through the values 0, 1, 2 and back to 0.
        GameSettings::SetCaptions(
            static_cast<CaptionMode>((static_cast<int>(GameSettings::Captions()) + 1) % 3));
    });
    step(textSize, [] {
        const int* at = std::find(std::begin(GameSettings::kTextSizes), std::end(GameSettings::kTextSizes),
                                  GameSettings::TextSize());
        // The modulo wraps the last size to the first and keeps the index in range even when the
        // stored size is not in the list and find returns the end.
        const size_t i = static_cast<size_t>(at - std::begin(GameSettings::kTextSizes));
        GameSettings::SetTextSize(GameSettings::kTextSizes[(i + 1) % std::size(GameSettings::kTextSizes)]);
    });
    step(windowMode, [] {
        const auto next = static_cast<WindowMode>((static_cast<int>(GameSettings::Window()) + 1) % 3);
        GameSettings::SetWindow(next);
        Window::SetDisplayMode(ToDisplay(next));
    });
    RefreshLabels();
}

// The values' names follow the language, which may change while the panel is open.
void DesktopSettings::LateUpdate() {
    RefreshLabels();
}

void DesktopSettings::RefreshLabels() {
    // The stored enum value is used directly as an index, so it must lie within 0 to 2.
    SetLabel(captions, Localization::Get(kCaptionKeys[static_cast<size_t>(GameSettings::Captions())]));
    SetLabel(textSize, std::to_string(GameSettings::TextSize()) + " %");
    SetLabel(windowMode, Localization::Get(kWindowKeys[static_cast<size_t>(GameSettings::Window())]));
}

}  // namespace qm
