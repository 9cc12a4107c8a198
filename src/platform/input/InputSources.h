#pragma once
// The raw state every input source left for the next frame, before Input turns it into
// buttons, edges and pointers: what a recording keeps of a frame and a replay puts back.
#include <array>
#include <functional>
#include <map>
#include <string>

#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"

namespace qm {

struct InputSources {
    struct RawPointer {
        Vector2 position;
        bool pressed = false;
        bool operator==(const RawPointer&) const = default;
    };
    using Axes = std::map<std::string, float, std::less<>>;
    using Buttons = std::map<std::string, bool, std::less<>>;

    std::array<bool, static_cast<size_t>(Key::Count)> keys{};
    std::array<bool, static_cast<size_t>(PadButton::Count)> pads{};
    std::map<int, RawPointer> pointers;  // -1 the mouse, 0.. fingers
    Vector2 mouse;
    bool captured = false;  // mouse look
    Axes scriptedAxes, controllerAxes;
    Buttons scriptedButtons, controllerButtons;
};

}  // namespace qm
