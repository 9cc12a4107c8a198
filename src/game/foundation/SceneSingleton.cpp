#include "game/foundation/SceneSingleton.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace qm {

bool SceneSingleton::MayTake(const Component* holder, Component& self, SecondCopy second,
                             std::string_view why, LogLevel level) {
    if (!holder || holder == &self) return true;
    if (!why.empty()) Log::Write(level, why);
    Engine& engine = self.gameObject()->GetEngine();
    if (second == SecondCopy::RemovesItsObject) engine.Destroy(self.gameObject());
    if (second == SecondCopy::RemovesItself) engine.Destroy(&self);
    return false;
}

bool SceneSingleton::Claim(RefBase& slot, Component& self, SecondCopy second, std::string_view why,
                           LogLevel level) {
    if (!MayTake(static_cast<Component*>(slot.GetObject()), self, second, why, level)) return false;
    slot.SetObject(&self);
    return true;
}

bool SceneSingleton::Release(RefBase& slot, const Component& self) {
    if (slot.GetObject() != &self) return false;
    slot.Reset();
    return true;
}

void SceneSingleton::KeepAcrossLoads(Component& self) {
    SceneObject* object = self.gameObject();
    if (!object->node.Parent()) object->GetEngine().DontDestroyOnLoad(object);
}

}  // namespace qm
