#include "platform/core/SceneObject.h"

#include "platform/core/Assert.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace qm {

namespace {
uint64_t g_objectsMade = 0;
}

SceneObject::SceneObject(Engine& engine, std::string n)
    : name(std::move(n)), engine_(&engine), serial_(++g_objectsMade) {}

SceneObject::~SceneObject() {
    KillHandles();
}

SceneObject* SceneObject::Parent() const {
    return node.Parent() ? &node.Parent()->Owner() : nullptr;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_->OnActiveChanged(this);
}

Component* SceneObject::Attach(std::unique_ptr<Component> c) {
    QM_ASSERT(c, "AddComponent needs a component: create one with std::make_unique");
    QM_ASSERT(!c->owner_, "a component belongs to one object: create a new one rather than adding it twice");
    if (!c) return nullptr;
    if (c->owner_) {
        // Owned by its first object already: freeing it twice would be worse than losing it.
        Log::Error("component " + std::string(c->TypeName()) + " of " + c->owner_->Path() +
                   " added again to " + Path() + "; ignored");
        c.release();
        return nullptr;
    }
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    engine_->OnComponentAttached(raw);
    return raw;
}

Component* SceneObject::AddComponentByName(std::string_view typeName) {
    auto c = ComponentRegistry::Create(typeName);
    if (!c) return nullptr;
    return Attach(std::move(c));
}

void SceneObject::ForEachComponent(const std::function<void(Component&)>& fn) {
    // Index loop: a handler may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->destroyPending_) fn(*c);
    }
}

void SceneObject::OnParentChanged() {
    engine_->OnActiveChanged(this);
}

std::string SceneObject::Path() const {
    std::string p;
    for (const SceneObject* o = this; o; o = o->Parent()) p = "/" + o->name + p;
    return p;
}

}  // namespace qm
