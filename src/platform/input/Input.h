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
    F1, F3, F11, F12, MouseLeft, MouseRight,
    Count
};
// clang-format on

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

    // Mouse look: while captured, mouse motion turns the view instead of moving a pointer.
    static bool PointerCaptured();
    static void SetPointerCaptured(bool captured);
    static float mouseLookScale;  // look units per pixel of mouse motion
    // How far the movement keys push the stick when walking: quiet steps.
    static constexpr float kKeyboardWalk = 0.5f;
    static bool keyboardAlwaysRuns;  // the player's "Always run": Shift then walks

    static bool QuitRequested();
    static void RequestQuit();

    // Clears every source (a fresh engine).
    static void Reset();
    // Starts a frame: turns raw state into this frame's buttons, keys and pointers.
    static void NewFrame();
};

}  // namespace qm
