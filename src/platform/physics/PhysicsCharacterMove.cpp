// The character capsule's move in the physics world: the motor's collide and slide on
// Bullet's sweeps, then pushes and hit calls.
#include <algorithm>

#include "platform/core/Time.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace qm {

CollisionFlags PhysicsWorld::MoveCharacter(CharacterController& cc, Vector3 motion) {
    Impl& m = *impl_;
    PhysicsProxy* p = cc.proxy_;
    if (!p) return CollisionFlags::None;
    m.Sync(false);
    m.SyncLone(*p);
    Node& n = cc.node();
    const Vector3 startNode = n.Position();
    CharacterMotor motor;
    motor.radius = cc.radius;
    motor.height = cc.height;
    motor.skinWidth = cc.skinWidth;
    motor.slopeLimit = cc.slopeLimit;
    motor.stepOffset = cc.stepOffset;
    btCapsuleShape capsule(motor.SweptRadius(), motor.CylinderLength());
    SceneObject* self = cc.gameObject();
    const Vector3 centerOffset = n.Rotation() * cc.center;

    // Out of anything we overlap (after a resize, or something moved into us).
    const btVector3 start = m.PushOut(&capsule, Bt(startNode + centerOffset), self, p);
    const CapsuleSweep sweep = [&](Vector3 from, Vector3 to, bool opposingOnly) {
        const Impl::SweepHit h =
            m.Sweep(&capsule, Bt(from), Bt(to), Physics::AllLayers, false, self, p, opposingOnly);
        CapsuleSweepHit out;
        out.hit = h.hit;
        out.fraction = h.fraction;
        out.normal = Qm(h.normal);
        out.point = Qm(h.point);
        out.object = h.object;
        out.part = h.index;
        return out;
    };
    const CharacterMotor::Result moved = motor.Move(Qm(start), motion, cc.IsGrounded(), sweep);

    // What it ran into, once per collider, in the order met.
    std::vector<ControllerColliderHit> hits;
    const Vector3 moveDir = motion.Magnitude() > 1e-6f ? motion.Normalized() : Vector3{};
    for (const CapsuleSweepHit& h : moved.hits) {
        const PhysicsProxy* hp = ProxyOf(static_cast<const btCollisionObject*>(h.object));
        Collider* collider = hp->Part(h.part);
        if (std::any_of(hits.begin(), hits.end(), [&](auto& e) { return e.collider == collider; })) continue;
        ControllerColliderHit hit;
        hit.controller = &cc;
        hit.collider = collider;
        hit.rigidbody = hp->rb;
        hit.gameObject = &hp->Owner();
        hit.point = h.point;
        hit.normal = h.normal;
        hit.moveDirection = moveDir;
        hit.moveLength = motion.Magnitude();
        hits.push_back(hit);
    }

    const Vector3 endNode = moved.position - centerOffset;
    n.SetPosition(endNode);
    p->object->setWorldTransform(Pose(n));
    p->poseVersion = n.PoseVersion();
    p->movedAtStep = m.step;
    m.world.updateSingleAabb(p->object.get());
    cc.collisionFlags_ = moved.flags;
    const float dt = Time::deltaTime > 0 ? Time::deltaTime : Time::fixedDeltaTime;
    cc.velocity_ = (endNode - startNode) / dt;
    // Loose bodies in the way are shoved along at walking speed (less for heavy ones);
    // the hit calls below may add their own push.
    const Vector3 wishVel = Vector3{motion.x, 0, motion.z} / dt;
    for (auto& h : hits) {
        if (!h.rigidbody || h.rigidbody->IsKinematic() || !h.rigidbody->proxy_) continue;
        btRigidBody* b = h.rigidbody->proxy_->Body();
        const Vector3 push =
            CharacterMotor::PushVelocity(wishVel, h.normal, Qm(b->getLinearVelocity()), h.rigidbody->Mass());
        if (push.SqrMagnitude() > 0) {
            b->activate(true);
            b->setLinearVelocity(b->getLinearVelocity() + Bt(push));
        }
    }
    Ref<CharacterController> alive(&cc);
    for (auto& h : hits) {
        if (!alive) break;
        self->ForEachComponent([&](Component& c) {
            if (c.IsActiveAndEnabled()) c.OnCharacterHit(h);
        });
    }
    return moved.flags;
}

}  // namespace qm
