#include "platform/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/ApplicationFocus.h"
#include "platform/input/Input.h"

namespace qm {

bool InputScript::Parse(std::string_view text, std::string* error, std::string_view source) {
    std::vector<Command> out;
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        if (error)
            *error = (source.empty() ? "input script line " : std::string(source) + ":") +
                     std::to_string(lineNo) + ": " + why;
        return false;
    };
    if (text.size() > kMaxBytes) {
        if (error)
            *error = (source.empty() ? std::string("input script") : std::string(source)) +
                     ": the script is " + std::to_string(text.size()) + " bytes, more than the " +
                     std::to_string(kMaxBytes) + " a script may have";
        return false;
    }
    std::istringstream in{std::string(text)};
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream ls(line);
        Command c;
        std::string verb;
        if (!(ls >> c.time)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            return fail("expected a time");
        }
        if (c.time < 0) return fail("the time must be 0 or later");
        if (!(ls >> verb)) return fail("expected a command");
        if (verb == "axis") {
            c.kind = Kind::Axis;
            if (!(ls >> c.name >> c.value)) return fail("axis needs a name and a value");
            if (!Input::IsAxisName(c.name))
                return fail("unknown axis '" + c.name + "' (axes: " + Input::AxisNames() + ")");
            if (!(std::fabs(c.value) <= kMaxValue))
                return fail("axis value out of range (at most 1e6 either way)");
        } else if (verb == "press" || verb == "hold" || verb == "release") {
            c.kind = verb == "press" ? Kind::Press : verb == "hold" ? Kind::Hold : Kind::Release;
            if (!(ls >> c.name)) return fail(verb + " needs a button name");
            if (!Input::IsButtonName(c.name))
                return fail("unknown button '" + c.name + "' (buttons: " + Input::ButtonNames() + ")");
        } else if (verb == "key") {
            c.kind = Kind::Key;
            std::string state;
            if (!(ls >> c.name >> state) || (state != "down" && state != "up"))
                return fail("key needs a name and down or up");
            if (Input::KeyFromName(c.name) == Key::None) return fail("unknown key " + c.name);
            c.on = state == "down";
        } else if (verb == "pointer") {
            c.kind = Kind::Pointer;
            if (!(ls >> c.id >> c.phase >> c.position.x >> c.position.y) ||
                (c.phase != "down" && c.phase != "move" && c.phase != "up"))
                return fail("pointer needs an id, down/move/up and x y");
            if (c.id < -1) return fail("pointer id must be -1 (the mouse) or a finger 0 and up");
            if (!(std::fabs(c.position.x) <= kMaxValue && std::fabs(c.position.y) <= kMaxValue))
                return fail("pointer position out of range (at most 1e6 pixels either way)");
        } else if (verb == "focus") {
            c.kind = Kind::Focus;
            std::string state;
            if (!(ls >> state) || (state != "lost" && state != "gained"))
                return fail("focus needs lost or gained");
            c.on = state == "gained";
        } else {
            return fail("unknown command " + verb);
        }
        if (std::string extra; ls >> extra)
            return fail("unexpected '" + extra + "' after the " + verb + " command");
        out.push_back(std::move(c));
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Command& a, const Command& b) { return a.time < b.time; });
    commands_ = std::move(out);
    next_ = 0;
    clock_ = 0;
    pendingRelease_.clear();
    return true;
}

void InputScript::Frame(float dt) {
    for (const std::string& b : pendingRelease_) Input::SetScriptedButton(b, false);
    pendingRelease_.clear();
    while (next_ < commands_.size() && commands_[next_].time <= clock_ + 1e-6) {
        const Command& c = commands_[next_++];
        switch (c.kind) {
            case Kind::Axis:
                Input::SetScriptedAxis(c.name, c.value);
                break;
            case Kind::Press:
                Input::SetScriptedButton(c.name, true);
                pendingRelease_.push_back(c.name);
                break;
            case Kind::Hold:
                Input::SetScriptedButton(c.name, true);
                break;
            case Kind::Release:
                Input::SetScriptedButton(c.name, false);
                break;
            case Kind::Key:
                Input::SetKeyState(Input::KeyFromName(c.name), c.on);
                break;
            case Kind::Pointer:
                Input::SetPointerState(c.id, c.position, c.phase != "up");
                break;
            case Kind::Focus:
                ApplicationFocus::Set(c.on);
                break;
        }
    }
    clock_ += dt;
}

}  // namespace qm
