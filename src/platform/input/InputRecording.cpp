/*
 * Encodes input frames as lines of differences and decodes them again. On the writing side Open
 * puts down the header and resets the remembered frame, and Capture compares the new frame with
 * that one, so both ends must start from a default RecordedFrame. On the reading side Load fetches
 * the text, Parse checks it line by line into lists of changes, and Apply adds one list to a state
 * the caller keeps. The words Capture writes and the words Parse accepts have to change together,
 * and so does the order of their values.
 */
#include "platform/input/InputRecording.h"

#include <charconv>
#include <filesystem>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace qm {
namespace {

constexpr const char* kMagic = "quillmoor-recording 1";

// to_chars without a precision gives the shortest digits that from_chars reads back to the same
// float, whatever the locale: 0.1f becomes 0.1 and not 0.100000001. The buffer holds the longest
// such text, so the 0 is only a fallback.
std::string Num(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

// The whole string has to be the number: for 1.5x the scan stops at the x, p is short of the end
// and the result is false.
bool ReadFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A key by its name in the file; "None" is the slot unknown desktop keys land in.
bool KeyIndex(const std::string& name, int& out) {
    // KeyFromName answers Key::None for a name it does not know as well as for None itself, so the
    // name decides which of the two it was.
    const Key k = Input::KeyFromName(name);
    if (k == Key::None && name != "None") return false;
    out = static_cast<int>(k);
    return true;
}

template <typename Map>
void WriteMapChanges(std::string& out, const char* verb, const char* source, const Map& before,
                     const Map& now) {
    for (const auto& [name, v] : now) {
        auto it = before.find(name);
        if (it != before.end() && it->second == v) continue;
        out += std::string(verb) + " " + source + " " + name + " ";
        if constexpr (std::is_same_v<typename Map::mapped_type, bool>)
            out += v ? "1" : "0";
        else
            out += Num(v);
        out += '\n';
    }
    // Sources only ever set entries; one gone reads as released or zero.
    for (const auto& [name, v] : before)
        if (!now.contains(name)) out += std::string(verb) + " " + source + " " + name + " 0\n";
}

}  // namespace

InputRecorder::~InputRecorder() {
    Close();
}

bool InputRecorder::Open(const std::string& path, const RecordingHeader& header, std::string* error) {
    Close();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        if (error) *error = "--record " + path + ": cannot be written";
        return false;
    }
    std::fprintf(file_, "%s\nbuild %s\nscene %s\nseed %llu\nscreen %d %d\n", kMagic, header.build.c_str(),
                 header.scene.c_str(), static_cast<unsigned long long>(header.seed), header.width,
                 header.height);
    // The first Capture then writes everything that differs from a default frame. With the state
    // of an earlier recording left here, a key held across both would look unchanged and be
    // missing from the new one.
    last_ = RecordedFrame{};
    frames_ = 0;
    return true;
}

void InputRecorder::Capture(const RecordedFrame& f) {
    if (!file_) return;
    std::string out = "frame " + Num(f.dt) + "\n";
    const InputSources& a = last_.sources;
    const InputSources& b = f.sources;
    for (size_t i = 0; i < b.keys.size(); ++i)
        if (a.keys[i] != b.keys[i])
            out += std::string("key ") + Input::KeyName(static_cast<Key>(i)) + (b.keys[i] ? " 1\n" : " 0\n");
    // Slot 0 is left out because Parse refuses PadButton::None, so a line for it would make the
    // recording unreadable.
    for (size_t i = 1; i < b.pads.size(); ++i)
        if (a.pads[i] != b.pads[i])
            out += std::string("pad ") + KeyBindings::PadName(static_cast<PadButton>(i)) +
                   (b.pads[i] ? " 1\n" : " 0\n");
    // Being absent from the map differs from being released, so a pointer that went away gets its
    // own verb, which Apply turns into an erase.
    for (const auto& [id, p] : a.pointers)
        if (!b.pointers.contains(id)) out += "pointer_gone " + std::to_string(id) + "\n";
    for (const auto& [id, p] : b.pointers) {
        auto it = a.pointers.find(id);
        if (it != a.pointers.end() && it->second == p) continue;
        out += "pointer " + std::to_string(id) + " " + Num(p.position.x) + " " + Num(p.position.y) +
               (p.pressed ? " 1\n" : " 0\n");
    }
    if (a.mouse.x != b.mouse.x || a.mouse.y != b.mouse.y)
        out += "mouse " + Num(b.mouse.x) + " " + Num(b.mouse.y) + "\n";
    if (a.captured != b.captured) out += b.captured ? "captured 1\n" : "captured 0\n";
    WriteMapChanges(out, "axis", "script", a.scriptedAxes, b.scriptedAxes);
    WriteMapChanges(out, "axis", "pad", a.controllerAxes, b.controllerAxes);
    WriteMapChanges(out, "button", "script", a.scriptedButtons, b.scriptedButtons);
    WriteMapChanges(out, "button", "pad", a.controllerButtons, b.controllerButtons);
    // Look is movement within one frame and not a held state, so it is not compared with the last
    // frame: 2.5 in two frames running gives two look lines, and a frame without one means zero.
    if (f.look.x != 0 || f.look.y != 0) out += "look " + Num(f.look.x) + " " + Num(f.look.y) + "\n";
    if (last_.focused != f.focused) out += f.focused ? "focus 1\n" : "focus 0\n";
    std::fputs(out.c_str(), file_);
    std::fflush(file_);
    last_ = f;
    ++frames_;
}

// Clearing the handle lets Close be called again, as Open and the destructor do, and makes a later
// Capture do nothing. The frame count stays readable until the next Open.
void InputRecorder::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool InputPlayback::Load(const std::string& path, std::string* error) {
    std::error_code ec;
    // When the size cannot be had, ec is set and the limit is passed over, leaving ReadFileText to
    // succeed or fail. A size of exactly kMaxBytes is still accepted.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxBytes) {
        if (error)
            *error = path + ": the recording is " + std::to_string(size) + " bytes, more than the " +
                     std::to_string(kMaxBytes) + " a recording may have";
        return false;
    }
    auto text = ReadFileText(path);
    if (!text) {
        if (error) *error = "recording not found: " + path;
        return false;
    }
    return Parse(*text, error, path);
}

// Earlier contents are dropped before the first line is read, and fail empties frames_ again, so a
// failed parse leaves no frames to play. header_ may then still hold what was read up to the bad
// line.
bool InputPlayback::Parse(const std::string& text, std::string* error, const std::string& source) {
    header_ = RecordingHeader{};
    frames_.clear();
    std::istringstream in(text);
    std::string line;
    int n = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = source + ":" + std::to_string(n) + ": " + why;
        frames_.clear();
        return false;
    };
    bool screenSeen = false, sceneSeen = false;
    while (std::getline(in, line)) {
        ++n;
        if (n == 1) {
            if (line != kMagic)
                return fail("not a quillmoor recording (its first line is not '" + std::string(kMagic) +
                            "')");
            continue;
        }
        std::istringstream ls(line);
        std::string verb;
        if (!(ls >> verb)) continue;
        if (verb == "build" || verb == "scene") {
            std::string rest;
            std::getline(ls >> std::ws, rest);
            (verb == "build" ? header_.build : header_.scene) = rest;
            sceneSeen |= verb == "scene";
            continue;
        }
        if (verb == "seed") {
            if (!(ls >> header_.seed)) return fail("seed needs a whole number");
            continue;
        }
        if (verb == "screen") {
            if (!(ls >> header_.width >> header_.height) || header_.width <= 0 || header_.height <= 0)
                return fail("screen needs a width and a height in pixels");
            screenSeen = true;
            continue;
        }
        if (verb == "frame") {
            std::string dt;
            FrameChanges fc;
            // Written as a negated comparison so that nan, which from_chars accepts, is refused
            // along with negative times.
            if (!(ls >> dt) || !ReadFloat(dt, fc.dt) || !(fc.dt >= 0))
                return fail("frame needs its time in seconds");
            frames_.push_back(std::move(fc));
            continue;
        }
        if (frames_.empty()) return fail("'" + verb + "' before the first frame line");
        Change c;
        std::string a, b, x, y;
        using K = Change::Kind;
        if (verb == "key" || verb == "pad") {
            if (!(ls >> a >> b) || (b != "0" && b != "1")) return fail(verb + " needs a name and 0 or 1");
            c.kind = verb == "key" ? K::Key : K::Pad;
            c.on = b == "1";
            if (verb == "key" && !KeyIndex(a, c.index)) return fail("unknown key " + a);
            if (verb == "pad") {
                auto p = KeyBindings::PadFromName(a);
                if (!p || *p == PadButton::None) return fail("unknown controller button " + a);
                c.index = static_cast<int>(*p);
            }
        } else if (verb == "pointer") {
            // Coordinates are taken as words and go through ReadFloat, which keeps them exact. The
            // line pointer 0 960 540 1 gives index 0, x 960, y 540 and on; -1, the mouse, is the
            // lowest id.
            if (!(ls >> c.index >> x >> y >> b) || !ReadFloat(x, c.x) || !ReadFloat(y, c.y) ||
                (b != "0" && b != "1") || c.index < -1)
                return fail("pointer needs an id, x, y and 0 or 1");
            c.kind = K::Pointer;
            c.on = b == "1";
        } else if (verb == "pointer_gone") {
            if (!(ls >> c.index)) return fail("pointer_gone needs an id");
            c.kind = K::PointerGone;
        } else if (verb == "mouse" || verb == "look") {
            if (!(ls >> x >> y) || !ReadFloat(x, c.x) || !ReadFloat(y, c.y))
                return fail(verb + " needs x and y");
            c.kind = verb == "mouse" ? K::Mouse : K::Look;
        } else if (verb == "captured" || verb == "focus") {
            if (!(ls >> b) || (b != "0" && b != "1")) return fail(verb + " needs 0 or 1");
            c.kind = verb == "captured" ? K::Captured : K::Focus;
            c.on = b == "1";
        } else if (verb == "axis" || verb == "button") {
            if (!(ls >> a >> c.name >> x) || (a != "script" && a != "pad"))
                return fail(verb + " needs script or pad, a name and a value");
            c.controller = a == "pad";
            if (verb == "axis") {
                if (!Input::IsAxisName(c.name)) return fail("unknown axis " + c.name);
                if (!ReadFloat(x, c.x)) return fail("axis needs a value");
                c.kind = K::Axis;
            } else {
                if (!Input::IsButtonName(c.name)) return fail("unknown button " + c.name);
                if (x != "0" && x != "1") return fail("button needs 0 or 1");
                c.kind = K::Button;
                c.on = x == "1";
            }
        } else {
            return fail("unknown line '" + verb + "'");
        }
        if (std::string extra; ls >> extra) return fail("unexpected '" + extra + "' after " + verb);
        frames_.back().changes.push_back(std::move(c));
    }
    if (n == 0) return fail("empty file");
    // Build and seed may be absent and keep their defaults. The line number reported here is that
    // of the last line, as the whole text has been read.
    if (!sceneSeen || !screenSeen) return fail("the header needs its scene and screen lines");
    return true;
}

// Frame i holds only differences, so the state passed in must already be at frame i - 1; skipping
// a frame can leave a key held that was let go in it. An index past the end makes at() throw.
void InputPlayback::Apply(size_t i, RecordedFrame& state) const {
    const FrameChanges& fc = frames_.at(i);
    state.dt = fc.dt;
    state.look = {};
    InputSources& s = state.sources;
    using K = Change::Kind;
    for (const Change& c : fc.changes) {
        switch (c.kind) {
            case K::Key:
                s.keys[static_cast<size_t>(c.index)] = c.on;
                break;
            case K::Pad:
                s.pads[static_cast<size_t>(c.index)] = c.on;
                break;
            case K::Pointer:
                s.pointers[c.index] = {{c.x, c.y}, c.on};
                break;
            case K::PointerGone:
                s.pointers.erase(c.index);
                break;
            case K::Mouse:
                s.mouse = {c.x, c.y};
                break;
            case K::Captured:
                s.captured = c.on;
                break;
            // operator[] adds the name on first use. The line axis pad Horizontal 0.5 sets
            // controllerAxes and axis script Horizontal 0.5 sets scriptedAxes, so the two origins
            // stay apart as they were when captured.
            case K::Axis:
                (c.controller ? s.controllerAxes : s.scriptedAxes)[c.name] = c.x;
                break;
            case K::Button:
                (c.controller ? s.controllerButtons : s.scriptedButtons)[c.name] = c.on;
                break;
            case K::Look:
                state.look = {c.x, c.y};
                break;
            case K::Focus:
                state.focused = c.on;
                break;
        }
    }
}

}  // namespace qm
