#pragma once
// Which keys and which controller button do each of the player's actions. Each action has
// up to two keys and one controller button; a key or button does one action only, so a
// binding that would take another action's key is refused and names that action. Escape
// stays the pause key: it also releases mouse look and cancels a rebinding in the settings.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/Input.h"

namespace qm {

// clang-format off
enum class Action {
    MoveForward, MoveBack, MoveLeft, MoveRight, Run, Jump, Crouch, Take, Throw, Interact, Fire,
    Tasks, Pause, FullScreen, Screenshot, HideInterface, MouseLook,
    Slot1, Slot2, Slot3, Slot4, Slot5, Slot6, Slot7, Slot8, Slot9, Slot10,
    Count
};

enum class PadButton {
    None, A, B, X, Y, Back, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};
// clang-format on

class KeyBindings {
public:
    static constexpr int kKeysPerAction = 2;
    static constexpr size_t kActions = static_cast<size_t>(Action::Count);

    // "MoveForward", "Jump", "Slot10": the Input button's name where the action is one.
    static const char* Name(Action a);
    static std::optional<Action> FromName(std::string_view name);
    static const char* PadName(PadButton b);  // "A", "LeftShoulder"; "None"
    static std::optional<PadButton> PadFromName(std::string_view name);
    // Whether the action is an Input button (the moves, Run and MouseLook are not).
    static bool IsButton(Action a);

    static Key KeyOf(Action a, int slot);  // Key::None when the slot is empty
    static PadButton PadOf(Action a);
    static Key DefaultKey(Action a, int slot);
    static bool HasKey(Action a, Key k);
    // The action that holds a key or button, if any.
    static std::optional<Action> HolderOf(Key k);
    static std::optional<Action> HolderOf(PadButton b);

    struct Result {
        bool bound = false;
        std::optional<Action> holder;  // refused: the action that keeps the key
        bool reserved = false;         // refused: Escape, which only pauses
    };
    // Key::None (PadButton::None) empties the slot.
    static Result BindKey(Action a, int slot, Key k);
    static Result BindPad(Action a, PadButton b);
    static void ResetToDefaults();

    // "W, UpArrow" and back; unknown names are left out and said in `why`.
    static std::string KeysText(Action a);
    static std::array<Key, kKeysPerAction> ParseKeys(std::string_view text, std::string* why);
    // What the interface shows for the action: its first key ("E", "Space") or, when the
    // player last used the controller, its button ("Y"); empty when it has neither.
    static std::string Label(Action a, bool controller);
    // Short names for the interface: "Shift", "Ctrl", "Up", "Mouse L"; "LB", "D-pad up".
    static const char* KeyLabel(Key k);
    static const char* PadLabel(PadButton b);
};

}  // namespace qm
