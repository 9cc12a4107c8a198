#pragma once
// The enabled components of one kind (cameras, lights, canvases), kept as they enable and
// disable, so that finding them each frame costs what is found rather than a walk over every
// object. Members come in the order their objects were made, as a scan of the objects
// would give them.
#include <vector>

namespace qm {

class Component;
class Engine;

class ComponentRoster {
public:
    void Add(Component* c);
    void Remove(Component* c);
    // The members that belong to `engine`, but for those of objects about to be destroyed.
    std::vector<Component*> Of(const Engine* engine) const;

private:
    std::vector<Component*> members_;
};

}  // namespace qm
