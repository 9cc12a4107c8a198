#pragma once
// Scripted input for tests and the bot. One command a line, at a time in seconds
// from the script's first frame; '#' starts a comment:
//   0     axis Horizontal 1        hold an axis value until changed
//   0.5   press Jump               down this frame, up the next
//   1     hold Crouch / release Crouch
//   1     key W down / key W up
//   2     pointer 0 down 960 540   a finger (or -1 the mouse): down, move, up at pixels,
//                                  x from the left, y from the bottom
// Button and axis names are those of Input; anything else is rejected with its line.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace qm {

class InputScript {
public:
    // A script longer than this is refused unread: an hour of play at a command a frame
    // is under 4 MB, and each command costs some 60 bytes more once parsed.
    static constexpr std::size_t kMaxBytes = std::size_t(4) << 20;
    // The largest axis value or pointer coordinate a script may give, either way: a look
    // axis is turned into degrees a frame, and 3e38 of them is no rotation at all.
    static constexpr float kMaxValue = 1e6f;

    // False (and `error` naming the line, after `source` when given) when the text
    // does not parse or is longer than kMaxBytes.
    bool Parse(std::string_view text, std::string* error, std::string_view source = {});
    // Applies what is due by the start of this frame, then moves the clock on by dt.
    void Frame(float dt);
    bool Finished() const { return next_ >= commands_.size() && pendingRelease_.empty(); }
    double Clock() const { return clock_; }

private:
    enum class Kind { Axis, Press, Hold, Release, Key, Pointer, Focus };
    struct Command {
        double time = 0;
        Kind kind = Kind::Axis;
        std::string name;
        float value = 0;
        bool on = false;
        int id = 0;
        Vector2 position;
        std::string phase;
    };
    std::vector<Command> commands_;
    std::vector<std::string> pendingRelease_;
    size_t next_ = 0;
    double clock_ = 0;
};

}  // namespace qm
