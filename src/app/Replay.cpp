/*
 * Records a run's input, sets up a replay from such a recording, and compares the event trace of
 * the replay with the recorded one. Both ends of recording go through one recorder kept for the
 * whole process, which the input system holds by pointer between start and stop. A replay needs
 * its options rewritten before the run, because the scene, seed, screen size and frame limit are
 * read from them. The comparison comes last, once the replayed events have been captured, and its
 * result becomes the exit code.
 */
#include "app/Replay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/graphics/Screen.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputSystem.h"

namespace qm {
namespace {

InputRecorder g_recorder;

// The line without the start line's `windowed` field, which a replay cannot share.
std::string Comparable(const std::string& line) {
    // Lines of other events are compared whole; the text is searched for only in the start line.
    if (line.find("\"event\":\"run_started\"") == std::string::npos) return line;
    std::string out = line;
    for (const char* f : {",\"windowed\":true", ",\"windowed\":false"})
        if (auto at = out.find(f); at != std::string::npos) out.erase(at, std::strlen(f));
    return out;
}

// The search text is 8 characters long, so the number is read from just behind its colon:
// `"frame":120` gives 120. A line without the field gives -1.
long long FrameOf(const std::string& line) {
    auto at = line.find("\"frame\":");
    return at == std::string::npos ? -1 : std::atoll(line.c_str() + at + 8);
}

bool ReadLines(const std::string& path, std::vector<std::string>& out) {
    std::ifstream in(path);
    if (!in) return false;
    // Blank lines are dropped, so the event index reported later counts only lines with content
    // and can be lower than the line's place in the file.
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) out.push_back(l);
    return true;
}

}  // namespace

bool PrepareReplay(AppOptions& opt, InputPlayback& playback, std::string* error) {
    if (!opt.inputScript.empty()) {
        *error = "--replay plays the recording's input; drop --input-script";
        return false;
    }
    if (!opt.record.empty()) {
        *error = "--replay and --record together: record the original run instead";
        return false;
    }
    if (!opt.screenshot.empty()) {
        *error = "--replay runs headless; drop --screenshot";
        return false;
    }
    if (!opt.scene.empty()) {
        *error = "--replay starts the recording's scene; drop --scene";
        return false;
    }
    // The recording is loaded before any option is overwritten, so up to here a refusal leaves opt
    // as the caller passed it.
    if (!playback.Load(opt.replay, error)) return false;
    const RecordingHeader& h = playback.Header();
    if (h.build != QM_VERSION)
        std::fprintf(stderr, "quillmoor: warning: %s was recorded by quillmoor %s, this is %s\n",
                     opt.replay.c_str(), h.build.c_str(), QM_VERSION);
    opt.headless = true;
    opt.scene = h.scene;
    opt.seed = h.seed;
    opt.width = h.width;
    opt.height = h.height;
    // The count is capped while it is still a size_t; narrowing first could turn a huge count into
    // a negative int.
    const int frames = static_cast<int>(std::min<size_t>(playback.FrameCount(), 1'000'000'000));
    // --frames can shorten a replay but not stretch it past its input: with 500 recorded frames,
    // --frames 200 runs 200 and --frames 900 runs 500.
    opt.frames = opt.framesGiven ? std::min(opt.frames, frames) : frames;
    // Only the address is kept, so the caller's playback object has to outlive the run that uses
    // opt.
    opt.playback = &playback;
    return true;
}

bool StartRecording(const AppOptions& opt, std::string* error) {
    RecordingHeader h;
    h.build = QM_VERSION;
    h.scene = opt.scene;
    h.seed = opt.seed;
    h.width = Screen::Width();
    h.height = Screen::Height();
    if (!g_recorder.Open(opt.record, h, error)) return false;
    InputSystem::Get()->Record(&g_recorder);
    return true;
}

void StopRecording() {
    if (!g_recorder.IsOpen()) return;
    // The input system lets go of the recorder before it is closed, so no frame is handed to a
    // closed file. It may already be gone when this is called, hence the null check.
    if (auto* input = InputSystem::GetOrNull()) input->Record(nullptr);
    Log::Info("recorded " + std::to_string(g_recorder.Frames()) + " frames");
    g_recorder.Close();
}

TraceDivergence FirstDivergence(const std::vector<std::string>& recorded,
                                const std::vector<std::string>& replayed) {
    TraceDivergence d;
    // Running to the longer length makes a missing tail count as a difference: 10 recorded lines
    // against the same first 8 part at event 8.
    const size_t n = std::max(recorded.size(), replayed.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string* a = i < recorded.size() ? &recorded[i] : nullptr;
        const std::string* b = i < replayed.size() ? &replayed[i] : nullptr;
        if (a && b && Comparable(*a) == Comparable(*b)) continue;
        d.same = false;
        d.event = i;
        d.recorded = a ? *a : "";
        d.replayed = b ? *b : "";
        if (a && b)
            d.frame = std::min(FrameOf(*a), FrameOf(*b));
        else
            d.frame = FrameOf(a ? *a : *b);
        return d;
    }
    return d;
}

int CheckReplayTrace(const AppOptions& opt) {
    std::vector<std::string> recorded;
    if (!ReadLines(opt.replayCheck, recorded)) {
        std::fprintf(stderr, "quillmoor: --replay-check %s: cannot be read\n", opt.replayCheck.c_str());
        return 2;
    }
    const std::vector<std::string> replayed = EventTrace::Captured();
    // The captured trace is written out before the comparison, so the file is there to look at
    // when the two part.
    if (!opt.events.empty()) {
        std::FILE* f = opt.events == "-" ? stdout : std::fopen(opt.events.c_str(), "w");
        if (f) {
            for (const std::string& l : replayed) std::fprintf(f, "%s\n", l.c_str());
            if (f != stdout) std::fclose(f);
        }
    }
    const TraceDivergence d = FirstDivergence(recorded, replayed);
    if (d.same) {
        std::fprintf(stderr, "replay: the same trace, %zu events\n", replayed.size());
        return 0;
    }
    std::fprintf(stderr,
                 "replay: the traces part at frame %lld (event %zu)\n  recorded: %s\n  replayed: %s\n",
                 d.frame, d.event, d.recorded.empty() ? "(its trace ends)" : d.recorded.c_str(),
                 d.replayed.empty() ? "(its trace ends)" : d.replayed.c_str());
    return 1;
}

}  // namespace qm
