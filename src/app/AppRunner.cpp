#include "app/AppRunner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/io/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"

namespace qm {

std::string DefaultScene() {
    // Build index 0 is the start scene (the policy window, which hands over to the menu).
    std::vector<std::string> list = SceneManager::BuildList();
    if (!list.empty() && !SceneManager::ResolveScenePath(list.front()).empty()) return list.front();
    if (!SceneManager::ResolveScenePath("SimpleGameLevel").empty()) return "SimpleGameLevel";
    return "Demo";
}

namespace {

using Clock = std::chrono::steady_clock;

// The same systems either way, so game logic behaves alike with and without a window;
// without one the renderer draws nothing and audio keeps time on the null backend.
void InstallSystems(Engine& engine, bool windowed) {
    InstallEngineSystems(engine, windowed ? Devices::Real : Devices::Null);
}

bool LoadStartScene(Engine& engine, const AppOptions& opt) {
    std::string err;
    if (!opt.inputScript.empty() && !InputSystem::Get()->LoadScriptFile(opt.inputScript, &err)) {
        std::fprintf(stderr, "quillmoor: %s\n", err.c_str());
        return false;
    }
    if (SceneManager::LoadSceneNow(engine, opt.scene, &err)) return true;
    std::fprintf(stderr, "quillmoor: %s\n", err.c_str());
    return false;
}

std::string ScreenshotPath() {
    static int n = 0;
    char name[64];
    std::snprintf(
        name, sizeof name, "screenshots/quillmoor-%lld-%d.png",
        static_cast<long long>(std::chrono::system_clock::now().time_since_epoch().count() / 1000000), ++n);
    std::string path = DataFolder::FilePath(name);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return path;
}

// With the event trace on standard output, stdout carries only its JSON lines; the
// run's own reports go to stderr.
std::FILE* ReportStream(const AppOptions& opt) {
    return opt.events == "-" ? stderr : stdout;
}

}  // namespace

int RunHeadless(const AppOptions& opt) {
    Engine engine;
    InstallSystems(engine, false);
    if (!LoadStartScene(engine, opt)) return 2;
    auto t0 = Clock::now();
    for (int i = 0; i < opt.frames; ++i) engine.Step(Engine::kDefaultFrameTime);
    engine.ApplicationQuit();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    std::fprintf(ReportStream(opt), "frames=%d elapsed_ms=%.1f\n", opt.frames, ms);
    return 0;
}

int RunWindowed(const AppOptions& opt) {
    if (!Window::Open(opt.width, opt.height, "Quillmoor", opt.screenshot.empty())) {
        // Headless has no picture to take, so a screenshot run cannot fall back to it.
        if (!opt.screenshot.empty()) {
            std::fprintf(stderr, "quillmoor: %s: no window could be opened (no display?), so no screenshot\n",
                         opt.screenshot.c_str());
            return 2;
        }
        std::fprintf(ReportStream(opt),
                     "quillmoor: no window could be opened (no display?); running '%s' headless\n",
                     opt.scene.c_str());
        return RunHeadless(opt);
    }
    int rc = 0;
    {
        Engine engine;
        InstallSystems(engine, true);
        if (!LoadStartScene(engine, opt)) {
            rc = 2;
        } else if (!opt.screenshot.empty()) {
            // A fixed frame time, so the picture is the same on every machine.
            int frames = opt.framesGiven ? std::max(1, opt.frames) : 60;
            engine.StepFrames(frames - 1);
            Renderer::Get()->RequestCapture(opt.screenshot);
            engine.Step();
            if (!DataFolder::Exists(opt.screenshot)) {
                std::fprintf(stderr, "quillmoor: %s: the screenshot could not be written\n",
                             opt.screenshot.c_str());
                rc = 2;
            } else {
                std::fprintf(ReportStream(opt), "screenshot=%s\n", opt.screenshot.c_str());
            }
        } else {
            auto last = Clock::now();
            int frame = 0;
            while (!Input::QuitRequested() && (!opt.framesGiven || frame < opt.frames)) {
                auto now = Clock::now();
                float dt = std::chrono::duration<float>(now - last).count();
                last = now;
                engine.Step(dt > 0 ? dt : Engine::kDefaultFrameTime);
                if (Input::GetButtonDown("FullScreen")) Window::ToggleFullScreen();
                if (Input::GetButtonDown("Screenshot")) {
                    std::string path = ScreenshotPath();
                    Renderer::Get()->RequestCapture(path);
                    Log::Info("screenshot: " + path);
                }
                ++frame;
            }
        }
        if (rc == 0) engine.ApplicationQuit();
    }
    Window::Close();
    return rc;
}

}  // namespace qm
