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

bool BuildParsed(Engine& engine, const std::string& path, const ParsedScene& scene, std::string* error) {
    // Build the new objects dormant first: a broken file never unloads the running scene.
    std::vector<SceneObject*> roots;
    {
        FrameProfile::Scope timed("scene: build");
        if (!SceneFile::Build(engine, scene, path, error, roots)) return false;
    }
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
    return true;
}

// Advances background loads once per frame.
class AsyncLoader final : public EngineSystem {
public:
    // A load reads its file on one frame, parses it on the next, then waits to be let in and
    // builds from what it parsed.
    enum class Stage { Read, Parse, AwaitActivation };
    struct Job {
        std::shared_ptr<AsyncOperation> op;
        std::string path;
        std::string text;
        std::shared_ptr<ParsedScene> parsed;
        Stage stage = Stage::Read;
        bool activating = false;
    };
    std::vector<Job> jobs;

    void BeginFrame() override {
        Engine* engine = Engine::Current();
        for (auto& j : jobs) {
            if (j.op->isDone || j.activating) continue;
            if (j.stage == Stage::Read) {
                auto text = ReadFileText(j.path);
                if (!text) {
                    Fail(j, j.path + ": cannot read the scene file");
                    continue;
                }
                j.text = std::move(*text);
                j.stage = Stage::Parse;
                j.op->progress = 0.5f;
            } else if (j.stage == Stage::Parse) {
                j.parsed = std::make_shared<ParsedScene>();
                const bool json = Parse(j.text, *j.parsed);
                j.text = {};
                if (!json) {
                    Fail(j, j.path + ": /: not valid JSON");
                    continue;
                }
                j.stage = Stage::AwaitActivation;
                j.op->progress = 0.9f;
            } else if (j.op->allowSceneActivation) {
                j.activating = true;
                std::shared_ptr<AsyncOperation> op = j.op;
                std::string path = j.path;
                std::shared_ptr<ParsedScene> parsed = std::move(j.parsed);
                engine->RunAtFrameEnd([engine, op, path, parsed] {
                    std::string err;
                    if (BuildParsed(*engine, path, *parsed, &err)) {
                        op->progress = 1.0f;
                        op->isDone = true;
                    } else {
                        op->failed = true;
                        op->error = err;
                        op->isDone = true;
                    }
                });
            }
        }
        std::erase_if(jobs, [](const Job& j) { return j.op->isDone || j.activating; });
    }

    static void Fail(Job& j, const std::string& msg) {
        Log::Error(msg);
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
