#include "platform/graphics/PicturePreload.h"

#include <set>

#include "platform/core/Component.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Sprite.h"
#include "platform/io/Resources.h"

namespace qm {
namespace {

// Every text field of a component, list elements included.
class TextFields final : public Fields {
public:
    std::set<std::string>& out;
    explicit TextFields(std::set<std::string>& o) : out(o) {}

    void operator()(const char*, std::string& v) override {
        if (!v.empty()) out.insert(v);
    }
    void List(const char*, ListAccess& list) override {
        for (size_t i = 0; i < list.Size(); ++i) list.VisitElement(*this, i);
    }
    void operator()(const char*, int&) override {}
    void operator()(const char*, float&) override {}
    void operator()(const char*, bool&) override {}
    void operator()(const char*, Vector2&) override {}
    void operator()(const char*, Vector3&) override {}
    void operator()(const char*, Quaternion&) override {}
    void operator()(const char*, Color&) override {}
    void Enum(const char*, int&, const EnumInfo*) override {}
    void Reference(const char*, RefBase&, RefPicker) override {}
};

void CollectTexts(SceneObject& o, TextFields& f) {
    for (const auto& c : o.Components()) c->Reflect(f);
    for (Node* child : o.node.Children()) CollectTexts(child->Owner(), f);
}

bool IsPicture(const std::string& resourcePath) {
    return Resources::ResolvePath(resourcePath).ends_with(".png");
}

}  // namespace

REGISTER_ENGINE_SYSTEM(Pictures, [](Engine& e, Devices) { InstallSystem<PicturePreload>(e); });

std::vector<std::string> PicturePreload::PicturesNamed(const std::vector<SceneObject*>& roots) {
    std::set<std::string> texts;
    TextFields f(texts);
    for (SceneObject* r : roots) CollectTexts(*r, f);
    std::vector<std::string> out;
    for (const std::string& t : texts)
        if (!Sprite::IsCached(t) && IsPicture(t)) out.push_back(t);
    return out;
}

void PicturePreload::PrepareScene(const std::vector<SceneObject*>& roots) {
    pending_ = PicturesNamed(roots);
    next_ = 0;
}

bool PicturePreload::PrepareSceneStep() {
    for (size_t n = 0; n < kPicturesPerStep && next_ < pending_.size(); ++n) Sprite::Load(pending_[next_++]);
    if (next_ < pending_.size()) return true;
    pending_.clear();
    next_ = 0;
    return false;
}

}  // namespace qm
