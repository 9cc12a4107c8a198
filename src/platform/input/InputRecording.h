#pragma once
// A recorded run's input, frame by frame, as the input system saw it: the frame time, what
// every source held (keys, controller, pointers, scripted and controller axes and buttons),
// the frame's mouse look and whether the game was in front. A replay puts each frame back
// where the input system would have read the devices, so the run plays again the same.
//
// The file is text: a header, then a `frame DT` line per frame followed by what changed
// since the frame before (`key W 1`, `pointer 0 960 540 1`, `look 2.5 -1`, ...). Floats are
// written in their shortest exact form, so they read back bit for bit.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputSources.h"

namespace qm {

// What a replay needs besides the input to start the same run.
struct RecordingHeader {
    std::string build;  // the version that recorded it
    std::string scene;
    uint64_t seed = 1;
    int width = 1280;
    int height = 720;
};

// What one frame's input was.
struct RecordedFrame {
    float dt = 0;
    InputSources sources;
    Vector2 look;  // mouse look, added to Horizontal_M / Vertical_M for this frame only
    bool focused = true;
};

class InputRecorder {
public:
    ~InputRecorder();
    // False with `error` when the file cannot be written.
    bool Open(const std::string& path, const RecordingHeader& header, std::string* error);
    // Writes the frame as changes from the one before; each frame is flushed, so a crash
    // keeps what was played.
    void Capture(const RecordedFrame& frame);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    int64_t Frames() const { return frames_; }

private:
    std::FILE* file_ = nullptr;
    RecordedFrame last_;
    int64_t frames_ = 0;
};

class InputPlayback {
public:
    // A recording longer than this is refused unread (some four hours of busy play).
    static constexpr std::size_t kMaxBytes = std::size_t(256) << 20;

    // Reads the whole recording; false with `error` naming the line when it does not parse.
    bool Load(const std::string& path, std::string* error);
    bool Parse(const std::string& text, std::string* error, const std::string& source = "recording");
    const RecordingHeader& Header() const { return header_; }
    size_t FrameCount() const { return frames_.size(); }
    float FrameTime(size_t i) const { return frames_.at(i).dt; }
    // Moves `state` on to frame i (frames are applied in order, from a default state).
    void Apply(size_t i, RecordedFrame& state) const;

    // One change a line of the file names.
    struct Change {
        enum class Kind { Key, Pad, Pointer, PointerGone, Mouse, Captured, Axis, Button, Look, Focus };
        Kind kind = Kind::Key;
        bool controller = false;  // Axis, Button: the controller's rather than the script's
        int index = 0;            // the key, pad button or pointer id
        std::string name;         // Axis, Button
        float x = 0, y = 0;       // Pointer, Mouse, Look; Axis in x
        bool on = false;
    };

private:
    struct FrameChanges {
        float dt = 0;
        std::vector<Change> changes;
    };
    RecordingHeader header_;
    std::vector<FrameChanges> frames_;
};

}  // namespace qm
