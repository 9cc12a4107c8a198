#pragma once
// What the player asks for this frame: the move and look axes, named buttons,
// keys and pointers (mouse and fingers), merged from every source.
//
// Axes: "Horizontal", "Vertical" (move, each clamped to [-1, 1]; the movement keys walk at
// kKeyboardWalk of the stick, under the walk limit, and run with Shift held, or the other
// way round with keyboardAlwaysRuns) and
// "Horizontal_M", "Vertical_M" (look, per-frame amounts, not clamped).
// Buttons: "Jump", "Take", "Throw", "Interact", "Fire", "Crouch", "Tasks",
// "Slot1".."Slot10", "Pause", "FullScreen", "Screenshot", "HideInterface".
// Pointer positions are screen pixels with the origin at the bottom left.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace qm {

// clang-format off
enum class Key {
    None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Escape, Return, Tab, LeftShift, LeftControl, UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F11, F12, MouseLeft, MouseRight,
    F2, F3, F4, F5, F6, F7, F8, F9, F10, RightShift, RightControl, LeftAlt, RightAlt, Backspace,
    Delete, MouseMiddle,
    Count
};
// clang-format on

enum class PadButton;
struct InputSources;

struct Pointer {
    int id = 0;  // -1 the mouse, 0.. fingers and scripted touches
    Vector2 position;
    Vector2 delta;
    bool pressed = false;
    bool down = false;  // went down this frame
    bool up = false;    // was released this frame
};

class Input {
public:
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool GetKey(Key k);
    static bool GetKeyDown(Key k);
    static bool GetKeyUp(Key k);
    static Key KeyFromName(std::string_view name);
    static const char* KeyName(Key k);
    // The names listed above; a script or a widget naming anything else is a typo.
    static bool IsButtonName(std::string_view name);
    static bool IsAxisName(std::string_view name);
    // "Jump, Take, ..." for error messages.
    static std::string ButtonNames();
    static std::string AxisNames();

    // Pointers pressed this frame, or released in it.
    static const std::vector<Pointer>& Pointers();
    static int TouchCount();
    static Vector2 MousePosition();

    // On-screen widgets: a held axis value (joystick) and a per-frame amount (look area).
    static void SetVirtualAxis(std::string_view name, float value);
    static void AddAxisDelta(std::string_view name, float delta);
    static void SetVirtualButton(std::string_view name, bool pressed);

    // Raw state from the sources; edges are worked out at the next frame start.
    static void SetKeyState(Key k, bool pressed);
    static void SetPointerState(int id, Vector2 position, bool pressed);
    static void SetScriptedAxis(std::string_view name, float value);
    static void SetScriptedButton(std::string_view name, bool pressed);
    static void SetControllerAxis(std::string_view name, float value);
    static void SetControllerButton(std::string_view name, bool pressed);
    // A controller's button by where it sits; the actions bound to it follow (KeyBindings).
    static void SetPadButtonState(PadButton b, bool pressed);
    static bool GetPadButtonDown(PadButton b);
    // Whether the controller was used after the keyboard and mouse (the prompts name its buttons).
    static bool ControllerInUse();
    // While the settings wait for a key to bind, keys and the controller's buttons do no
    // action (Escape cancels the wait instead of closing the panel); raw keys still read.
    static void SetWaitingForBinding(bool waiting);
    static bool WaitingForBinding();

    // Mouse look: while captured, mouse motion turns the view instead of moving a pointer.
    static bool PointerCaptured();
    static void SetPointerCaptured(bool captured);
    static float mouseLookScale;  // look units per pixel of mouse motion
    static bool invertLook;       // mouse and right stick: up looks down
    // How far the movement keys push the stick when walking: quiet steps.
    static constexpr float kKeyboardWalk = 0.5f;
    static bool keyboardAlwaysRuns;  // the player's "Always run": Shift then walks

    static bool QuitRequested();
    static void RequestQuit();

    // What every source holds now, for a recording; and the same put back by a replay
    // (InputSources.h).
    static InputSources Sources();
    static void SetSources(const InputSources& sources);

    // Clears every source (a fresh engine).
    static void Reset();
    // Starts a frame: turns raw state into this frame's buttons, keys and pointers.
    static void NewFrame();
};

}  // namespace qm
