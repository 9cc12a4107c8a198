#pragma once
// Scene and template files (JSON). An object entry:
//   { "name": "Door1", "tag": "Door", "layer": "Default", "active": true,
//     "position": [0, 0, 3], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "Doors", "enabled": true, "openAngle": 90, "lock": "/House/Door1/Lock" } ],
//     "children": [ ... ],
//     "template": "Props/Box" }          // optional: build the entry from a template
// A scene file is { "name": "...", "objects": [ ... ] }; a template file is one object entry.
// References are paths: "/Root/Child" from the scene's roots, or "~/Child" from the
// template's (or clone's) own root. Errors name the file and the object path.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace qm {

// A scene file's text, parsed: a background load parses on one frame and builds from it on
// another, instead of parsing twice.
class ParsedScene {
public:
    ParsedScene();
    ~ParsedScene();
    ParsedScene(ParsedScene&&) noexcept;
    ParsedScene& operator=(ParsedScene&&) noexcept;
    // False when the text is not JSON (building it then fails with where and why).
    bool Parse(std::string_view text);

private:
    friend class SceneFile;
    struct Document;
    std::unique_ptr<Document> doc_;
};

class SceneFile {
public:
    // The largest number, either way, a scene may give a position, a scale, a size or any
    // other field read as a float; beyond it the file is refused. Sizes (fields named
    // "size", "radius", "height") may not be negative, and no scale may be 0.
    static constexpr double kMaxMagnitude = 1e6;

    // Builds the objects of a scene document into the engine's active scene and wakes them.
    // On error nothing of the document stays and `error` says what and where.
    static bool Load(Engine& engine, std::string_view text, const std::string& fileName, std::string* error);
    // The same without waking anything: the roots are left dormant for the caller to activate.
    static bool Build(Engine& engine, std::string_view text, const std::string& fileName, std::string* error,
                      std::vector<SceneObject*>& roots);
    static bool Build(Engine& engine, const ParsedScene& scene, const std::string& fileName,
                      std::string* error, std::vector<SceneObject*>& roots);
    static bool LoadFile(Engine& engine, const std::string& path, std::string* error);
    // Reads a scene file; false with a logged error naming it when it cannot be read.
    static bool ReadText(const std::string& path, std::string& text, std::string* error);

    // Builds an object from a template document (not yet woken when `dormant`).
    static SceneObject* LoadTemplate(Engine& engine, std::string_view text, const std::string& fileName,
                                     SceneObject* parent, std::string* error, bool dormant = false);

    // Layer names in files ("PlayerLayer") become numbers through the layer table; -1 when unknown.
    static int ResolveLayer(std::string_view name);
};

// Copies an object and its children with their components' fields; references inside
// the copy point into the copy. The copy is named "<name>(Clone)".
SceneObject* Instantiate(SceneObject& original, SceneObject* parent = nullptr);
SceneObject* Instantiate(SceneObject& original, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);
// Creates an object from the template at a resource path ("InventoryItems/Apple"); null
// (with a logged error) when the template is missing or malformed.
SceneObject* InstantiateResource(std::string_view resourcePath, SceneObject* parent = nullptr);
SceneObject* InstantiateResource(std::string_view resourcePath, Vector3 position, Quaternion rotation,
                                 SceneObject* parent = nullptr);

}  // namespace qm
