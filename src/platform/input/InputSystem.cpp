#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>

#include "platform/core/ApplicationFocus.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/io/Resources.h"

namespace qm {
namespace {

Key FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F2 && k <= SDLK_F10) return static_cast<Key>(static_cast<int>(Key::F2) + (k - SDLK_F2));
    switch (k) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F12:
            return Key::F12;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        default:
            return Key::None;
    }
}

// Window coordinates (top-left origin) to picture pixels (bottom-left origin).
Vector2 ToScreen(Uint32 windowId, int x, int y) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    int ww = Screen::Width(), wh = Screen::Height();
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    const float sx = static_cast<float>(Screen::Width()) / std::max(1, ww);
    const float sy = static_cast<float>(Screen::Height()) / std::max(1, wh);
    return {x * sx, Screen::Height() - y * sy};
}

float Dead(Sint16 raw) {
    float v = raw / 32767.0f;
    return std::fabs(v) < 0.2f ? 0.0f : Mathf::Clamp(v, -1.0f, 1.0f);
}

// Where each of the controller's buttons sits, by the game's names for them.
const SDL_GameControllerButton kPad[] = {
    SDL_CONTROLLER_BUTTON_INVALID,
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};
static_assert(std::size(kPad) == static_cast<size_t>(PadButton::Count));

}  // namespace

InputSystem::InputSystem() {
    Input::Reset();
}

InputSystem::~InputSystem() {
    if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
}

REGISTER_ENGINE_SYSTEM(Input, [](Engine& e, Devices) { InstallSystem<InputSystem>(e); });

InputSystem* InputSystem::Get() {
    return RequireSystem<InputSystem>("InputSystem");
}
InputSystem* InputSystem::GetOrNull() {
    return FindSystem<InputSystem>();
}

bool InputSystem::LoadScript(std::string_view text, std::string* error, std::string_view source) {
    auto s = std::make_unique<InputScript>();
    std::string err;
    if (!s->Parse(text, &err, source)) {
        Log::Error(err);
        if (error) *error = err;
        return false;
    }
    script_ = std::move(s);
    return true;
}

bool InputSystem::LoadScriptFile(const std::string& path, std::string* error) {
    // Refused by its size before a byte is read.
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > InputScript::kMaxBytes) {
        const std::string err = path + ": the input script is " + std::to_string(size) +
                                " bytes, more than the " + std::to_string(InputScript::kMaxBytes) +
                                " a script may have";
        Log::Error(err);
        if (error) *error = err;
        return false;
    }
    auto text = ReadFileText(path);
    if (!text) {
        const std::string err = "input script not found: " + path;
        Log::Error(err);
        if (error) *error = err;
        return false;
    }
    return LoadScript(*text, error, path);
}

namespace {
void AddLook(Vector2 look) {
    if (look.x != 0) Input::AddAxisDelta("Horizontal_M", look.x);
    if (look.y != 0) Input::AddAxisDelta("Vertical_M", look.y);
}
}  // namespace

void InputSystem::BeginFrame() {
    if (playback_) {
        ReplayFrame();
        return;
    }
    if (script_) script_->Frame(Time::unscaledDeltaTime);
    Vector2 mouseDelta;
    if (SDL_WasInit(SDL_INIT_VIDEO)) PollWindowEvents(mouseDelta);
    const Vector2 look{mouseDelta.x * Input::mouseLookScale,
                       (Input::invertLook ? 1 : -1) * mouseDelta.y * Input::mouseLookScale};
    if (recorder_)
        recorder_->Capture({Time::unscaledDeltaTime, Input::Sources(), look, ApplicationFocus::Focused()});
    Input::NewFrame();
    AddLook(look);
}

void InputSystem::ReplayFrame() {
    // Past its end the recording's last frame holds (a replay runs only its frames).
    if (replayed_ < playback_->FrameCount())
        playback_->Apply(replayed_++, replayState_);
    else
        replayState_.look = {};
    Input::SetSources(replayState_.sources);
    ApplicationFocus::Set(replayState_.focused);
    Input::NewFrame();
    AddLook(replayState_.look);
}

void InputSystem::PollWindowEvents(Vector2& mouseDelta) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Input::RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ApplicationFocus::Set(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ApplicationFocus::Set(true);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                const Key k = FromSdl(e.key.keysym.sym);
                const bool down = e.type == SDL_KEYDOWN;
                Input::SetKeyState(k, down);
                if (down && KeyBindings::HasKey(Action::MouseLook, k)) lookToggle_ = !lookToggle_;
                if (down && k == Key::Escape) lookToggle_ = false;
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                if (Input::PointerCaptured()) {
                    mouseDelta.x += static_cast<float>(e.motion.xrel);
                    mouseDelta.y += static_cast<float>(e.motion.yrel);
                } else {
                    Input::SetPointerState(-1, ToScreen(e.motion.windowID, e.motion.x, e.motion.y),
                                           (e.motion.state & SDL_BUTTON_LMASK) != 0);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (e.button.button == SDL_BUTTON_RIGHT) {
                    rightHeld_ = down;
                    Input::SetKeyState(Key::MouseRight, down);
                } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                    Input::SetKeyState(Key::MouseMiddle, down);
                } else if (e.button.button == SDL_BUTTON_LEFT) {
                    Input::SetKeyState(Key::MouseLeft, down);
                    if (!Input::PointerCaptured())
                        Input::SetPointerState(-1, ToScreen(e.button.windowID, e.button.x, e.button.y), down);
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Vector2 p{e.tfinger.x * Screen::Width(), (1.0f - e.tfinger.y) * Screen::Height()};
                Input::SetPointerState(static_cast<int>(e.tfinger.fingerId & 0xffff), p,
                                       e.type != SDL_FINGERUP);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                if (!controller_) {
                    controller_ = SDL_GameControllerOpen(e.cdevice.which);
                    if (controller_)
                        Log::Info(std::string("game controller connected: ") +
                                  SDL_GameControllerName(static_cast<SDL_GameController*>(controller_)));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (controller_ && e.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                                          static_cast<SDL_GameController*>(controller_)))) {
                    SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
                    controller_ = nullptr;
                    Log::Info("game controller disconnected");
                }
                break;
            default:
                break;
        }
    }

    // Mouse look while the right button is held, or after M until Esc.
    const bool capture = rightHeld_ || lookToggle_;
    if (capture != captureApplied_) {
        SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
        captureApplied_ = capture;
        if (capture) Input::SetPointerState(-1, Input::MousePosition(), false);
    }
    Input::SetPointerCaptured(capture);

    auto* pad = static_cast<SDL_GameController*>(controller_);
    if (pad) {
        Input::SetControllerAxis("Horizontal",
                                 Dead(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)));
        Input::SetControllerAxis("Vertical",
                                 -Dead(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)));
        Input::SetControllerAxis("Horizontal_M",
                                 Dead(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX)));
        Input::SetControllerAxis(
            "Vertical_M",
            (Input::invertLook ? 1 : -1) * Dead(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY)));
        for (size_t b = 1; b < std::size(kPad); ++b)
            Input::SetPadButtonState(static_cast<PadButton>(b), SDL_GameControllerGetButton(pad, kPad[b]));
    } else {
        for (const char* a : {"Horizontal", "Vertical", "Horizontal_M", "Vertical_M"})
            Input::SetControllerAxis(a, 0);
        for (size_t b = 1; b < std::size(kPad); ++b)
            Input::SetPadButtonState(static_cast<PadButton>(b), false);
    }
}

}  // namespace qm
