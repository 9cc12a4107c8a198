#include "platform/core/ComponentRoster.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace qm {

void ComponentRoster::Add(Component* c) {
    QM_ASSERT(std::find(members_.begin(), members_.end(), c) == members_.end(),
              "a component joins its roster once, from OnEnable");
    const uint64_t serial = c->gameObject()->Serial();
    auto at = std::upper_bound(members_.begin(), members_.end(), serial,
                               [](uint64_t s, const Component* m) { return s < m->gameObject()->Serial(); });
    members_.insert(at, c);
}

void ComponentRoster::Remove(Component* c) {
    members_.erase(std::remove(members_.begin(), members_.end(), c), members_.end());
}

std::vector<Component*> ComponentRoster::Of(const Engine* engine) const {
    std::vector<Component*> out;
    if (!engine) return out;
    out.reserve(members_.size());
    for (Component* c : members_)
        if (&c->gameObject()->GetEngine() == engine && !c->gameObject()->IsDestroyPending()) out.push_back(c);
    return out;
}

}  // namespace qm
