#pragma once
// --record, --replay and --replay-check: a run's input written frame by frame, played again
// headless with the same frame times, seed and screen, and its trace held against the
// recorded run's.
#include <string>
#include <vector>

#include "app/AppRunner.h"

namespace qm {

class InputPlayback;

// Reads opt.replay into `playback` and takes the run's scene, seed, screen and frame count
// from it (a replay is headless). False with `error` when the recording cannot be read or
// an option contradicts it.
bool PrepareReplay(AppOptions& opt, InputPlayback& playback, std::string* error);
// Starts writing opt.record, once the screen has its size; false with `error`.
bool StartRecording(const AppOptions& opt, std::string* error);
void StopRecording();

// Where two traces part: the first event that differs, counted from 0, and the frame it
// happened on (the earlier of the two lines' frames; the last frame of the shorter trace
// when one ends first). `same` when every event matches. The start line's `windowed`
// does not count: a windowed run replays headless.
struct TraceDivergence {
    bool same = true;
    size_t event = 0;
    long long frame = 0;
    std::string recorded, replayed;  // the lines that differ; empty past a trace's end
};
TraceDivergence FirstDivergence(const std::vector<std::string>& recorded,
                                const std::vector<std::string>& replayed);

// After a --replay-check run: compares the captured trace with the file opt.replayCheck,
// says where they part, writes opt.events when given; 0 when the same, 1 when they part.
int CheckReplayTrace(const AppOptions& opt);

}  // namespace qm
