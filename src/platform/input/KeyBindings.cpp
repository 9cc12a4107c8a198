/*
 * Keeps the live table of keys and controller buttons for the player's actions, and answers
 * lookups, rebinding, text conversion and labels from it. kDefaults is the fixed source: it fills
 * the table at first use and again on ResetToDefaults, and gives names and default keys directly.
 * BindKey and BindPad ask HolderOf before they write, which keeps a key or button with one action.
 * KeysText and ParseKeys turn an action's keys into text and back; ParseKeys leaves the table
 * alone, so its result takes effect only once it is passed to BindKey.
 */
#include "platform/input/KeyBindings.h"

#include <algorithm>

#include "platform/core/Assert.h"

namespace qm {
namespace {

struct Defaults {
    Action action;
    const char* name;
    // A row that lists one key leaves the second element value-initialised, which the lookups read
    // as an empty slot.
    std::array<Key, KeyBindings::kKeysPerAction> keys;
    PadButton pad;
    bool button;
};
// The desktop's keys and the controller's buttons as the README's Controls table lists them.
const Defaults kDefaults[] = {
    {Action::MoveForward, "MoveForward", {Key::W, Key::UpArrow}, PadButton::None, false},
    {Action::MoveBack, "MoveBack", {Key::S, Key::DownArrow}, PadButton::None, false},
    {Action::MoveLeft, "MoveLeft", {Key::A, Key::LeftArrow}, PadButton::None, false},
    {Action::MoveRight, "MoveRight", {Key::D, Key::RightArrow}, PadButton::None, false},
    {Action::Run, "Run", {Key::LeftShift}, PadButton::None, false},
    {Action::Jump, "Jump", {Key::Space}, PadButton::A, true},
    {Action::Crouch, "Crouch", {Key::C, Key::LeftControl}, PadButton::B, true},
    {Action::Take, "Take", {Key::E}, PadButton::X, true},
    {Action::Throw, "Throw", {Key::Q}, PadButton::LeftShoulder, true},
    {Action::Interact, "Interact", {Key::F}, PadButton::Y, true},
    {Action::Fire, "Fire", {Key::X, Key::MouseLeft}, PadButton::RightShoulder, true},
    {Action::Tasks, "Tasks", {Key::T}, PadButton::Back, true},
    {Action::Pause, "Pause", {Key::Escape}, PadButton::Start, true},
    {Action::FullScreen, "FullScreen", {Key::F11}, PadButton::None, true},
    {Action::Screenshot, "Screenshot", {Key::F12}, PadButton::None, true},
    {Action::HideInterface, "HideInterface", {Key::F1}, PadButton::None, true},
    {Action::MouseLook, "MouseLook", {Key::M}, PadButton::None, false},
    {Action::Slot1, "Slot1", {Key::Alpha1}, PadButton::None, true},
    {Action::Slot2, "Slot2", {Key::Alpha2}, PadButton::None, true},
    {Action::Slot3, "Slot3", {Key::Alpha3}, PadButton::None, true},
    {Action::Slot4, "Slot4", {Key::Alpha4}, PadButton::None, true},
    {Action::Slot5, "Slot5", {Key::Alpha5}, PadButton::None, true},
    {Action::Slot6, "Slot6", {Key::Alpha6}, PadButton::None, true},
    {Action::Slot7, "Slot7", {Key::Alpha7}, PadButton::None, true},
    {Action::Slot8, "Slot8", {Key::Alpha8}, PadButton::None, true},
    {Action::Slot9, "Slot9", {Key::Alpha9}, PadButton::None, true},
    {Action::Slot10, "Slot10", {Key::Alpha0}, PadButton::None, true},
};
// Checks the number of rows, not their order. The rows must also follow the order of Action,
// because Name, IsButton and DefaultKey use the action's value as the row number.
static_assert(std::size(kDefaults) == KeyBindings::kActions);

const char* const kPadNames[] = {"None",          "A",      "B",         "X",          "Y",
                                 "Back",          "Start",  "LeftStick", "RightStick", "LeftShoulder",
                                 "RightShoulder", "DpadUp", "DpadDown",  "DpadLeft",   "DpadRight"};
// The names must stand in the order of PadButton: PadName indexes by the enum value, and
// PadFromName casts the index back to a button.
static_assert(std::size(kPadNames) == static_cast<size_t>(PadButton::Count));

// The bindings in force. The constructor places each row by its own action, so a new Table is the
// default set whatever order the rows are in.
struct Table {
    std::array<std::array<Key, KeyBindings::kKeysPerAction>, KeyBindings::kActions> keys;
    std::array<PadButton, KeyBindings::kActions> pads;
    Table() {
        for (const Defaults& d : kDefaults) {
            keys[static_cast<size_t>(d.action)] = d.keys;
            pads[static_cast<size_t>(d.action)] = d.pad;
        }
    }
};
// The one table that every lookup and bind shares, built from kDefaults on the first call.
Table& T() {
    static Table t;
    return t;
}

// Count is a valid enum value but would index one past the last row, so it is caught here, before
// any array is touched.
size_t Index(Action a) {
    QM_ASSERT(a != Action::Count, "Action::Count names no action");
    return static_cast<size_t>(a);
}

}  // namespace

const char* KeyBindings::Name(Action a) {
    return kDefaults[Index(a)].name;
}

std::optional<Action> KeyBindings::FromName(std::string_view name) {
    for (const Defaults& d : kDefaults)
        if (name == d.name) return d.action;
    return std::nullopt;
}

// Indexes the name table with no range check: b must be None or a real button, not Count.
const char* KeyBindings::PadName(PadButton b) {
    return kPadNames[static_cast<size_t>(b)];
}

std::optional<PadButton> KeyBindings::PadFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kPadNames); ++i)
        if (name == kPadNames[i]) return static_cast<PadButton>(i);
    return std::nullopt;
}

bool KeyBindings::IsButton(Action a) {
    return kDefaults[Index(a)].button;
}

Key KeyBindings::KeyOf(Action a, int slot) {
    if (slot < 0 || slot >= kKeysPerAction) return Key::None;
    return T().keys[Index(a)][static_cast<size_t>(slot)];
}

Key KeyBindings::DefaultKey(Action a, int slot) {
    if (slot < 0 || slot >= kKeysPerAction) return Key::None;
    return kDefaults[Index(a)].keys[static_cast<size_t>(slot)];
}

PadButton KeyBindings::PadOf(Action a) {
    return T().pads[Index(a)];
}

bool KeyBindings::HasKey(Action a, Key k) {
    const auto& keys = T().keys[Index(a)];
    // Empty slots hold Key::None, so without the first test None would match any action with a
    // free slot, and HolderOf would name a holder for it.
    return k != Key::None && std::find(keys.begin(), keys.end(), k) != keys.end();
}

std::optional<Action> KeyBindings::HolderOf(Key k) {
    for (size_t i = 0; i < kActions; ++i)
        if (HasKey(static_cast<Action>(i), k)) return static_cast<Action>(i);
    return std::nullopt;
}

std::optional<Action> KeyBindings::HolderOf(PadButton b) {
    // Many actions have no button and store None; without this, emptying a button in BindPad would
    // be refused in favour of the first of them.
    if (b == PadButton::None) return std::nullopt;
    for (size_t i = 0; i < kActions; ++i)
        if (T().pads[i] == b) return static_cast<Action>(i);
    return std::nullopt;
}

// Puts k in one slot of the action, or refuses and leaves the table as it was. A refusal tells its
// reason through holder and reserved; a slot out of range gives a Result with neither set.
KeyBindings::Result KeyBindings::BindKey(Action a, int slot, Key k) {
    if (slot < 0 || slot >= kKeysPerAction) return {};
    auto& keys = T().keys[Index(a)];
    // Escape pauses and nothing else, and the pause keeps it.
    if (k == Key::Escape && a != Action::Pause) return {false, Action::Pause, true};
    // A Pause slot that holds Escape cannot be overwritten or emptied. Escape may still move to
    // the other Pause slot: with it in slot 0, binding it to slot 1 clears slot 0 below and then
    // guards slot 1.
    if (a == Action::Pause && keys[static_cast<size_t>(slot)] == Key::Escape)
        return {false, Action::Pause, true};
    if (k != Key::None) {
        // With the defaults, binding E to Jump finds Take as the holder and is refused. Binding E
        // to slot 1 of Take passes, and the loop below empties slot 0, so the key is never in
        // both.
        const auto holder = HolderOf(k);
        if (holder && *holder != a) return {false, holder, false};
        // The action's other slot holding it already: the key moves here.
        for (Key& other : keys)
            if (other == k) other = Key::None;
    }
    keys[static_cast<size_t>(slot)] = k;
    return {true, std::nullopt, false};
}

// None has no holder, so emptying succeeds whoever asks. No button is reserved as Escape is among
// the keys: Start can be taken off Pause.
KeyBindings::Result KeyBindings::BindPad(Action a, PadButton b) {
    const auto holder = HolderOf(b);
    if (holder && *holder != a) return {false, holder, false};
    T().pads[Index(a)] = b;
    return {true, std::nullopt, false};
}

void KeyBindings::ResetToDefaults() {
    // Replaces the whole table in one assignment, so no conflict check is needed between the old
    // bindings and the defaults.
    T() = Table{};
}

// Empty slots are skipped, so the slot number is not kept: a key held only in slot 1 is written
// alone, and ParseKeys reads it back into slot 0.
std::string KeyBindings::KeysText(Action a) {
    std::string out;
    for (Key k : T().keys[Index(a)])
        if (k != Key::None) out += (out.empty() ? "" : ", ") + std::string(Input::KeyName(k));
    return out;
}

// Cuts the text at commas, trims spaces and fills the slots in the order found: "W, UpArrow" gives
// W, then " UpArrow" trimmed to UpArrow. Messages are added to `why`, parted by "; ", so one
// string can gather them over several calls. A null `why` drops them. Whether another action holds
// a key is not looked at here.
std::array<Key, KeyBindings::kKeysPerAction> KeyBindings::ParseKeys(std::string_view text, std::string* why) {
    std::array<Key, kKeysPerAction> keys{};
    size_t n = 0;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        std::string_view name = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        // Takes no slot and gives no message, so "None, E" puts E in slot 0.
        if (name.empty() || name == "None") continue;
        const Key k = Input::KeyFromName(name);
        if (k == Key::None) {
            if (why)
                *why +=
                    (why->empty() ? "" : "; ") + std::string("no key is called '") + std::string(name) + "'";
        } else if (n == keys.size()) {
            if (why)
                *why += (why->empty() ? "" : "; ") + std::string("only two keys an action; '") +
                        std::string(name) + "' is left out";
        } else {
            keys[n++] = k;
        }
    }
    return keys;
}

std::string KeyBindings::Label(Action a, bool controller) {
    // An action without a button falls through to its keys even for a controller: with the
    // defaults Jump gives "A", but Run gives "Shift".
    if (controller && PadOf(a) != PadButton::None) return PadLabel(PadOf(a));
    for (Key k : T().keys[Index(a)])
        if (k != Key::None) return KeyLabel(k);
    return "";
}

const char* KeyBindings::KeyLabel(Key k) {
    switch (k) {
        case Key::None:
            return "";
        case Key::Escape:
            return "Esc";
        case Key::LeftShift:
            return "Shift";
        case Key::RightShift:
            return "R Shift";
        case Key::LeftControl:
            return "Ctrl";
        case Key::RightControl:
            return "R Ctrl";
        case Key::LeftAlt:
            return "Alt";
        case Key::RightAlt:
            return "AltGr";
        case Key::UpArrow:
            return "Up";
        case Key::DownArrow:
            return "Down";
        case Key::LeftArrow:
            return "Left";
        case Key::RightArrow:
            return "Right";
        case Key::Backspace:
            return "Bksp";
        case Key::Delete:
            return "Del";
        case Key::MouseLeft:
            return "Mouse L";
        case Key::MouseRight:
            return "Mouse R";
        case Key::MouseMiddle:
            return "Mouse M";
        default:
            return Input::KeyName(k);
    }
}

const char* KeyBindings::PadLabel(PadButton b) {
    switch (b) {
        case PadButton::None:
            return "";
        case PadButton::LeftShoulder:
            return "LB";
        case PadButton::RightShoulder:
            return "RB";
        case PadButton::LeftStick:
            return "LS";
        case PadButton::RightStick:
            return "RS";
        case PadButton::DpadUp:
            return "D-Up";
        case PadButton::DpadDown:
            return "D-Down";
        case PadButton::DpadLeft:
            return "D-Left";
        case PadButton::DpadRight:
            return "D-Right";
        default:
            return PadName(b);
    }
}

}  // namespace qm
