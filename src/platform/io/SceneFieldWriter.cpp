// An object written back as an entry, for copies: its fields, its components' and its
// children's.
#include "platform/io/SceneBuild.h"

namespace qm::scene_file {
namespace {

// Turns a live object and everything below it into the JSON form the reader accepts. WriteEntry
// stores the object's own values, runs each component's Reflect with a writer over that
// component's JSON, then calls itself for the children. The same root is passed all the way down,
// because references are written relative to it when they point inside the copied tree and as full
// paths otherwise.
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
        // Only the owning object's path is written, not which component was meant. An empty
        // reference becomes null, which the reader turns into a reset.
        Object* o = ref.GetObject();
        SceneObject* so = o ? o->OwnerObject() : nullptr;
        if (!so) {
            Put(n, nullptr);
            return;
        }
        if (so->node.IsChildOf(&root_.node)) {
            std::string rel;
            // Climbs from the target to the root, putting each name in front: for Hand under Arm,
            // "/Hand" becomes "/Arm/Hand", stored as "~/Arm/Hand".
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
        // Restored before Put, so that a list that is itself an element lands in the outer element
        // and not in the local el, which is gone by now.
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

}  // namespace

json WriteEntry(SceneObject& o, SceneObject& root, bool asRoot) {
    json e;
    e["name"] = o.name;
    e["tag"] = o.tag;
    e["layer"] = o.layer;
    e["active"] = o.ActiveSelf();
    // The root's position and rotation are taken in world space, a child's relative to its parent;
    // scale is local for both.
    Vector3 p = asRoot ? o.node.Position() : o.node.LocalPosition();
    Quaternion q = asRoot ? o.node.Rotation() : o.node.LocalRotation();
    Vector3 s = o.node.LocalScale();
    e["position"] = json::array({p.x, p.y, p.z});
    e["rotation"] = json::array({q.x, q.y, q.z, q.w});
    e["scale"] = json::array({s.x, s.y, s.z});
    json comps = json::array();
    for (auto& c : o.Components()) {
        // Components about to be destroyed are left out, as are such children below.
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

}  // namespace qm::scene_file
