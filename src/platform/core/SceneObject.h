#pragma once
// An object of a scene: name, tag, layer, active flag, a node and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Node.h"

namespace qm {

class Engine;
struct Scene;

class SceneObject : public Object {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    SceneObject* OwnerObject() override { return this; }

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Node node{this};

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Scene* GetScene() const { return scene_; }
    Engine& GetEngine() const { return *engine_; }
    // Counts up as objects are made: the order a walk over the engine's objects meets them.
    uint64_t Serial() const { return serial_; }
    SceneObject* Parent() const;
    bool IsDestroyPending() const { return destroyPending_; }

    // Components.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }
    // Adds a registered component type by name (scene files); null when unknown.
    Component* AddComponentByName(std::string_view typeName);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first search of this object and its children (active ones unless asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Node* ch : node.Children())
            if (auto* t = ch->Owner().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->Parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls fn on each live component (used by physics to deliver trigger and contact calls).
    void ForEachComponent(const std::function<void(Component&)>& fn);

    // Path from the scene root ("/House/Door1/Lock").
    std::string Path() const;

private:
    friend class Engine;
    friend class Node;
    Component* Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Node* ch : node.Children()) ch->Owner().CollectInChildren(out, includeInactive);
    }

    Engine* engine_;
    uint64_t serial_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool live_ = false;      // created fully (life-cycle calls allowed)
    bool tornDown_ = false;  // being destroyed, or destroyed and waiting to be freed
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace qm
