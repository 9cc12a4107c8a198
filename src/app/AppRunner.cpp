#include "app/AppRunner.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/Replay.h"
#include "game/foundation/GameSettings.h"
#include "game/hud/FPSDisplay.h"
#include "game/hud/ServicesLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/FrameRate.h"
#include "platform/core/Log.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputSystem.h"
#include "platform/io/SceneFile.h"
#include "platform/io/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Notifier.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/FrameTimeOverlay.h"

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

std::FILE* g_fpsLog = nullptr;

// A name from the profile as one word of the log's line ("render: draw calls" -> render.draw_calls).
std::string LogWord(const char* name) {
    std::string w;
    for (const char* c = name; *c; ++c) {
        if (c[0] == ':' && c[1] == ' ') {
            w += '.';
            ++c;
        } else {
            w += *c == ' ' ? '_' : *c;
        }
    }
    return w;
}

// One frame, its time into the frame profile and the --fps-log.
void StepTimed(Engine& engine, float dt) {
    const auto t0 = Clock::now();
    engine.Step(dt);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    FrameProfile::EndFrame(ms);
    if (!g_fpsLog) return;
    std::fprintf(g_fpsLog, "%lld %.3f", static_cast<long long>(FrameProfile::FrameCount()), ms);
    for (const FrameProfile::Part& p : FrameProfile::LastFrame()) {
        if (p.counted)
            std::fprintf(g_fpsLog, " %s=%lld", LogWord(p.name).c_str(), static_cast<long long>(p.count));
        else
            std::fprintf(g_fpsLog, " %s=%.3f", LogWord(p.name).c_str(), p.ms);
    }
    std::fputc('\n', g_fpsLog);
}

void FinishRun(const AppOptions& opt, std::FILE* report) {
    if (g_fpsLog) {
        std::fclose(g_fpsLog);
        g_fpsLog = nullptr;
    }
    if (opt.profile) std::fputs(FrameProfile::Report().c_str(), report);
}

// The same systems either way, so game logic behaves alike with and without a window;
// without one the renderer draws nothing and audio keeps time on the null backend.
void InstallSystems(Engine& engine, bool windowed) {
    InstallEngineSystems(engine, windowed ? Devices::Real : Devices::Null);
}

bool LoadStartScene(Engine& engine, const AppOptions& opt, bool windowed) {
    // What a reader of the trace needs to replay the run: pointers are pixels of this screen.
    EventTrace::Emit("run_started", {{"scene", opt.scene},
                                     {"seed", std::to_string(opt.seed)},
                                     {"width", Screen::Width()},
                                     {"height", Screen::Height()},
                                     {"windowed", windowed}});
    std::string err;
    if (!opt.inputScript.empty() && !InputSystem::Get()->LoadScriptFile(opt.inputScript, &err)) {
        std::fprintf(stderr, "quillmoor: %s\n", err.c_str());
        return false;
    }
    if (opt.playback) InputSystem::Get()->Replay(opt.playback);
    if (!opt.record.empty() && !StartRecording(opt, &err)) {
        std::fprintf(stderr, "quillmoor: %s\n", err.c_str());
        return false;
    }
    if (SceneManager::LoadSceneNow(engine, opt.scene, &err)) {
        // The interface's lasting pieces (the frame-rate label and cap, the F12 pictures) in
        // every scene, also those without the game's services (the puzzle, the demo yard).
        if (!FPSDisplay::Instance) InstantiateResource(ServicesLoader::kRunToolsTemplate);
        return true;
    }
    std::fprintf(stderr, "quillmoor: %s\n", err.c_str());
    return false;
}

// With the event trace on standard output, stdout carries only its JSON lines; the
// run's own reports go to stderr.
std::FILE* ReportStream(const AppOptions& opt) {
    return opt.events == "-" ? stderr : stdout;
}

}  // namespace

bool OpenFpsLog(const std::string& path, std::string* error) {
    g_fpsLog = std::fopen(path.c_str(), "w");
    if (!g_fpsLog) {
        *error = "--fps-log " + path + ": cannot be written";
        return false;
    }
    std::fputs("# frame ms part=ms|count ...\n", g_fpsLog);
    return true;
}

int RunHeadless(const AppOptions& opt) {
    Engine engine;
    InstallSystems(engine, false);
    Screen::SetSize(opt.width, opt.height);  // the HUD lays out and pointers land as in a window
    if (!LoadStartScene(engine, opt, false)) return 2;
    auto t0 = Clock::now();
    for (int i = 0; i < opt.frames; ++i)
        StepTimed(engine,
                  opt.playback ? opt.playback->FrameTime(static_cast<size_t>(i)) : Engine::kDefaultFrameTime);
    engine.ApplicationQuit();
    StopRecording();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    FinishRun(opt, ReportStream(opt));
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
    // The player's window mode and vsync; a screenshot run keeps the window it was asked for.
    if (opt.screenshot.empty()) {
        const WindowMode mode = GameSettings::Window();
        if (mode != WindowMode::Windowed)
            Window::SetDisplayMode(mode == WindowMode::Borderless ? DisplayMode::Borderless
                                                                  : DisplayMode::FullScreen);
        if (!GameSettings::VSync()) Window::SetVSync(false);
    }
    int rc = 0;
    {
        Engine engine;
        InstallSystems(engine, true);
        // A screenshot's frames are fixed and a recording must replay headless to the same
        // trace, so both wait like a headless run; a player's frames never do.
        if (opt.screenshot.empty() && opt.record.empty())
            engine.SetBackgroundResults(BackgroundResults::TakeWhenReady);
        const bool loaded = LoadStartScene(engine, opt, true);
        if (loaded) {
            SceneObject* times = engine.CreateObject("FrameTimeOverlay");
            times->AddComponent<FrameTimeOverlay>();
            engine.DontDestroyOnLoad(times);
        }
        if (!loaded) {
            rc = 2;
        } else if (!opt.screenshot.empty()) {
            // A fixed frame time, so the picture is the same on every machine.
            int frames = opt.framesGiven ? std::max(1, opt.frames) : 60;
            for (int i = 1; i < frames; ++i) StepTimed(engine, Engine::kDefaultFrameTime);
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
            // A player at the window opens links in his browser and sees desktop notifications;
            // scripted runs only log them.
            DesktopLinkOpener desktopOpener;
            DesktopNotifier desktopNotifier;
            if (opt.inputScript.empty()) {
                LinkOpener::Use(&desktopOpener);
                Notifier::Use(&desktopNotifier);
            }
            // A player's frames keep their rate by drawing the world at a lower share of the
            // resolution when they fall behind; screenshots and benches draw it whole.
            Renderer::Get()->SetDynamicResolution(true);
            if (opt.profile) Renderer::Get()->SetPassesTimedExactly(true);
            auto last = Clock::now();
            int frame = 0;
            while (!Input::QuitRequested() && (!opt.framesGiven || frame < opt.frames)) {
                auto now = Clock::now();
                float dt = std::chrono::duration<float>(now - last).count();
                last = now;
                StepTimed(engine, dt > 0 ? dt : Engine::kDefaultFrameTime);
                if (Input::GetButtonDown("FullScreen")) Window::ToggleFullScreen();
                // The game's frame-rate cap: the rest of this frame's share of a second waits.
                if (const double least = FrameRate::MinimumFrameSeconds(); least > 0)
                    std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                                            std::chrono::duration<double>(least)));
                ++frame;
            }
            LinkOpener::Use(nullptr);
            Notifier::Use(nullptr);
            FinishRun(opt, ReportStream(opt));
        }
        if (rc == 0) engine.ApplicationQuit();
        StopRecording();
    }
    Window::Close();
    return rc;
}

}  // namespace qm
