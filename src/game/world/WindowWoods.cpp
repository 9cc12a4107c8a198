#include "game/world/WindowWoods.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace qm {

REGISTER_COMPONENT(WindowWoods);

void WindowWoods::Reflect(Fields& f) {
    f("_windowWoods", _windowWoods);
}

void WindowWoods::Start() {
    for (const Ref<SceneObject>& p : _windowWoods)
        if (p)
            if (auto* rb = p->GetComponent<Rigidbody>()) rb->SetIsKinematic(true);
}

void WindowWoods::GravityOn() {
    if (_windowWoods.size() < 2) return;
    StartRoutine(Fall());
}

Routine WindowWoods::Fall() {
    for (const Ref<SceneObject>& p : _windowWoods) {
        if (!p) continue;
        auto* rb = p->GetComponent<Rigidbody>();
        if (!rb) rb = p->AddComponent<Rigidbody>();
        rb->SetIsKinematic(false);
    }
    EventTrace::Emit("planks_fall", {{"name", gameObject()->name}});
    co_await WaitSeconds(0.2f);
    for (const Ref<SceneObject>& p : _windowWoods)
        if (p && !p->GetComponent<BoxCollider>()) p->AddComponent<BoxCollider>();
}

void WindowWoods::Deactivate() {
    for (const Ref<SceneObject>& p : _windowWoods)
        if (p) p->SetActive(false);
}

}  // namespace qm
