#pragma once
// The desktop settings the preference store does not hold, kept in the player's settings
// file (SettingsFile): key and controller bindings, "Always run", the frame-rate cap,
// headphones, captions, window mode, vsync, field of view, text size, mouse look and the
// volume of each sound channel. Each read falls back to its default; each change is
// written to the file at once and reported on the trace ("setting", "key_bound").
#include <optional>
#include <string>

#include "platform/input/KeyBindings.h"

namespace qm {

enum class CaptionMode { Auto, On, Off };  // Auto: on while the sounds are off
enum class WindowMode { Windowed, Borderless, FullScreen };
enum class SoundChannelVolume { Music, Effects, Interface };

class GameSettings {
public:
    static constexpr int kDefaultFieldOfView = 60;
    static constexpr int kMinFieldOfView = 50, kMaxFieldOfView = 100;
    static constexpr int kTextSizes[] = {100, 125, 150};

    // Applies what other modules keep for themselves: the bindings and "Always run" to
    // the input, the mouse look's speed and direction. Called when the file is opened.
    static void Apply();

    static CaptionMode Captions();
    static void SetCaptions(CaptionMode mode);
    static bool AlwaysRun();
    static void SetAlwaysRun(bool on);
    static bool FrameRateCap();  // on by default: 60 frames a second
    static void SetFrameRateCap(bool on);
    static bool Headphones();  // off by default: on speakers the filtering only colours the sound
    static void SetHeadphones(bool on);
    static WindowMode Window();
    static void SetWindow(WindowMode mode);
    static bool VSync();
    static void SetVSync(bool on);
    static int FieldOfView();  // degrees, vertical
    static void SetFieldOfView(int degrees);
    static int TextSize();  // per cent: 100, 125 or 150
    static void SetTextSize(int percent);
    static bool InvertLook();
    static void SetInvertLook(bool on);
    static int MouseSpeed();  // per cent of the default mouse-look speed, 25 to 300
    static void SetMouseSpeed(int percent);
    static int Volume(SoundChannelVolume channel);  // per cent
    static void SetVolume(SoundChannelVolume channel, int percent);

    // Rebinding: stored when it is accepted; a refusal changes nothing and says why.
    static KeyBindings::Result BindKey(Action a, int slot, Key k);
    static KeyBindings::Result BindPad(Action a, PadButton b);
    static void ResetBindings();
    // Reads the bindings from the file over the defaults; a key named twice goes to the
    // first action that names it, and the other is logged.
    static void LoadBindings();

    static const char* Name(CaptionMode mode);
    static const char* Name(WindowMode mode);
};

}  // namespace qm
