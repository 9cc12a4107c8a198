#pragma once
// Scenes by name or build index (assets/scenes/build.json), loaded at once or in the
// background. A load replaces every object not kept with DontDestroyOnLoad; it happens
// at the end of the frame that asked for it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace qm {

struct AsyncOperation {
    // 0..0.9 while loading; stays at 0.9 while activation is held back; 1 when done.
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;
    std::string error;
};

class SceneManager {
public:
    static std::vector<std::string> BuildList();
    static int BuildIndexOf(std::string_view sceneName);
    // A scene name ("MainMenu") or a path to a scene file; empty when neither exists.
    static std::string ResolveScenePath(std::string_view nameOrPath);

    // Loads now (start-up, tests). False with `error` set on a missing or malformed scene;
    // the objects already loaded stay untouched then.
    static bool LoadSceneNow(Engine& engine, std::string_view nameOrPath, std::string* error = nullptr);

    // Deferred to the end of the current frame.
    static void LoadScene(std::string_view nameOrPath);
    static void LoadScene(int buildIndex);
    // Reads and parses a frame at a time; activation waits for allowSceneActivation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static Scene& GetActiveScene();
};

}  // namespace qm
