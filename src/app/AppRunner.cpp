#include "app/AppRunner.h"

#include <chrono>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/SceneManager.h"

namespace qm {

std::string DefaultScene() {
    if (!SceneManager::ResolveScenePath("SimpleGameLevel").empty()) return "SimpleGameLevel";
    return "Demo";
}

namespace {
bool LoadStartScene(Engine& engine, const AppOptions& opt) {
    std::string err;
    if (SceneManager::LoadSceneNow(engine, opt.scene, &err)) return true;
    std::fprintf(stderr, "quillmoor: %s\n", err.c_str());
    return false;
}
}  // namespace

int RunHeadless(const AppOptions& opt) {
    Engine engine;
    if (!LoadStartScene(engine, opt)) return 2;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < opt.frames; ++i) engine.Step(Engine::kDefaultFrameTime);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("frames=%d elapsed_ms=%.1f\n", opt.frames, ms);
    return 0;
}

int RunWindowed(const AppOptions& opt) {
    // The window backend is not part of this build yet: run the scene headless and say so.
    std::printf("quillmoor: no window backend in this build; running '%s' headless\n", opt.scene.c_str());
    return RunHeadless(opt);
}

}  // namespace qm
