#include "platform/io/SceneFile.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace qm {
namespace {

using json = nlohmann::json;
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

// ---- reading fields ----------------------------------------------------------

// A whole number in int range, judged on the 64-bit value it was written as (a number past
// 2^63 is only readable unsigned; cut to int first, 2^32 + 5 would pass as 5).
bool WholeInt(const json& j, int& out) {
    if (j.is_number_unsigned()) {
        const uint64_t x = j.get<uint64_t>();
        if (x > uint64_t(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(x);
        return true;
    }
    if (!j.is_number_integer()) return false;
    const int64_t x = j.get<int64_t>();
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(x);
    return true;
}

// Numbers a scene may hold, refused rather than clamped (a file that says 3.4e38 is broken,
// not meant): the levels measure some hundred metres, and past a million units a float
// keeps no centimetres, so physics and the renderer would go wrong without a word.
constexpr double kMaxMagnitude = SceneFile::kMaxMagnitude;

// Fields of these names are extents (a box's size, a radius, a height): never below 0.
bool IsExtent(const char* name) {
    const std::string_view n = name;
    return n == "size" || n == "radius" || n == "height";
}

// Why the number x may not stand in the scene, or an empty string when it may.
std::string NumberProblem(double x, bool extent) {
    if (!std::isfinite(x) || std::fabs(x) > kMaxMagnitude) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g is out of range (at most %g either way)", x, kMaxMagnitude);
        return buf;
    }
    if (extent && x < 0) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g is negative; a size is 0 or more", x);
        return buf;
    }
    return {};
}

class JsonReader final : public Fields {
public:
    JsonReader(const json& obj, BuildContext& ctx, std::string where, SceneObject* tildeRoot)
        : obj_(obj), ctx_(ctx), where_(std::move(where)), tildeRoot_(tildeRoot) {}

    const std::set<std::string>& Used() const { return used_; }

    void operator()(const char* n, int& v) override {
        if (const json* j = Get(n)) {
            if (j->is_number_integer()) {
                if (!WholeInt(*j, v)) Fail(n, "number out of range");
            } else if (j->is_boolean()) {
                v = j->get<bool>() ? 1 : 0;
            } else {
                Fail(n, "expected a whole number");
            }
        }
    }
    void operator()(const char* n, float& v) override {
        if (const json* j = Get(n)) {
            if (!j->is_number()) {
                Fail(n, "expected a number");
            } else if (const std::string why = NumberProblem(j->get<double>(), IsExtent(n)); !why.empty()) {
                Fail(n, why);
            } else {
                v = j->get<float>();
            }
        }
    }
    void operator()(const char* n, bool& v) override {
        if (const json* j = Get(n)) {
            if (j->is_boolean())
                v = j->get<bool>();
            else if (j->is_number_integer())
                v = j->get<int64_t>() != 0;
            else
                Fail(n, "expected true or false");
        }
    }
    void operator()(const char* n, std::string& v) override {
        if (const json* j = Get(n)) {
            if (j->is_string())
                v = j->get<std::string>();
            else if (j->is_null())
                v.clear();
            else
                Fail(n, "expected a string");
        }
    }
    void operator()(const char* n, Vector2& v) override {
        float a[2];
        if (Numbers(n, a, 2, 2)) v = {a[0], a[1]};
    }
    void operator()(const char* n, Vector3& v) override {
        float a[3];
        if (Numbers(n, a, 3, 3)) v = {a[0], a[1], a[2]};
    }
    void operator()(const char* n, Quaternion& v) override {
        float a[4];
        int c = Numbers(n, a, 3, 4);
        if (c == 3) v = Quaternion::Euler(a[0], a[1], a[2]);
        if (c == 4) v = Quaternion(a[0], a[1], a[2], a[3]).Normalized();
    }
    void operator()(const char* n, Color& v) override {
        const json* j = Peek(n);
        if (j && j->is_string()) {
            Get(n);
            std::string s = j->get<std::string>();
            unsigned r = 0, g = 0, b = 0, a = 255;
            int parsed = (s.size() == 7 || s.size() == 9) && s[0] == '#'
                             ? std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a)
                             : 0;
            if (parsed < 3)
                Fail(n, "expected a colour like \"#RRGGBB\" or [r, g, b, a]");
            else
                v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
            return;
        }
        float c[4] = {0, 0, 0, 1};
        int k = Numbers(n, c, 3, 4);
        if (k) v = {c[0], c[1], c[2], k == 4 ? c[3] : 1.0f};
    }
    void Enum(const char* n, int& v, const EnumInfo* info) override {
        const json* j = Get(n);
        if (!j) return;
        if (j->is_number_integer()) {
            if (!WholeInt(*j, v)) Fail(n, "number out of range");
        } else if (j->is_string()) {
            if (!info || !info->ValueOf(j->get<std::string>(), v))
                Fail(n, "unknown value \"" + j->get<std::string>() + "\"");
        } else {
            Fail(n, "expected a value name or number");
        }
    }
    void Reference(const char* n, RefBase& ref, RefPicker pick) override {
        const json* j = Get(n);
        if (!j) return;
        if (j->is_null() || (j->is_string() && j->get<std::string>().empty())) {
            ref.Reset();
        } else if (j->is_string()) {
            ctx_.refs.push_back(
                {&ref, pick, j->get<std::string>(), tildeRoot_, where_ + ": field '" + n + "'"});
        } else {
            Fail(n, "expected an object path");
        }
    }
    void List(const char* n, ListAccess& list) override {
        const json* j = Get(n);
        if (!j) return;
        if (!j->is_array()) {
            Fail(n, "expected a list");
            return;
        }
        if (element_) {
            Fail(n, "lists inside lists are not supported");
            return;
        }
        list.Resize(j->size());
        for (size_t i = 0; i < j->size() && !ctx_.Failed(); ++i) {
            element_ = &(*j)[i];
            list.VisitElement(*this, i);
        }
        element_ = nullptr;
    }

private:
    const json* Peek(const char* n) const {
        if (element_ && *n == 0) return element_;
        auto it = obj_.find(n);
        return it == obj_.end() ? nullptr : &*it;
    }
    const json* Get(const char* n) {
        const json* j = Peek(n);
        if (j && !(element_ && *n == 0)) used_.insert(n);
        return j;
    }
    void Fail(const char* n, const std::string& what) {
        ctx_.Fail(where_, std::string("field '") + (*n ? n : "[]") + "': " + what);
    }
    // False, with the reason, when one number of a field may not stand.
    bool Checked(const char* n, const json& x) {
        const std::string why = NumberProblem(x.get<double>(), IsExtent(n));
        if (!why.empty()) Fail(n, why);
        return why.empty();
    }
    int Numbers(const char* n, float* out, int minCount, int maxCount) {
        const json* j = Get(n);
        if (!j) return 0;
        if (j->is_object()) {
            const char* keys[] = {"x", "y", "z", "w"};
            const char* ckeys[] = {"r", "g", "b", "a"};
            int k = 0;
            for (; k < maxCount; ++k) {
                auto it = j->find(keys[k]);
                if (it == j->end()) it = j->find(ckeys[k]);
                if (it == j->end() || !it->is_number()) break;
                if (!Checked(n, *it)) return 0;
                out[k] = it->get<float>();
            }
            if (k >= minCount) return k;
        } else if (j->is_array() && static_cast<int>(j->size()) >= minCount &&
                   static_cast<int>(j->size()) <= maxCount) {
            int k = 0;
            for (auto& x : *j) {
                if (!x.is_number()) break;
                if (!Checked(n, x)) return 0;
                out[k++] = x.get<float>();
            }
            if (k == static_cast<int>(j->size())) return k;
        }
        Fail(n, "expected " + std::to_string(minCount) +
                    (minCount == maxCount ? "" : " or " + std::to_string(maxCount)) + " numbers");
        return 0;
    }

    const json& obj_;
    BuildContext& ctx_;
    std::string where_;
    SceneObject* tildeRoot_;
    const json* element_ = nullptr;
    std::set<std::string> used_;
};

// ---- writing fields (for copies) ---------------------------------------------

class JsonWriter final : public Fields {
public:
    JsonWriter(json& out, SceneObject& root) : out_(out), root_(root) {}

    void operator()(const char* n, int& v) override { Put(n, v); }
    void operator()(const char* n, float& v) override { Put(n, v); }
    void operator()(const char* n, bool& v) override { Put(n, v); }
    void operator()(const char* n, std::string& v) override { Put(n, v); }
    void operator()(const char* n, Vector2& v) override { Put(n, json::array({v.x, v.y})); }
    void operator()(const char* n, Vector3& v) override { Put(n, json::array({v.x, v.y, v.z})); }
    void operator()(const char* n, Quaternion& v) override { Put(n, json::array({v.x, v.y, v.z, v.w})); }
    void operator()(const char* n, Color& v) override { Put(n, json::array({v.r, v.g, v.b, v.a})); }
    void Enum(const char* n, int& v, const EnumInfo*) override { Put(n, v); }
    void Reference(const char* n, RefBase& ref, RefPicker) override {
        Object* o = ref.GetObject();
        SceneObject* so = o ? o->OwnerObject() : nullptr;
        if (!so) {
            Put(n, nullptr);
            return;
        }
        if (so->node.IsChildOf(&root_.node)) {
            std::string rel;
            for (SceneObject* p = so; p != &root_; p = p->Parent()) rel = "/" + p->name + rel;
            Put(n, "~" + rel);
        } else {
            Put(n, so->Path());
        }
    }
    void List(const char* n, ListAccess& list) override {
        json arr = json::array();
        json* saved = element_;
        for (size_t i = 0; i < list.Size(); ++i) {
            json el;
            element_ = &el;
            list.VisitElement(*this, i);
            arr.push_back(std::move(el));
        }
        element_ = saved;
        Put(n, std::move(arr));
    }

private:
    void Put(const char* n, json v) {
        if (element_ && *n == 0)
            *element_ = std::move(v);
        else
            out_[n] = std::move(v);
    }
    json& out_;
    SceneObject& root_;
    json* element_ = nullptr;
};

// ---- building objects --------------------------------------------------------

std::map<std::string, json>& TemplateCache() {
    static std::map<std::string, json> cache;
    return cache;
}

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
        JsonReader reader(c, ctx, cw, tildeRoot);
        comp->Reflect(reader);
        for (auto& [k, val] : c.items())
            if (k != "type" && k != "enabled" && !reader.Used().count(k))
                Log::Warn(ctx.file + ": " + cw + ": unknown field '" + k + "' ignored");
    }
}

SceneObject* BuildEntry(const json& e, SceneObject* parent, BuildContext& ctx, const std::string& parentPath,
                        SceneObject* tildeRoot, int depth);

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
        if (!t->is_string()) {
            ctx.Fail(where, "'template' must be a resource path");
            return nullptr;
        }
        std::string tpath = t->get<std::string>();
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
        o = BuildEntry(*tj, parent, ctx, parentPath, nullptr, depth + 1);
        ctx.file = savedFile;
        ctx.templateStack.pop_back();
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

SceneObject* ResolvePath(const std::string& path, SceneObject* tildeRoot, BuildContext& ctx) {
    if (!path.empty() && path[0] == '~') {
        if (!tildeRoot) return nullptr;
        std::string_view rest(path);
        rest.remove_prefix(1);
        if (rest.empty() || rest == "/") return tildeRoot;
        Node* n = tildeRoot->node.Find(rest);
        return n ? &n->Owner() : nullptr;
    }
    std::string_view p(path);
    while (!p.empty() && p.front() == '/') p.remove_prefix(1);
    size_t slash = p.find('/');
    std::string_view first = p.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
    for (SceneObject* r : ctx.docRoots)
        if (r->name == first) {
            if (rest.empty()) return r;
            if (Node* n = r->node.Find(rest)) return &n->Owner();
        }
    return ctx.engine.FindByPath(path);
}

bool ResolveRefs(BuildContext& ctx) {
    for (auto& r : ctx.refs) {
        SceneObject* target = ResolvePath(r.path, r.tildeRoot, ctx);
        Object* picked = target ? r.pick(target) : nullptr;
        if (!picked) {
            ctx.Fail(r.where, target ? "object '" + r.path + "' lacks the referenced component"
                                     : "no object at path '" + r.path + "'");
            return false;
        }
        r.ref->SetObject(picked);
    }
    ctx.refs.clear();
    return true;
}

void Discard(BuildContext& ctx, SceneObject* extraRoot) {
    for (SceneObject* r : ctx.docRoots) ctx.engine.DestroyImmediate(r);
    if (extraRoot) ctx.engine.DestroyImmediate(extraRoot);
    ctx.docRoots.clear();
}

json WriteEntry(SceneObject& o, SceneObject& root, bool asRoot) {
    json e;
    e["name"] = o.name;
    e["tag"] = o.tag;
    e["layer"] = o.layer;
    e["active"] = o.ActiveSelf();
    Vector3 p = asRoot ? o.node.Position() : o.node.LocalPosition();
    Quaternion q = asRoot ? o.node.Rotation() : o.node.LocalRotation();
    Vector3 s = o.node.LocalScale();
    e["position"] = json::array({p.x, p.y, p.z});
    e["rotation"] = json::array({q.x, q.y, q.z, q.w});
    e["scale"] = json::array({s.x, s.y, s.z});
    json comps = json::array();
    for (auto& c : o.Components()) {
        if (c->IsDestroyPending()) continue;
        json cj;
        cj["type"] = c->TypeName();
        cj["enabled"] = c->Enabled();
        JsonWriter w(cj, root);
        c->Reflect(w);
        comps.push_back(std::move(cj));
    }
    e["components"] = std::move(comps);
    json kids = json::array();
    for (Node* ch : o.node.Children())
        if (!ch->Owner().IsDestroyPending()) kids.push_back(WriteEntry(ch->Owner(), root, false));
    e["children"] = std::move(kids);
    return e;
}

}  // namespace

int SceneFile::ResolveLayer(std::string_view name) {
    return LayerMask::NameToLayer(name);
}

bool SceneFile::Load(Engine& engine, std::string_view text, const std::string& fileName, std::string* error) {
    std::vector<SceneObject*> roots;
    if (!Build(engine, text, fileName, error, roots)) return false;
    for (SceneObject* r : roots) engine.Activate(r);
    return true;
}

struct ParsedScene::Document {
    json doc;
};

ParsedScene::ParsedScene() : doc_(std::make_unique<Document>()) {}
ParsedScene::~ParsedScene() = default;
ParsedScene::ParsedScene(ParsedScene&&) noexcept = default;
ParsedScene& ParsedScene::operator=(ParsedScene&&) noexcept = default;

bool ParsedScene::Parse(std::string_view text) {
    doc_->doc = json::parse(text, nullptr, false);
    return !doc_->doc.is_discarded();
}

bool SceneFile::Build(Engine& engine, std::string_view text, const std::string& fileName, std::string* error,
                      std::vector<SceneObject*>& roots) {
    ParsedScene scene;
    scene.Parse(text);
    return Build(engine, scene, fileName, error, roots);
}

bool SceneFile::Build(Engine& engine, const ParsedScene& scene, const std::string& fileName,
                      std::string* error, std::vector<SceneObject*>& roots) {
    BuildContext ctx(engine, fileName);
    const json& doc = scene.doc_->doc;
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
    if (!ctx.Failed()) ResolveRefs(ctx);
    if (ctx.Failed()) {
        Discard(ctx, nullptr);
        Log::Error(ctx.error);
        if (error) *error = ctx.error;
        return false;
    }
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
    if (!ctx.Failed()) ResolveRefs(ctx);
    if (ctx.Failed()) {
        Discard(ctx, parent ? root : nullptr);
        Log::Error(ctx.error);
        if (error) *error = ctx.error;
        return nullptr;
    }
    if (!dormant) engine.Activate(root);
    return root;
}

namespace {
SceneObject* BuildFromJson(const json& entry, const std::string& label, SceneObject* parent) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    BuildContext ctx(*engine, label);
    SceneObject* root = BuildEntry(entry, parent, ctx, parent ? parent->Path() : "", nullptr, parent ? 1 : 0);
    if (!ctx.Failed()) ResolveRefs(ctx);
    if (ctx.Failed()) {
        Discard(ctx, parent ? root : nullptr);
        Log::Error(ctx.error);
        return nullptr;
    }
    return root;
}
}  // namespace

namespace {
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
