#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/Assert.h"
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
    QM_ASSERT(std::isfinite(m) && m > 0, "a body's mass is above 0: make it kinematic to keep forces off it");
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
    QM_ASSERT(std::isfinite(d) && d >= 0, "drag is 0 (none) or more");
    drag_ = d;
    Refresh(*this);
}

Vector3 Rigidbody::Velocity() const {
    auto* w = proxy_ ? PhysicsWorld::Get() : nullptr;
    return w ? w->BodyVelocity(*this, false) : velocity_;
}
void Rigidbody::SetVelocity(Vector3 v) {
    QM_ASSERT(v.IsFinite(), "a velocity is finite: check what it was computed from");
    if (!v.IsFinite()) return;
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
    QM_ASSERT(v.IsFinite(), "an angular velocity is finite: check what it was computed from");
    if (!v.IsFinite()) return;
    if (auto* w = PhysicsWorld::Get())
        w->SetBodyVelocity(*this, v, true);
    else
        angularVelocity_ = v;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    QM_ASSERT(force.IsFinite(), "a force is finite: check what it was computed from");
    if (!force.IsFinite()) return;  // one NaN would stay in the body for good
    if (auto* w = PhysicsWorld::Get()) w->ApplyForce(*this, force, mode, nullptr, false);
}
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    QM_ASSERT(force.IsFinite() && position.IsFinite(), "a force and where it acts are finite");
    if (!force.IsFinite() || !position.IsFinite()) return;
    if (auto* w = PhysicsWorld::Get()) w->ApplyForce(*this, force, mode, &position, false);
}
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    QM_ASSERT(torque.IsFinite(), "a torque is finite: check what it was computed from");
    if (!torque.IsFinite()) return;
    if (auto* w = PhysicsWorld::Get()) w->ApplyForce(*this, torque, mode, nullptr, true);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    auto* w = proxy_ ? PhysicsWorld::Get() : nullptr;
    return w ? w->BodyCenterOfMass(*this) : node().Position();
}

}  // namespace qm
