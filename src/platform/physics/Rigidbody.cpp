#include "platform/physics/Rigidbody.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/physics/PhysicsWorld.h"

namespace qm {

REGISTER_COMPONENT(Rigidbody);

void Rigidbody::Reflect(Fields& f) {
    f("mass", mass_);
    f("isKinematic", isKinematic_);
    f("useGravity", useGravity_);
    f("drag", drag_);
    f("angularDrag", angularDrag_);
}

void Rigidbody::OnEnable() {
    if (auto* w = PhysicsWorld::Get()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* w = PhysicsWorld::GetOrNull()) w->RemoveBody(*this);
}

namespace {
void Refresh(Rigidbody& rb) {
    if (auto* w = PhysicsWorld::Get()) w->RefreshBody(rb);
}
}  // namespace

void Rigidbody::SetMass(float m) {
    mass_ = m;
    Refresh(*this);
}
void Rigidbody::SetIsKinematic(bool k) {
    if (k == isKinematic_) return;
    isKinematic_ = k;
    Refresh(*this);
}
void Rigidbody::SetUseGravity(bool g) {
    useGravity_ = g;
    Refresh(*this);
}
void Rigidbody::SetDrag(float d) {
    drag_ = d;
    Refresh(*this);
}

Vector3 Rigidbody::Velocity() const {
    auto* w = proxy_ ? PhysicsWorld::Get() : nullptr;
    return w ? w->BodyVelocity(*this, false) : velocity_;
}
void Rigidbody::SetVelocity(Vector3 v) {
    if (auto* w = PhysicsWorld::Get())
        w->SetBodyVelocity(*this, v, false);
    else
        velocity_ = v;
}
bool Rigidbody::IsSleeping() const {
    PhysicsWorld* w = PhysicsWorld::GetOrNull();
    return w && w->IsBodySleeping(*this);
}

Vector3 Rigidbody::AngularVelocity() const {
    auto* w = proxy_ ? PhysicsWorld::Get() : nullptr;
    return w ? w->BodyVelocity(*this, true) : angularVelocity_;
}
void Rigidbody::SetAngularVelocity(Vector3 v) {
    if (auto* w = PhysicsWorld::Get())
        w->SetBodyVelocity(*this, v, true);
    else
        angularVelocity_ = v;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (auto* w = PhysicsWorld::Get()) w->ApplyForce(*this, force, mode, nullptr, false);
}
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (auto* w = PhysicsWorld::Get()) w->ApplyForce(*this, force, mode, &position, false);
}
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (auto* w = PhysicsWorld::Get()) w->ApplyForce(*this, torque, mode, nullptr, true);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    auto* w = proxy_ ? PhysicsWorld::Get() : nullptr;
    return w ? w->BodyCenterOfMass(*this) : node().Position();
}

}  // namespace qm
