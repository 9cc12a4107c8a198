#include "platform/core/FrameProfile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qm {
namespace {

struct State {
    std::vector<FrameProfile::Part> current, last;
    std::vector<FrameProfile::Total> totals;
    std::vector<float> frameTimes;
    double lastFrameMs = 0;
};

State& S() {
    static State s;
    return s;
}

FrameProfile::Part& PartOf(std::vector<FrameProfile::Part>& parts, const char* name) {
    for (auto& p : parts)
        if (p.name == name || std::strcmp(p.name, name) == 0) return p;
    return parts.emplace_back(FrameProfile::Part{name});
}

FrameProfile::Total& TotalOf(const char* name) {
    for (auto& t : S().totals)
        if (t.name == name || std::strcmp(t.name, name) == 0) return t;
    return S().totals.emplace_back(FrameProfile::Total{name});
}

double Percentile(std::vector<float> v, double q) {
    if (v.empty()) return 0;
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
    return v[i];
}

}  // namespace

FrameProfile::Scope::~Scope() {
    AddTime(part_,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count());
}

void FrameProfile::AddTime(const char* part, double ms) {
    PartOf(S().current, part).ms += ms;
}

void FrameProfile::AddCount(const char* part, int64_t n) {
    FrameProfile::Part& p = PartOf(S().current, part);
    p.count += n;
    p.counted = true;
}

void FrameProfile::EndFrame(double frameMs) {
    State& s = S();
    for (const Part& p : s.current) {
        Total& t = TotalOf(p.name);
        ++t.frames;
        t.ms += p.ms;
        t.longestMs = std::max(t.longestMs, p.ms);
        t.count += p.count;
        t.counted = t.counted || p.counted;
    }
    s.last.swap(s.current);
    s.current.clear();
    s.lastFrameMs = frameMs;
    s.frameTimes.push_back(static_cast<float>(frameMs));
}

int64_t FrameProfile::FrameCount() {
    return static_cast<int64_t>(S().frameTimes.size());
}
double FrameProfile::LastFrameMs() {
    return S().lastFrameMs;
}
const std::vector<FrameProfile::Part>& FrameProfile::LastFrame() {
    return S().last;
}
const std::vector<float>& FrameProfile::FrameTimes() {
    return S().frameTimes;
}
std::vector<FrameProfile::Total> FrameProfile::Totals() {
    return S().totals;
}

std::string FrameProfile::Report() {
    const State& s = S();
    const auto& ft = s.frameTimes;
    char line[256];
    std::string out;
    const double longest = ft.empty() ? 0 : *std::max_element(ft.begin(), ft.end());
    std::snprintf(line, sizeof line, "frames %zu: median %.2f ms, 99th percentile %.2f ms, longest %.2f ms\n",
                  ft.size(), Percentile(ft, 0.5), Percentile(ft, 0.99), longest);
    out += line;
    for (const Total& t : s.totals) {
        const double n = static_cast<double>(std::max<int64_t>(1, t.frames));
        if (!t.counted)
            std::snprintf(line, sizeof line, "  %-22s %8.3f ms a frame (longest %.2f ms, %lld frames)",
                          t.name, t.ms / n, t.longestMs, static_cast<long long>(t.frames));
        else
            std::snprintf(line, sizeof line, "  %-22s", t.name);
        out += line;
        if (t.counted) {
            std::snprintf(line, sizeof line, " %.1f a frame", static_cast<double>(t.count) / n);
            out += line;
        }
        out += "\n";
    }
    return out;
}

void FrameProfile::Reset() {
    S() = State{};
}

}  // namespace qm
