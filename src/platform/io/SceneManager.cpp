#include "platform/io/SceneManager.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/EventTrace.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/io/SceneFile.h"

namespace fs = std::filesystem;

namespace qm {
namespace {

std::string SceneNameOf(const std::string& path) {
    return fs::path(path).stem().string();
}

bool Parse(const std::string& text, ParsedScene& scene) {
    FrameProfile::Scope timed("scene: parse");
    return scene.Parse(text);
}

// Makes the objects built dormant below `roots` the running scene and wakes them.
void Enter(Engine& engine, const std::string& path, const std::vector<SceneObject*>& roots) {
    std::string name = SceneNameOf(path);
    {
        FrameProfile::Scope timed("scene: unload");
        engine.BeginNewScene(name, path, SceneManager::BuildIndexOf(name), roots);
    }
    // Before its objects wake, so that what they report follows the scene's own line.
    EventTrace::Emit("scene_loaded", {{"name", name}});
    {
        FrameProfile::Scope timed("scene: wake");
        for (SceneObject* r : roots) engine.Activate(r);
    }
    FrameProfile::Scope timed("scene: systems");  // the nav mesh's bake, or its cache
    engine.FinishSceneLoad();
}

bool Build(Engine& engine, const std::string& path, const ParsedScene& scene, std::string* error,
           std::vector<SceneObject*>& roots) {
    // The new objects are built dormant first: a broken file never unloads the running scene.
    FrameProfile::Scope timed("scene: build");
    return SceneFile::Build(engine, scene, path, error, roots);
}

bool BuildParsed(Engine& engine, const std::string& path, const ParsedScene& scene, std::string* error) {
    std::vector<SceneObject*> roots;
    if (!Build(engine, path, scene, error, roots)) return false;
    Enter(engine, path, roots);
    return true;
}

// Advances background loads once per frame.
class AsyncLoader final : public EngineSystem {
public:
    // A load reads its file on one frame, parses it on the next, builds the scene dormant on
    // the next and lets the systems prepare for it (the nav mesh's bake, the pictures decoded)
    // on the ones after; then it waits to be let in, and waking the scene is all that is left
    // for that frame.
    enum class Stage { Read, Parse, Build, Prepare, Preparing, AwaitActivation };
    struct Job {
        std::shared_ptr<AsyncOperation> op;
        std::string path;
        std::string text;
        std::unique_ptr<ParsedScene> parsed;
        std::vector<SceneObject*> roots;  // built dormant, from Build on
        Stage stage = Stage::Read;
        bool activating = false;
    };
    std::vector<Job> jobs;

    void BeginFrame() override {
        Engine* engine = Engine::Current();
        for (auto& j : jobs) {
            if (j.op->isDone || j.activating) continue;
            if (j.stage == Stage::AwaitActivation) {
                if (j.op->allowSceneActivation) Activate(*engine, j);
            } else {
                Advance(*engine, j);
            }
        }
        std::erase_if(jobs, [](const Job& j) { return j.op->isDone || j.activating; });
    }

    // A scene left while another waited to come in takes that one's dormant objects with it.
    void OnSceneUnloading() override {
        for (auto& j : jobs)
            if (!j.op->isDone && !j.activating && !j.roots.empty()) {
                j.roots.clear();
                Fail(j, j.path + ": the scene was left before its load was let in");
            }
    }

    void Advance(Engine& engine, Job& j) {
        switch (j.stage) {
            case Stage::Read: {
                auto text = ReadFileText(j.path);
                if (!text) {
                    Fail(j, j.path + ": cannot read the scene file");
                    return;
                }
                j.text = std::move(*text);
                j.stage = Stage::Parse;
                j.op->progress = 0.5f;
                return;
            }
            case Stage::Parse: {
                j.parsed = std::make_unique<ParsedScene>();
                const bool json = Parse(j.text, *j.parsed);
                j.text = {};
                if (!json) {
                    Fail(j, j.path + ": /: not valid JSON");
                    return;
                }
                j.stage = Stage::Build;
                j.op->progress = 0.7f;
                return;
            }
            case Stage::Build: {
                std::string err;
                const bool built = Build(engine, j.path, *j.parsed, &err, j.roots);
                j.parsed.reset();
                if (!built) {
                    Fail(j, err, Logged::Already);  // the build said what and where
                    return;
                }
                j.stage = Stage::Prepare;
                j.op->progress = 0.8f;
                return;
            }
            case Stage::Prepare: {
                FrameProfile::Scope timed("scene: prepare");
                engine.PrepareScene(j.roots);
                j.stage = Stage::Preparing;
                j.op->progress = 0.85f;
                return;
            }
            case Stage::Preparing: {
                FrameProfile::Scope timed("scene: prepare");
                if (engine.PrepareSceneStep()) return;
                j.stage = Stage::AwaitActivation;
                j.op->progress = 0.9f;
                return;
            }
            case Stage::AwaitActivation:
                return;
        }
    }

    static void Activate(Engine& engine, Job& j) {
        j.activating = true;
        engine.RunAtFrameEnd([&engine, op = j.op, path = j.path, roots = std::move(j.roots)] {
            Enter(engine, path, roots);
            op->progress = 1.0f;
            op->isDone = true;
        });
    }

    enum class Logged { Not, Already };
    static void Fail(Job& j, const std::string& msg, Logged logged = Logged::Not) {
        if (logged == Logged::Not) Log::Error(msg);
        j.op->failed = true;
        j.op->error = msg;
        j.op->isDone = true;
    }

    // Private to scene loading and installed on the first background load, so it is not in
    // the engine's system list; every other system is found with Get() and never created.
    static AsyncLoader& FindOrInstall(Engine& e) {
        if (auto* l = e.GetSystem<AsyncLoader>()) return *l;
        auto l = std::make_unique<AsyncLoader>();
        AsyncLoader* raw = l.get();
        e.AddSystem(std::move(l));
        return *raw;
    }
};

}  // namespace

std::vector<std::string> SceneManager::BuildList() {
    std::vector<std::string> out;
    auto text = ReadFileText((fs::path(Resources::AssetsRoot()) / "scenes" / "build.json").string());
    if (!text) return out;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.contains("scenes") || !j["scenes"].is_array()) {
        Log::Error("scenes/build.json: expected {\"scenes\": [names]}");
        return out;
    }
    for (auto& s : j["scenes"])
        if (s.is_string()) out.push_back(s.get<std::string>());
    return out;
}

int SceneManager::BuildIndexOf(std::string_view sceneName) {
    auto list = BuildList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == sceneName) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::ResolveScenePath(std::string_view nameOrPath) {
    std::error_code ec;
    std::string s(nameOrPath);
    if (s.find('/') != std::string::npos || s.ends_with(".json"))
        return fs::is_regular_file(s, ec) ? s : std::string();
    // Scene names are plain names; nothing that could climb out of the scenes folder.
    if (s.empty() || s.find("..") != std::string::npos) return {};
    fs::path p = fs::path(Resources::AssetsRoot()) / "scenes" / (s + ".json");
    return fs::is_regular_file(p, ec) ? p.string() : std::string();
}

bool SceneManager::LoadSceneNow(Engine& engine, std::string_view nameOrPath, std::string* error) {
    std::string path = ResolveScenePath(nameOrPath);
    if (path.empty()) {
        std::string msg = std::string(nameOrPath) + ": no such scene";
        Log::Error(msg);
        if (error) *error = msg;
        return false;
    }
    std::string text;
    if (!SceneFile::ReadText(path, text, error)) return false;
    ParsedScene scene;
    Parse(text, scene);  // a text that is not JSON fails the build, which says where
    return BuildParsed(engine, path, scene, error);
}

void SceneManager::LoadScene(std::string_view nameOrPath) {
    Engine* e = Engine::Current();
    if (!e) return;
    std::string n(nameOrPath);
    e->RunAtFrameEnd([e, n] { LoadSceneNow(*e, n); });
}

void SceneManager::LoadScene(int buildIndex) {
    auto list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::Error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(list[static_cast<size_t>(buildIndex)]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath) {
    auto op = std::make_shared<AsyncOperation>();
    Engine* e = Engine::Current();
    std::string path = ResolveScenePath(nameOrPath);
    if (!e || path.empty()) {
        op->failed = true;
        op->isDone = true;
        op->error = std::string(nameOrPath) + ": no such scene";
        Log::Error(op->error);
        return op;
    }
    AsyncLoader::Job job;
    job.op = op;
    job.path = path;
    AsyncLoader::FindOrInstall(*e).jobs.push_back(std::move(job));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        auto op = std::make_shared<AsyncOperation>();
        op->failed = op->isDone = true;
        op->error = "no scene at build index " + std::to_string(buildIndex);
        Log::Error(op->error);
        return op;
    }
    return LoadSceneAsync(list[static_cast<size_t>(buildIndex)]);
}

Scene& SceneManager::GetActiveScene() {
    return Engine::Current()->ActiveScene();
}

}  // namespace qm
