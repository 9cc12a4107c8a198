#include "game/foundation/GameSettings.h"

#include <algorithm>

#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/storage/SettingsFile.h"

namespace qm {
namespace {

constexpr const char* kGeneral = "general";
constexpr const char* kVideo = "video";
constexpr const char* kAudio = "audio";
constexpr const char* kControls = "controls";
constexpr const char* kKeys = "keys";
constexpr const char* kController = "controller";

// Mouse look's speed at 100 per cent (look units per pixel).
constexpr float kMouseLookScale = 0.1f;

const char* const kCaptionNames[] = {"auto", "on", "off"};
const char* const kWindowNames[] = {"windowed", "borderless", "fullscreen"};
const char* const kVolumeKeys[] = {"music_volume", "effects_volume", "interface_volume"};

template <typename E, size_t N>
E ReadChoice(const char* section, const char* key, const char* const (&names)[N], E fallback) {
    const auto text = SettingsFile::Get(section, key);
    if (!text) return fallback;
    for (size_t i = 0; i < N; ++i)
        if (*text == names[i]) return static_cast<E>(i);
    std::string list;
    for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    Log::Warn(SettingsFile::Path() + ": '" + key + "' is one of " + list + ", not '" + *text + "'; using " +
              names[static_cast<size_t>(fallback)]);
    return fallback;
}

void Changed(const char* section, const char* key, const std::string& value) {
    SettingsFile::Set(section, key, value);
    EventTrace::Emit("setting", {{"section", section}, {"key", key}, {"value", value}});
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void StoreBinding(Action a) {
    const std::string key = Lower(KeyBindings::Name(a));
    SettingsFile::Set(kKeys, key, KeyBindings::KeysText(a));
    if (KeyBindings::IsButton(a))
        SettingsFile::Set(kController, key, KeyBindings::PadName(KeyBindings::PadOf(a)));
}

void Traced(Action a, const KeyBindings::Result& r) {
    if (r.bound)
        EventTrace::Emit("key_bound", {{"action", KeyBindings::Name(a)},
                                       {"keys", KeyBindings::KeysText(a)},
                                       {"pad", KeyBindings::PadName(KeyBindings::PadOf(a))}});
    else
        EventTrace::Emit("key_bound", {{"action", KeyBindings::Name(a)},
                                       {"refused_for", r.holder ? KeyBindings::Name(*r.holder) : ""}});
}

}  // namespace

void GameSettings::Apply() {
    LoadBindings();
    Input::keyboardAlwaysRuns = AlwaysRun();
    Input::mouseLookScale = kMouseLookScale * static_cast<float>(MouseSpeed()) / 100.0f;
    Input::invertLook = InvertLook();
}

const char* GameSettings::Name(CaptionMode mode) {
    return kCaptionNames[static_cast<size_t>(mode)];
}
const char* GameSettings::Name(WindowMode mode) {
    return kWindowNames[static_cast<size_t>(mode)];
}

CaptionMode GameSettings::Captions() {
    return ReadChoice(kGeneral, "captions", kCaptionNames, CaptionMode::Auto);
}
void GameSettings::SetCaptions(CaptionMode mode) {
    Changed(kGeneral, "captions", Name(mode));
}

bool GameSettings::AlwaysRun() {
    return SettingsFile::GetBool(kControls, "always_run", false);
}
void GameSettings::SetAlwaysRun(bool on) {
    Input::keyboardAlwaysRuns = on;
    Changed(kControls, "always_run", on ? "on" : "off");
}

bool GameSettings::FrameRateCap() {
    return SettingsFile::GetBool(kVideo, "frame_rate_cap", true);
}
void GameSettings::SetFrameRateCap(bool on) {
    Changed(kVideo, "frame_rate_cap", on ? "on" : "off");
}

bool GameSettings::Headphones() {
    return SettingsFile::GetBool(kAudio, "headphones", false);
}
void GameSettings::SetHeadphones(bool on) {
    Changed(kAudio, "headphones", on ? "on" : "off");
}

WindowMode GameSettings::Window() {
    return ReadChoice(kVideo, "window_mode", kWindowNames, WindowMode::Windowed);
}
void GameSettings::SetWindow(WindowMode mode) {
    Changed(kVideo, "window_mode", Name(mode));
}

bool GameSettings::VSync() {
    return SettingsFile::GetBool(kVideo, "vsync", true);
}
void GameSettings::SetVSync(bool on) {
    Changed(kVideo, "vsync", on ? "on" : "off");
}

int GameSettings::FieldOfView() {
    return SettingsFile::GetInt(kVideo, "field_of_view", kDefaultFieldOfView, kMinFieldOfView,
                                kMaxFieldOfView);
}
void GameSettings::SetFieldOfView(int degrees) {
    Changed(kVideo, "field_of_view", std::to_string(std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView)));
}

int GameSettings::TextSize() {
    const int v = SettingsFile::GetInt(kGeneral, "text_size", 100, 100, 150);
    return std::find(std::begin(kTextSizes), std::end(kTextSizes), v) != std::end(kTextSizes) ? v : 100;
}
void GameSettings::SetTextSize(int percent) {
    if (std::find(std::begin(kTextSizes), std::end(kTextSizes), percent) == std::end(kTextSizes)) {
        Log::Error("text size " + std::to_string(percent) + " is not one of 100, 125, 150; left as it was");
        return;
    }
    Changed(kGeneral, "text_size", std::to_string(percent));
}

bool GameSettings::InvertLook() {
    return SettingsFile::GetBool(kControls, "invert_look", false);
}
void GameSettings::SetInvertLook(bool on) {
    Input::invertLook = on;
    Changed(kControls, "invert_look", on ? "on" : "off");
}

int GameSettings::MouseSpeed() {
    return SettingsFile::GetInt(kControls, "mouse_speed", 100, 25, 300);
}
void GameSettings::SetMouseSpeed(int percent) {
    percent = std::clamp(percent, 25, 300);
    Input::mouseLookScale = kMouseLookScale * static_cast<float>(percent) / 100.0f;
    Changed(kControls, "mouse_speed", std::to_string(percent));
}

int GameSettings::Volume(SoundChannelVolume channel) {
    return SettingsFile::GetInt(kAudio, kVolumeKeys[static_cast<size_t>(channel)], 100, 0, 100);
}
void GameSettings::SetVolume(SoundChannelVolume channel, int percent) {
    Changed(kAudio, kVolumeKeys[static_cast<size_t>(channel)], std::to_string(std::clamp(percent, 0, 100)));
}

KeyBindings::Result GameSettings::BindKey(Action a, int slot, Key k) {
    const KeyBindings::Result r = KeyBindings::BindKey(a, slot, k);
    if (r.bound) StoreBinding(a);
    Traced(a, r);
    return r;
}

KeyBindings::Result GameSettings::BindPad(Action a, PadButton b) {
    const KeyBindings::Result r = KeyBindings::BindPad(a, b);
    if (r.bound) StoreBinding(a);
    Traced(a, r);
    return r;
}

void GameSettings::ResetBindings() {
    KeyBindings::ResetToDefaults();
    for (size_t i = 0; i < KeyBindings::kActions; ++i) {
        const std::string key = Lower(KeyBindings::Name(static_cast<Action>(i)));
        SettingsFile::Remove(kKeys, key);
        SettingsFile::Remove(kController, key);
    }
    EventTrace::Emit("key_bound", {{"action", "all"}, {"reset", true}});
}

void GameSettings::LoadBindings() {
    KeyBindings::ResetToDefaults();
    struct Named {
        Action action;
        std::optional<std::string> keys, pad;
    };
    std::vector<Named> named;
    for (size_t i = 0; i < KeyBindings::kActions; ++i) {
        const auto a = static_cast<Action>(i);
        const std::string key = Lower(KeyBindings::Name(a));
        Named n{a, SettingsFile::Get(kKeys, key), SettingsFile::Get(kController, key)};
        if (!n.keys && !n.pad) continue;
        // Cleared first, so two actions that swap keys in the file do not refuse each other.
        if (n.keys)
            for (int slot = 0; slot < KeyBindings::kKeysPerAction; ++slot)
                KeyBindings::BindKey(a, slot, Key::None);
        if (n.pad) KeyBindings::BindPad(a, PadButton::None);
        named.push_back(std::move(n));
    }
    const std::string& file = SettingsFile::Path();
    for (const Named& n : named) {
        const char* name = KeyBindings::Name(n.action);
        if (n.keys) {
            std::string why;
            const auto keys = KeyBindings::ParseKeys(*n.keys, &why);
            if (!why.empty()) Log::Warn(file + ": [keys] " + Lower(name) + ": " + why);
            bool any = false;
            for (int slot = 0; slot < KeyBindings::kKeysPerAction; ++slot) {
                const Key k = keys[static_cast<size_t>(slot)];
                const auto r = KeyBindings::BindKey(n.action, slot, k);
                any = any || (r.bound && k != Key::None);
                if (!r.bound && k != Key::None)
                    Log::Warn(file + ": [keys] " + Lower(name) + ": " + Input::KeyName(k) + " already does " +
                              (r.holder ? KeyBindings::Name(*r.holder) : "something") + "; left out");
            }
            // An action the edit left without a key keeps what of its own keys is free.
            if (!any && !n.keys->empty())
                for (int slot = 0; slot < KeyBindings::kKeysPerAction; ++slot)
                    KeyBindings::BindKey(n.action, slot, KeyBindings::DefaultKey(n.action, slot));
        }
        if (n.pad) {
            const auto pad = KeyBindings::PadFromName(*n.pad);
            if (!pad)
                Log::Warn(file + ": [controller] " + Lower(name) + ": no button is called '" + *n.pad + "'");
            else if (!KeyBindings::BindPad(n.action, *pad).bound)
                Log::Warn(file + ": [controller] " + Lower(name) + ": " + *n.pad +
                          " already does another action; left out");
        }
    }
}

}  // namespace qm
