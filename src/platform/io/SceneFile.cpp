/*
 * Text is parsed without exceptions, then each object entry goes to BuildEntry with one
 * BuildContext that carries the errors and the finished roots, and FinishBuild decides whether the
 * result stands. Build stops there with the objects dormant; Load also wakes them, and LoadFile
 * reads the text from disk first. LoadTemplate takes the same path for a single entry, optionally
 * under a parent.
 */
#include "platform/io/SceneFile.h"

// The entry points: a scene or template file's text built into objects. The steps live
// beside it: SceneObjects (entries), SceneFieldReader (components' fields), SceneNumbers
// (what a number may be), SceneTemplates (templates and copies), SceneReferences (paths
// between objects), SceneBuild (the end of a build, and its errors).
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/io/SceneBuild.h"

namespace qm {

using namespace scene_file;

int SceneFile::ResolveLayer(std::string_view name) {
    return LayerMask::NameToLayer(name);
}

bool SceneFile::Load(Engine& engine, std::string_view text, const std::string& fileName, std::string* error) {
    std::vector<SceneObject*> roots;
    if (!Build(engine, text, fileName, error, roots)) return false;
    // Waking starts only when the whole document has been built, so no object wakes while later
    // entries are still missing.
    for (SceneObject* r : roots) engine.Activate(r);
    return true;
}

struct ParsedScene::Document {
    json doc;
};

// Until Parse is called the document is JSON null, which Build refuses for having no "objects"
// list.
ParsedScene::ParsedScene() : doc_(std::make_unique<Document>()) {}
// Defaulted here and not in the header, because unique_ptr needs the complete Document to destroy
// it.
ParsedScene::~ParsedScene() = default;
ParsedScene::ParsedScene(ParsedScene&&) noexcept = default;
ParsedScene& ParsedScene::operator=(ParsedScene&&) noexcept = default;

bool ParsedScene::Parse(std::string_view text) {
    // The false turns exceptions off: bad text yields a discarded value instead.
    doc_->doc = json::parse(text, nullptr, false);
    return !doc_->doc.is_discarded();
}

bool SceneFile::Build(Engine& engine, std::string_view text, const std::string& fileName, std::string* error,
                      std::vector<SceneObject*>& roots) {
    ParsedScene scene;
    // The result can be ignored, since the overload below recognises a discarded document and
    // reports it.
    scene.Parse(text);
    return Build(engine, scene, fileName, error, roots);
}

bool SceneFile::Build(Engine& engine, const ParsedScene& scene, const std::string& fileName,
                      std::string* error, std::vector<SceneObject*>& roots) {
    BuildContext ctx(engine, fileName);
    const json& doc = scene.doc_->doc;
    // The order of these tests matters: "objects" may be indexed on a const document only once it
    // is known to be an object holding that key.
    if (doc.is_discarded()) {
        ctx.Fail("/", "not valid JSON");
    } else if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        ctx.Fail("/", "a scene needs an \"objects\" list");
    } else {
        for (auto& e : doc["objects"]) {
            if (ctx.Failed()) break;
            BuildEntry(e, nullptr, ctx, "", nullptr, 0);
        }
    }
    if (!FinishBuild(ctx, nullptr, error)) return false;
    // Assigned only on success; after a failure the caller's vector is as it was.
    roots = ctx.docRoots;
    return true;
}

bool SceneFile::ReadText(const std::string& path, std::string& text, std::string* error) {
    auto t = ReadFileText(path);
    if (!t) {
        std::string msg = path + ": cannot read the scene file";
        Log::Error(msg);
        if (error) *error = msg;
        return false;
    }
    text = std::move(*t);
    return true;
}

bool SceneFile::LoadFile(Engine& engine, const std::string& path, std::string* error) {
    std::string text;
    return ReadText(path, text, error) && Load(engine, text, path, error);
}

SceneObject* SceneFile::LoadTemplate(Engine& engine, std::string_view text, const std::string& fileName,
                                     SceneObject* parent, std::string* error, bool dormant) {
    BuildContext ctx(engine, fileName);
    json doc = json::parse(text, nullptr, false);
    SceneObject* root = nullptr;
    if (doc.is_discarded() || !doc.is_object())
        ctx.Fail("/", "not a valid JSON object");
    else
        root = BuildEntry(doc, parent, ctx, parent ? parent->Path() : "", nullptr, parent ? 1 : 0);
    if (!FinishBuild(ctx, parent ? root : nullptr, error)) return nullptr;
    // A dormant object is left for the caller to activate.
    if (!dormant) engine.Activate(root);
    return root;
}

}  // namespace qm
