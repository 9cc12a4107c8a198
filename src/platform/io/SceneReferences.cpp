// References between objects: paths from the document's roots, or from a template's root.
#include "platform/io/SceneBuild.h"

namespace qm::scene_file {
namespace {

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

}  // namespace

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

}  // namespace qm::scene_file
