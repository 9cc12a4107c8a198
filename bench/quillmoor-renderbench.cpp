// Draws the first level, SimpleGameLevel, as the player sees it at the start (textures,
// shadows, the HUD) at 1280 x 720 and prints the median frame time. Run under Xvfb for
// the software-renderer figure, on two cores for the budget:
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/quillmoor-renderbench
// Prints the median frame, the 90th and 99th percentiles, the longest and the processor time a
// frame costs all threads together (the driver's rasteriser's too). The picture keeps
// its full resolution throughout (no dynamic resolution), so figures of different builds compare.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/FrameProfile.h"
#include "platform/io/SceneManager.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

constexpr const char* kUsage =
    "usage: quillmoor-renderbench [--frames N] [--scene NAME] [--night] [--passes] [--screenshot PATH]\n"
    "  --frames N       frames timed (1 to 100000, default 600)\n"
    "  --scene NAME     the scene drawn (default SimpleGameLevel)\n"
    "  --night          the chapter-2 night: the moon, the starry sky, fog, the lamps lit\n"
    "  --passes         then as many frames again, each pass waited for: each pass's median\n"
    "  --screenshot P   a PNG of the picture after the timed frames\n";

struct Options {
    int frames = 600;
    bool night = false;
    bool passes = false;
    std::string screenshot, scene = "SimpleGameLevel";
};

int Refuse(const std::string& why) {
    std::fprintf(stderr, "quillmoor-renderbench: %s\n%s", why.c_str(), kUsage);
    return 2;
}

// False with `error` set for an option it does not know or a value out of range.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool takesValue = a == "--frames" || a == "--scene" || a == "--screenshot";
        if (takesValue && i + 1 >= argc) {
            error = std::string(a) + " needs a value";
            return false;
        }
        if (a == "--frames") {
            const std::string_view v = argv[++i];
            int n = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || end != v.data() + v.size() || n < 1 || n > 100000) {
                error = "--frames wants a whole number from 1 to 100000, not '" + std::string(v) + "'";
                return false;
            }
            o.frames = n;
        } else if (a == "--scene") {
            o.scene = argv[++i];
        } else if (a == "--screenshot") {
            o.screenshot = argv[++i];
        } else if (a == "--night") {
            o.night = true;
        } else if (a == "--passes") {
            o.passes = true;
        } else {
            error = "unknown option '" + std::string(a) + "'";
            return false;
        }
    }
    return true;
}

// The nearest-rank percentile of sorted times.
double Percentile(const std::vector<double>& sorted, double p) {
    const size_t rank = static_cast<size_t>(std::ceil(p / 100 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    std::string error;
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!ParseOptions(argc, argv, opt, error)) return Refuse(error);
    const int frames = opt.frames;
    const bool night = opt.night;
    const std::string& scene = opt.scene;
    const std::string& screenshot = opt.screenshot;
    // A fresh data folder and preference store, so a saved game of the machine's player
    // neither changes the picture nor is touched.
    std::error_code ec;
    const auto dir = std::filesystem::temp_directory_path(ec) /
                     ("quillmoor-renderbench-" + std::to_string(static_cast<long long>(::getpid())));
    std::filesystem::create_directories(dir, ec);
    qm::DataFolder::SetPath(dir.string());
    qm::PlayerPrefs::Open((dir / "prefs.sqlite").string());
    if (!qm::Window::Open(1280, 720, "Quillmoor render benchmark", false)) {
        std::fprintf(stderr, "no window: run under xvfb-run\n");
        return 1;
    }
    int instances = 0, drawCalls = 0;
    double cpuMs = 0;
    std::vector<double> ms;
    // Each pass's time per frame, by the frame profile's names, in the order they first ran.
    std::vector<std::pair<std::string, std::vector<double>>> passMs;
    {
        qm::Engine engine;
        qm::InstallEngineSystems(engine, qm::Devices::Null);
        qm::Renderer& renderer = *qm::Renderer::Get();
        std::string err;
        if (!qm::SceneManager::LoadSceneNow(engine, scene, &err)) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
        if (night) {  // as the change to night does it: a dim moon, the starry sky, the scene's fog
            if (qm::Light* sun = qm::Light::Main()) sun->color = {0.20f, 0.24f, 0.36f, 1};
            qm::RenderSettings::ambientLight = {0.10f, 0.11f, 0.17f, 1};
            qm::RenderSettings::skybox = qm::RenderSettings::NightSky();
            qm::RenderSettings::fog = true;
        }
        engine.StepFrames(6 * 60);  // the opening curtain has cleared; buffers, textures, glyphs made
        ms.reserve(static_cast<size_t>(frames));
        std::timespec c0{}, c1{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
        for (int i = 0; i < frames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            engine.Step();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
        cpuMs = ((c1.tv_sec - c0.tv_sec) * 1e3 + (c1.tv_nsec - c0.tv_nsec) / 1e6) / frames;
        instances = renderer.Instances();
        drawCalls = renderer.DrawCalls();
        if (opt.passes) {
            renderer.SetPassesTimedExactly(true);
            qm::FrameProfile::Reset();
            for (int i = 0; i < frames; ++i) {
                engine.Step();
                qm::FrameProfile::EndFrame(0);
                for (const qm::FrameProfile::Part& part : qm::FrameProfile::LastFrame()) {
                    if (part.counted) continue;
                    auto at = std::find_if(passMs.begin(), passMs.end(),
                                           [&](const auto& pass) { return pass.first == part.name; });
                    if (at == passMs.end()) at = passMs.insert(passMs.end(), {part.name, {}});
                    at->second.push_back(part.ms);
                }
            }
            renderer.SetPassesTimedExactly(false);
        }
        if (!screenshot.empty()) {  // after the timed frames: the picture that was measured
            renderer.RequestCapture(screenshot);
            engine.Step();
        }
    }
    qm::Window::Close();
    qm::PlayerPrefs::Close();
    std::filesystem::remove_all(dir, ec);
    std::sort(ms.begin(), ms.end());
    std::printf("scene %s%s: %d frames at 1280x720, %d draw calls, %d instances\n", scene.c_str(),
                night ? " at night" : "", frames, drawCalls, instances);
    std::printf("median frame time: %.2f ms (p90 %.2f ms, p99 %.2f ms, max %.2f ms)\n", Percentile(ms, 50),
                Percentile(ms, 90), Percentile(ms, 99), ms.back());
    std::printf("processor time: %.2f ms a frame, all threads\n", cpuMs);
    if (opt.passes) {
        std::printf("passes, each waited for (median, p90 over %d frames):\n", frames);
        double sum = 0;
        for (auto& [name, t] : passMs) {
            std::sort(t.begin(), t.end());
            // A screen camera's own passes lie inside "render: screen cameras".
            const bool inner = name == "render: clear and sky" || name == "render: outlines" ||
                               name == "render: solid meshes" || name == "render: particles and text";
            if (!inner) sum += Percentile(t, 50);
            std::printf("  %-28s %6.2f ms %6.2f ms\n", name.c_str(), Percentile(t, 50), Percentile(t, 90));
        }
        std::printf("  %-28s %6.2f ms\n", "sum of the outer medians", sum);
    }
    return 0;
}
