#include "platform/physics/CharacterController.h"

#include "platform/core/Assert.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/physics/PhysicsWorld.h"

namespace qm {

REGISTER_COMPONENT(CharacterController);

void CharacterController::Reflect(Fields& f) {
    f("height", height);
    f("radius", radius);
    f("center", center);
    f("slopeLimit", slopeLimit);
    f("stepOffset", stepOffset);
    f("skinWidth", skinWidth);
}

void CharacterController::OnDisable() {
    collisionFlags_ = CollisionFlags::None;
    velocity_ = {};
    Collider::OnDisable();
}

ColliderShape CharacterController::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    return s;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    QM_ASSERT(motion.IsFinite(), "a character's motion is finite: check what it was computed from");
    if (!InWorld() || !motion.IsFinite()) return CollisionFlags::None;
    auto* w = PhysicsWorld::Get();
    return w ? w->MoveCharacter(*this, motion) : CollisionFlags::None;
}

}  // namespace qm
