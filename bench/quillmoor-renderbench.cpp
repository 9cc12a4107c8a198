// Draws the first level, SimpleGameLevel, as the player sees it at the start (textures,
// shadows, the HUD) at 1280 x 720 and prints the median frame time. Run under Xvfb for
// the software-renderer figure, on two cores for the budget:
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/quillmoor-renderbench
// Options: --frames N, --scene NAME, --night (the chapter-2 sky and lamps), --screenshot PATH
// (a PNG of the scene after the run).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/io/SceneManager.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

int main(int argc, char** argv) {
    int frames = 600;
    bool night = false;
    std::string screenshot, scene = "SimpleGameLevel";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--frames" && hasValue)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--scene" && hasValue)
            scene = argv[++i];
        else if (a == "--screenshot" && hasValue)
            screenshot = argv[++i];
        else if (a == "--night")
            night = true;
    }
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
    std::vector<double> ms;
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
        for (int i = 0; i < frames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            engine.Step();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        instances = renderer.Instances();
        drawCalls = renderer.DrawCalls();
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
    std::printf("median frame time: %.2f ms (p90 %.2f ms, max %.2f ms)\n", ms[ms.size() / 2],
                ms[ms.size() * 9 / 10], ms.back());
    return 0;
}
