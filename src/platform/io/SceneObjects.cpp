// Object entries: an object's own fields, its components and its children.
#include "platform/io/SceneBuild.h"
#include "platform/io/SceneFile.h"

namespace qm::scene_file {
namespace {

bool ReadVec(const json& e, const char* key, float* out, int count, BuildContext& ctx,
             const std::string& where) {
    auto it = e.find(key);
    if (it == e.end()) return false;
    if (!it->is_array() || static_cast<int>(it->size()) != count) {
        ctx.Fail(where, std::string("'") + key + "' must be a list of " + std::to_string(count) + " numbers");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!(*it)[i].is_number()) {
            ctx.Fail(where, std::string("'") + key + "' must hold numbers");
            return false;
        }
        const double x = (*it)[i].get<double>();
        std::string why = NumberProblem(x, false);
        // A zero scale leaves nothing to see or touch, and no inverse for the transform.
        if (why.empty() && x == 0 && std::string_view(key) == "scale") why = "0 would flatten the object";
        if (!why.empty()) {
            ctx.Fail(where, std::string("'") + key + "': " + why);
            return false;
        }
        out[i] = static_cast<float>(x);
    }
    return true;
}

void ApplyObjectFields(const json& e, SceneObject* o, BuildContext& ctx, const std::string& where) {
    if (auto it = e.find("tag"); it != e.end()) {
        if (it->is_string())
            o->tag = it->get<std::string>();
        else
            ctx.Fail(where, "'tag' must be a string");
    }
    if (auto it = e.find("layer"); it != e.end()) {
        int layer = -1;
        if (WholeInt(*it, layer) && layer >= 0 && layer < 32) {
            o->layer = layer;
        } else if (it->is_string()) {
            int l = SceneFile::ResolveLayer(it->get<std::string>());
            if (l < 0)
                ctx.Fail(where, "unknown layer \"" + it->get<std::string>() + "\"");
            else
                o->layer = l;
        } else {
            ctx.Fail(where, "'layer' must be a layer name or a number 0..31");
        }
    }
    if (auto it = e.find("active"); it != e.end()) {
        if (it->is_boolean())
            o->SetActive(it->get<bool>());
        else
            ctx.Fail(where, "'active' must be true or false");
    }
    float v[4];
    if (ReadVec(e, "position", v, 3, ctx, where)) o->node.SetLocalPosition({v[0], v[1], v[2]});
    if (auto it = e.find("rotation"); it != e.end()) {
        if (it->is_array() && it->size() == 4) {
            if (ReadVec(e, "rotation", v, 4, ctx, where))
                o->node.SetLocalRotation(Quaternion(v[0], v[1], v[2], v[3]));
        } else if (ReadVec(e, "rotation", v, 3, ctx, where)) {
            o->node.SetLocalRotation(Quaternion::Euler(v[0], v[1], v[2]));
        }
    }
    if (ReadVec(e, "scale", v, 3, ctx, where)) o->node.SetLocalScale({v[0], v[1], v[2]});
}

void BuildComponents(const json& e, SceneObject* o, BuildContext& ctx, const std::string& where,
                     SceneObject* tildeRoot) {
    auto it = e.find("components");
    if (it == e.end()) return;
    if (!it->is_array()) {
        ctx.Fail(where, "'components' must be a list");
        return;
    }
    for (size_t i = 0; i < it->size() && !ctx.Failed(); ++i) {
        const json& c = (*it)[i];
        std::string cw = where + ": component " + std::to_string(i);
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ctx.Fail(cw, "needs a \"type\"");
            return;
        }
        std::string type = c["type"].get<std::string>();
        cw = where + ": " + type;
        Component* comp = o->AddComponentByName(type);
        if (!comp) {
            ctx.Fail(where, "unknown component type '" + type + "'");
            return;
        }
        if (auto en = c.find("enabled"); en != c.end()) {
            if (en->is_boolean())
                comp->SetEnabled(en->get<bool>());
            else
                ctx.Fail(cw, "'enabled' must be true or false");
        }
        ReadComponentFields(c, *comp, ctx, cw, tildeRoot);
    }
}

void BuildChildren(const json& e, SceneObject* o, BuildContext& ctx, const std::string& where,
                   SceneObject* tildeRoot, int depth) {
    auto it = e.find("children");
    if (it == e.end()) return;
    if (!it->is_array()) {
        ctx.Fail(where, "'children' must be a list");
        return;
    }
    for (auto& ch : *it) {
        if (ctx.Failed()) return;
        BuildEntry(ch, o, ctx, where, tildeRoot, depth + 1);
    }
}

}  // namespace

SceneObject* BuildEntry(const json& e, SceneObject* parent, BuildContext& ctx, const std::string& parentPath,
                        SceneObject* tildeRoot, int depth) {
    if (!e.is_object()) {
        ctx.Fail(parentPath.empty() ? "/" : parentPath, "an object entry must be a JSON object");
        return nullptr;
    }
    if (depth > kMaxDepth) {
        ctx.Fail(parentPath, "objects nested too deeply (a template including itself?)");
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = e.find("name"); it != e.end()) {
        if (!it->is_string()) {
            ctx.Fail(parentPath + "/?", "'name' must be a string");
            return nullptr;
        }
        name = it->get<std::string>();
    }
    std::string where = parentPath + "/" + name;
    SceneObject* o = nullptr;
    if (auto t = e.find("template"); t != e.end()) {
        o = BuildFromTemplate(*t, parent, ctx, parentPath, where, depth);
        if (!o) return nullptr;
        if (e.contains("name")) o->name = name;
    } else {
        o = ctx.engine.CreateDormant(name, parent);
        if (!tildeRoot) tildeRoot = o;
    }
    if (!parent && depth == 0) ctx.docRoots.push_back(o);
    ApplyObjectFields(e, o, ctx, where);
    if (!ctx.Failed()) BuildComponents(e, o, ctx, where, tildeRoot ? tildeRoot : o);
    if (!ctx.Failed()) BuildChildren(e, o, ctx, where, tildeRoot ? tildeRoot : o, depth);
    return o;
}

}  // namespace qm::scene_file
