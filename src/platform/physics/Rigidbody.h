#pragma once
// A simulated body made of the solid colliders on its object. Non-kinematic bodies
// write their pose back to the node each step; kinematic ones follow the node
// (also when it is a child of a moving node, such as the player's hand).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace qm {

struct PhysicsProxy;

enum class ForceMode { Force = 0, Acceleration = 1, Impulse = 2, VelocityChange = 3 };

class Rigidbody : public Component {
    QM_COMPONENT(Rigidbody)
public:
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    float Mass() const { return mass_; }
    void SetMass(float m);
    bool IsKinematic() const { return isKinematic_; }
    // Switching to non-kinematic starts the fall from the current pose, at rest.
    void SetIsKinematic(bool k);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool g);
    float Drag() const { return drag_; }
    void SetDrag(float d);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 AngularVelocity() const;  // radians per second
    void SetAngularVelocity(Vector3 w);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // At rest and out of the simulation until a contact, a push or a script wakes it.
    bool IsSleeping() const;

    // Centre of mass in world space.
    Vector3 WorldCenterOfMass() const;

private:
    friend class PhysicsWorld;
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    // Kept while the body is out of the world.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    PhysicsProxy* proxy_ = nullptr;
};

}  // namespace qm
