#pragma once
// Where a frame's time goes: the frame's own length and the time of named parts of it (the
// renderer's passes) with a few counts (draw calls), for the frame-time overlay, the
// `--fps-log` file and the `--profile` report. A part is timed by a `FrameProfile::Scope`
// around it; the run's loop closes each frame with `EndFrame`.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class FrameProfile {
public:
    // Time or count of one named part; names are string literals that live for the run.
    struct Part {
        const char* name;
        double ms = 0;
        int64_t count = 0;
        bool counted = false;  // a count (draw calls), not a time
    };
    // A whole run's figures for one part: how often it ran, its total and its longest.
    struct Total {
        const char* name;
        int64_t frames = 0;
        double ms = 0, longestMs = 0;
        int64_t count = 0;
        bool counted = false;
    };

    // Adds the time from its making to its end to `part` of this frame.
    class Scope {
    public:
        explicit Scope(const char* part) : part_(part), start_(std::chrono::steady_clock::now()) {}
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const char* part_;
        std::chrono::steady_clock::time_point start_;
    };

    static void AddTime(const char* part, double ms);
    static void AddCount(const char* part, int64_t n);
    // Closes a frame of `frameMs`: its parts move to LastFrame and into the run's totals.
    static void EndFrame(double frameMs);

    static int64_t FrameCount();
    static double LastFrameMs();
    static const std::vector<Part>& LastFrame();
    // The frame times of the run so far, in order, for the report's percentiles.
    static const std::vector<float>& FrameTimes();
    static std::vector<Total> Totals();
    // The `--profile` report: frames, median, 99th percentile and longest; each part's share.
    static std::string Report();
    // Forgets the run so far (tests, the start of a measured stretch).
    static void Reset();
};

}  // namespace qm
