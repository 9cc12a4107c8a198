#pragma once
// What the scene file's parts share while they build a document into objects: the build's
// context (its file, its first error, the references waiting for their targets) and the
// steps each part provides. Only the scene file's own sources include it.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace qm::scene_file {

using json = nlohmann::json;
// How deep entries may nest, templates included (a template including itself stops here).
constexpr int kMaxDepth = 32;

struct PendingRef {
    RefBase* ref;
    RefPicker pick;
    std::string path;
    SceneObject* tildeRoot;
    std::string where;
};

struct BuildContext {
    BuildContext(Engine& e, std::string f) : engine(e), file(std::move(f)) {}
    Engine& engine;
    std::string file;
    std::string error;
    std::vector<PendingRef> refs;
    std::vector<SceneObject*> docRoots;
    std::vector<std::string> templateStack;

    bool Failed() const { return !error.empty(); }
    void Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = file + ": " + where + ": " + what;
    }
};

// Numbers (SceneNumbers.cpp).
// A whole number in int range, judged on the 64-bit value it was written as.
bool WholeInt(const json& j, int& out);
// Why the number x may not stand in the scene (an extent may not be negative either), or an
// empty string when it may.
std::string NumberProblem(double x, bool extent);
// Whether a field of this name is an extent (a box's size, a radius, a height).
bool IsExtent(const char* name);

// A component's fields from its entry; fields it does not have are warned about
// (SceneFieldReader.cpp).
void ReadComponentFields(const json& entry, Component& component, BuildContext& ctx, const std::string& where,
                         SceneObject* tildeRoot);
// An object's entry as written for a copy: references inside `root` as "~/..." paths
// (SceneFieldWriter.cpp).
json WriteEntry(SceneObject& o, SceneObject& root, bool asRoot);

// One object entry and what it holds (SceneObjects.cpp).
SceneObject* BuildEntry(const json& e, SceneObject* parent, BuildContext& ctx, const std::string& parentPath,
                        SceneObject* tildeRoot, int depth);

// Templates (SceneTemplates.cpp): a template file's document, read once and kept; null
// with `err` set when it is missing or not an object.
const json* LoadTemplateJson(const std::string& path, std::string& err);
// The object an entry with "template" builds from that template, not yet renamed.
SceneObject* BuildFromTemplate(const json& templatePath, SceneObject* parent, BuildContext& ctx,
                               const std::string& parentPath, const std::string& where, int depth);

// Points every reference of the build at its target; false, with the error, at the first
// that has none (SceneReferences.cpp).
bool ResolveRefs(BuildContext& ctx);

// Ends a build (SceneBuild.cpp): resolves the references, and on any error destroys what
// was built (the document's roots and `extraRoot`), logs the error and hands it to `error`.
bool FinishBuild(BuildContext& ctx, SceneObject* extraRoot, std::string* error);

}  // namespace qm::scene_file
