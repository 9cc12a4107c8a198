// Templates and copies: entries built from a template file, objects made from one at a
// resource path, and copies of objects in the scene.
#include <map>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/io/SceneBuild.h"
#include "platform/io/SceneFile.h"

namespace qm {
namespace scene_file {
namespace {

std::map<std::string, json>& TemplateCache() {
    static std::map<std::string, json> cache;
    return cache;
}

}  // namespace

const json* LoadTemplateJson(const std::string& path, std::string& err) {
    auto& cache = TemplateCache();
    auto it = cache.find(path);
    if (it != cache.end()) return &it->second;
    auto text = Resources::LoadText(path);
    if (!text) {
        err = "template '" + path + "' not found";
        return nullptr;
    }
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        err = "template '" + path + "' is not a valid JSON object";
        return nullptr;
    }
    return &cache.emplace(path, std::move(j)).first->second;
}

SceneObject* BuildFromTemplate(const json& templatePath, SceneObject* parent, BuildContext& ctx,
                               const std::string& parentPath, const std::string& where, int depth) {
    if (!templatePath.is_string()) {
        ctx.Fail(where, "'template' must be a resource path");
        return nullptr;
    }
    const std::string tpath = templatePath.get<std::string>();
    for (auto& s : ctx.templateStack)
        if (s == tpath) {
            ctx.Fail(where, "template '" + tpath + "' includes itself");
            return nullptr;
        }
    std::string err;
    const json* tj = LoadTemplateJson(tpath, err);
    if (!tj) {
        ctx.Fail(where, err);
        return nullptr;
    }
    ctx.templateStack.push_back(tpath);
    std::string savedFile = ctx.file;
    ctx.file = savedFile + " (template " + tpath + ")";
    SceneObject* o = BuildEntry(*tj, parent, ctx, parentPath, nullptr, depth + 1);
    ctx.file = savedFile;
    ctx.templateStack.pop_back();
    return o;
}

}  // namespace scene_file

namespace {

using namespace scene_file;

SceneObject* BuildFromJson(const json& entry, const std::string& label, SceneObject* parent) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    BuildContext ctx(*engine, label);
    SceneObject* root = BuildEntry(entry, parent, ctx, parent ? parent->Path() : "", nullptr, parent ? 1 : 0);
    if (!FinishBuild(ctx, parent ? root : nullptr, nullptr)) return nullptr;
    return root;
}

SceneObject* CopyOf(SceneObject& original, SceneObject* parent, const Vector3* position,
                    const Quaternion* rotation) {
    json entry = WriteEntry(original, original, parent == nullptr);
    entry["name"] = original.name + "(Clone)";
    SceneObject* copy = BuildFromJson(entry, "copy of " + original.Path(), parent);
    if (!copy) return nullptr;
    if (position) copy->node.SetPositionAndRotation(*position, *rotation);
    copy->GetEngine().Activate(copy);
    return copy;
}

SceneObject* FromResource(std::string_view resourcePath, SceneObject* parent, const Vector3* position,
                          const Quaternion* rotation) {
    std::string err;
    const json* tj = LoadTemplateJson(std::string(resourcePath), err);
    if (!tj) {
        Log::Error(err);
        return nullptr;
    }
    SceneObject* o = BuildFromJson(*tj, std::string(resourcePath), parent);
    if (!o) return nullptr;
    o->name += "(Clone)";
    if (position) o->node.SetPositionAndRotation(*position, *rotation);
    o->GetEngine().Activate(o);
    return o;
}

}  // namespace

SceneObject* Instantiate(SceneObject& original, SceneObject* parent) {
    return CopyOf(original, parent, nullptr, nullptr);
}

SceneObject* Instantiate(SceneObject& original, Vector3 position, Quaternion rotation, SceneObject* parent) {
    return CopyOf(original, parent, &position, &rotation);
}

SceneObject* InstantiateResource(std::string_view resourcePath, SceneObject* parent) {
    return FromResource(resourcePath, parent, nullptr, nullptr);
}

SceneObject* InstantiateResource(std::string_view resourcePath, Vector3 position, Quaternion rotation,
                                 SceneObject* parent) {
    return FromResource(resourcePath, parent, &position, &rotation);
}

}  // namespace qm
