#include "platform/physics/Collider.h"

#include "platform/core/Fields.h"
#include "platform/physics/PhysicsWorld.h"

namespace qm {

uint64_t Collider::NextMade() {
    static uint64_t made = 0;
    return ++made;
}

void Collider::Reflect(Fields& f) {
    f("isTrigger", isTrigger);
}

void CenteredCollider::Reflect(Fields& f) {
    Collider::Reflect(f);
    f("center", center);
}

ColliderShape CenteredCollider::CenteredShape(ColliderShape::Kind kind) const {
    ColliderShape s;
    s.kind = kind;
    s.center = center;
    return s;
}

void Collider::OnEnable() {
    if (auto* w = PhysicsWorld::Get()) w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* w = PhysicsWorld::GetOrNull()) w->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return PhysicsWorld::BodyOf(*this);
}

void Collider::Refresh() {
    if (auto* w = PhysicsWorld::Get()) w->RefreshCollider(*this);
}

}  // namespace qm
