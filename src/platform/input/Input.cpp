#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <map>

#include "platform/input/InputSources.h"
#include "platform/input/KeyBindings.h"

namespace qm {
namespace {

// The Input buttons, in the order error messages list them.
const Action kButtons[] = {Action::Jump,       Action::Take,       Action::Throw,         Action::Interact,
                           Action::Fire,       Action::Crouch,     Action::Tasks,         Action::Pause,
                           Action::FullScreen, Action::Screenshot, Action::HideInterface, Action::Slot1,
                           Action::Slot2,      Action::Slot3,      Action::Slot4,         Action::Slot5,
                           Action::Slot6,      Action::Slot7,      Action::Slot8,         Action::Slot9,
                           Action::Slot10};

const char* const kAxes[] = {"Horizontal", "Vertical", "Horizontal_M", "Vertical_M"};

const char* const kKeyNames[] = {
    "None",        "A",         "B",          "C",         "D",          "E",          "F",
    "G",           "H",         "I",          "J",         "K",          "L",          "M",
    "N",           "O",         "P",          "Q",         "R",          "S",          "T",
    "U",           "V",         "W",          "X",         "Y",          "Z",          "0",
    "1",           "2",         "3",          "4",         "5",          "6",          "7",
    "8",           "9",         "Space",      "Escape",    "Return",     "Tab",        "LeftShift",
    "LeftControl", "UpArrow",   "DownArrow",  "LeftArrow", "RightArrow", "F1",         "F11",
    "F12",         "MouseLeft", "MouseRight", "F2",        "F3",         "F4",         "F5",
    "F6",          "F7",        "F8",         "F9",        "F10",        "RightShift", "RightControl",
    "LeftAlt",     "RightAlt",  "Backspace",  "Delete",    "MouseMiddle"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));

constexpr size_t kKeys = static_cast<size_t>(Key::Count);
constexpr size_t kPads = static_cast<size_t>(PadButton::Count);

struct State {
    std::array<bool, kKeys> raw{}, now{}, prev{};
    std::array<bool, kPads> padRaw{}, padNow{}, padPrev{};
    bool controllerInUse = false;
    bool waitingForBinding = false;
    std::map<std::string, float, std::less<>> virtualAxes, deltaAxes, frameDeltas, scriptedAxes,
        controllerAxes;
    std::map<std::string, bool, std::less<>> virtualButtons, scriptedButtons, controllerButtons;
    std::map<std::string, bool, std::less<>> buttonsNow, buttonsPrev;
    struct RawPointer {
        Vector2 position;
        bool pressed = false;
    };
    std::map<int, RawPointer> rawPointers;
    std::map<int, Pointer> last;  // last frame's view of each pointer
    std::vector<Pointer> pointers;
    Vector2 mouse;
    bool captured = false;
    bool quit = false;
};
State& S() {
    static State s;
    return s;
}

float Lookup(const std::map<std::string, float, std::less<>>& m, std::string_view n) {
    auto it = m.find(n);
    return it == m.end() ? 0.0f : it->second;
}
bool Lookup(const std::map<std::string, bool, std::less<>>& m, std::string_view n) {
    auto it = m.find(n);
    return it != m.end() && it->second;
}
bool Pressed(Key k) {
    return S().now[static_cast<size_t>(k)];
}
bool PadPressed(PadButton b) {
    return b != PadButton::None && S().padNow[static_cast<size_t>(b)];
}

// Whether a key bound to the action is down. The left mouse button counts only while it is
// not a pointer on the HUD (mouse look).
bool ActionKeyDown(Action a) {
    if (S().waitingForBinding) return false;
    for (int slot = 0; slot < KeyBindings::kKeysPerAction; ++slot) {
        const Key k = KeyBindings::KeyOf(a, slot);
        if (k == Key::None || (k == Key::MouseLeft && !S().captured)) continue;
        if (Pressed(k)) return true;
    }
    return false;
}

float KeyDirection(Action plus, Action minus) {
    return (ActionKeyDown(plus) ? 1.0f : 0.0f) - (ActionKeyDown(minus) ? 1.0f : 0.0f);
}

// The movement keys as a stick: full when running, otherwise a walk of kKeyboardWalk in
// any direction (diagonals too, so walking never crosses the walk limit).
Vector2 KeyStick() {
    const Vector2 keys{KeyDirection(Action::MoveRight, Action::MoveLeft),
                       KeyDirection(Action::MoveForward, Action::MoveBack)};
    const bool running = ActionKeyDown(Action::Run) != Input::keyboardAlwaysRuns;
    const float length = keys.Magnitude();
    if (running || length == 0) return keys;
    return keys * (Input::kKeyboardWalk / length);
}

float KeyAxis(std::string_view name) {
    if (name == "Horizontal") return KeyStick().x;
    if (name == "Vertical") return KeyStick().y;
    return 0;
}

bool ButtonFromSources(Action a) {
    State& s = S();
    const std::string_view name = KeyBindings::Name(a);
    if (Lookup(s.virtualButtons, name) || Lookup(s.scriptedButtons, name) ||
        Lookup(s.controllerButtons, name))
        return true;
    return ActionKeyDown(a) || (!s.waitingForBinding && PadPressed(KeyBindings::PadOf(a)));
}

}  // namespace

float Input::mouseLookScale = 0.1f;
bool Input::keyboardAlwaysRuns = false;
bool Input::invertLook = false;

float Input::GetAxis(std::string_view name) {
    State& s = S();
    float v = KeyAxis(name) + Lookup(s.virtualAxes, name) + Lookup(s.frameDeltas, name) +
              Lookup(s.scriptedAxes, name) + Lookup(s.controllerAxes, name);
    if (name == "Horizontal" || name == "Vertical") v = Mathf::Clamp(v, -1.0f, 1.0f);
    return v;
}

bool Input::GetButton(std::string_view name) {
    return Lookup(S().buttonsNow, name);
}
bool Input::GetButtonDown(std::string_view name) {
    return Lookup(S().buttonsNow, name) && !Lookup(S().buttonsPrev, name);
}
bool Input::GetButtonUp(std::string_view name) {
    return !Lookup(S().buttonsNow, name) && Lookup(S().buttonsPrev, name);
}
bool Input::GetKey(Key k) {
    return S().now[static_cast<size_t>(k)];
}
bool Input::GetKeyDown(Key k) {
    return S().now[static_cast<size_t>(k)] && !S().prev[static_cast<size_t>(k)];
}
bool Input::GetKeyUp(Key k) {
    return !S().now[static_cast<size_t>(k)] && S().prev[static_cast<size_t>(k)];
}

Key Input::KeyFromName(std::string_view name) {
    for (size_t i = 1; i < kKeys; ++i)
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    return Key::None;
}
const char* Input::KeyName(Key k) {
    return kKeyNames[static_cast<size_t>(k)];
}

bool Input::IsButtonName(std::string_view name) {
    return std::any_of(std::begin(kButtons), std::end(kButtons),
                       [&](Action a) { return name == KeyBindings::Name(a); });
}
bool Input::IsAxisName(std::string_view name) {
    return std::any_of(std::begin(kAxes), std::end(kAxes), [&](const char* a) { return name == a; });
}
std::string Input::ButtonNames() {
    std::string out;
    for (Action a : kButtons) out += (out.empty() ? "" : ", ") + std::string(KeyBindings::Name(a));
    return out;
}
std::string Input::AxisNames() {
    std::string out;
    for (const char* a : kAxes) out += (out.empty() ? "" : ", ") + std::string(a);
    return out;
}

const std::vector<Pointer>& Input::Pointers() {
    return S().pointers;
}
int Input::TouchCount() {
    int n = 0;
    for (const Pointer& p : S().pointers)
        if (p.id >= 0 && p.pressed) ++n;
    return n;
}
Vector2 Input::MousePosition() {
    return S().mouse;
}

void Input::SetVirtualAxis(std::string_view name, float value) {
    S().virtualAxes[std::string(name)] = value;
}
void Input::AddAxisDelta(std::string_view name, float delta) {
    S().frameDeltas[std::string(name)] += delta;
}
void Input::SetVirtualButton(std::string_view name, bool pressed) {
    S().virtualButtons[std::string(name)] = pressed;
    // A widget pressed during the frame counts in the same frame.
    if (pressed) S().buttonsNow[std::string(name)] = true;
}

void Input::SetKeyState(Key k, bool pressed) {
    S().raw[static_cast<size_t>(k)] = pressed;
}
void Input::SetPointerState(int id, Vector2 position, bool pressed) {
    S().rawPointers[id] = {position, pressed};
    if (id < 0) S().mouse = position;
}
void Input::SetScriptedAxis(std::string_view name, float value) {
    S().scriptedAxes[std::string(name)] = value;
}
void Input::SetScriptedButton(std::string_view name, bool pressed) {
    S().scriptedButtons[std::string(name)] = pressed;
}
void Input::SetControllerAxis(std::string_view name, float value) {
    S().controllerAxes[std::string(name)] = value;
}
void Input::SetControllerButton(std::string_view name, bool pressed) {
    S().controllerButtons[std::string(name)] = pressed;
}

void Input::SetPadButtonState(PadButton b, bool pressed) {
    if (b == PadButton::None) return;
    S().padRaw[static_cast<size_t>(b)] = pressed;
}
bool Input::GetPadButtonDown(PadButton b) {
    return PadPressed(b) && !S().padPrev[static_cast<size_t>(b)];
}
void Input::SetWaitingForBinding(bool waiting) {
    S().waitingForBinding = waiting;
}
bool Input::WaitingForBinding() {
    return S().waitingForBinding;
}
bool Input::ControllerInUse() {
    return S().controllerInUse;
}

bool Input::PointerCaptured() {
    return S().captured;
}
void Input::SetPointerCaptured(bool captured) {
    S().captured = captured;
}
bool Input::QuitRequested() {
    return S().quit;
}
void Input::RequestQuit() {
    S().quit = true;
}

InputSources Input::Sources() {
    const State& s = S();
    InputSources out;
    out.keys = s.raw;
    out.pads = s.padRaw;
    for (const auto& [id, p] : s.rawPointers) out.pointers[id] = {p.position, p.pressed};
    out.mouse = s.mouse;
    out.captured = s.captured;
    out.scriptedAxes = s.scriptedAxes;
    out.controllerAxes = s.controllerAxes;
    out.scriptedButtons = s.scriptedButtons;
    out.controllerButtons = s.controllerButtons;
    return out;
}

void Input::SetSources(const InputSources& in) {
    State& s = S();
    s.raw = in.keys;
    s.padRaw = in.pads;
    s.rawPointers.clear();
    for (const auto& [id, p] : in.pointers) s.rawPointers[id] = {p.position, p.pressed};
    s.mouse = in.mouse;
    s.captured = in.captured;
    s.scriptedAxes = in.scriptedAxes;
    s.controllerAxes = in.controllerAxes;
    s.scriptedButtons = in.scriptedButtons;
    s.controllerButtons = in.controllerButtons;
}

void Input::Reset() {
    S() = State{};
}

void Input::NewFrame() {
    State& s = S();
    s.prev = s.now;
    s.now = s.raw;
    s.padPrev = s.padNow;
    s.padNow = s.padRaw;
    // The prompts follow the device the player last touched.
    for (size_t i = 0; i < kKeys; ++i)
        if (s.now[i] && !s.prev[i]) s.controllerInUse = false;
    for (size_t i = 0; i < kPads; ++i)
        if (s.padNow[i] && !s.padPrev[i]) s.controllerInUse = true;
    s.frameDeltas.clear();
    s.buttonsPrev = s.buttonsNow;
    s.buttonsNow.clear();
    for (Action a : kButtons) s.buttonsNow[KeyBindings::Name(a)] = ButtonFromSources(a);
    for (auto* m : {&s.virtualButtons, &s.scriptedButtons, &s.controllerButtons})
        for (auto& [name, on] : *m)
            if (on) s.buttonsNow[name] = true;

    s.pointers.clear();
    for (auto it = s.rawPointers.begin(); it != s.rawPointers.end();) {
        Pointer p;
        p.id = it->first;
        p.position = it->second.position;
        p.pressed = it->second.pressed;
        auto last = s.last.find(p.id);
        const bool wasPressed = last != s.last.end() && last->second.pressed;
        p.delta = last != s.last.end() ? p.position - last->second.position : Vector2{};
        p.down = p.pressed && !wasPressed;
        p.up = !p.pressed && wasPressed;
        // The mouse is always listed (hover and exit); fingers only while down or just lifted.
        if (p.pressed || p.up || p.id < 0) s.pointers.push_back(p);
        s.last[p.id] = p;
        if (!p.pressed && p.id >= 0) {
            s.last.erase(p.id);
            it = s.rawPointers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace qm
