#pragma once
// The physics world of the running engine (Bullet behind a pimpl). It steps at the
// engine's fixed step, then delivers trigger calls (enter, stay every step, exit) and
// contact calls to the components of both objects.
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace qm {

class Collider;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The running engine's physics world; a missing one is reported (InstallEngineSystems adds it).
    static PhysicsWorld* Get();
    // The same, quietly null when there is none.
    static PhysicsWorld* GetOrNull();

    void FixedStep(float dt) override;

    // Called by the components.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void RefreshCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void RefreshBody(Rigidbody& rb);
    static Rigidbody* BodyOf(const Collider& c);
    Vector3 BodyVelocity(const Rigidbody& rb, bool angular) const;
    void SetBodyVelocity(Rigidbody& rb, Vector3 v, bool angular);
    void ApplyForce(Rigidbody& rb, Vector3 force, ForceMode mode, const Vector3* atPosition, bool torque);
    Vector3 BodyCenterOfMass(const Rigidbody& rb) const;
    bool IsBodySleeping(const Rigidbody& rb) const;
    CollisionFlags MoveCharacter(CharacterController& cc, Vector3 motion);

    // Queries (Physics:: forwards here).
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool hitTriggers,
                 RaycastHit* hit);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask,
                    bool hitTriggers, RaycastHit* hit);
    std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask, bool hitTriggers);

    int ColliderCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qm
