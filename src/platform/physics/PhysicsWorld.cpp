/*
 * Mirrors the scene's colliders and bodies in a Bullet world and runs its fixed step. A proxy owns
 * each collision object: a lone collider has its own, while colliders that join a body share the
 * body's and get their own back when it leaves. Before a query or step, Sync compares nodes and
 * shapes with what the proxy last saw, then moves or rebuilds the object. FixedStep syncs,
 * simulates, writes the poses of awake bodies to their nodes, and then collects pairs and delivers
 * calls. Components point back to proxies through proxy_, so the two have to change together.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace qm {

PhysicsWorld::Impl::Impl() {
    // The filter decides which pairs may meet, so Insert can add everything with the same group
    // and mask.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Bullet then refreshes bounds just for active objects. Whoever moves an object by hand must
    // update its bounds, as the sync methods do.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(Bt(Physics::gravity));
}

// The world holds bare pointers to the objects, so they are taken out before the proxies free
// them.
PhysicsWorld::Impl::~Impl() {
    for (auto& [k, p] : proxies)
        if (p->object) world.removeCollisionObject(p->object.get());
}

// ---- adding and removing ----

void PhysicsWorld::Impl::Insert(PhysicsProxy& p) {
    if (btRigidBody* b = p.Body())
        world.addRigidBody(b, 1, -1);
    else
        world.addCollisionObject(p.object.get(), 1, -1);
    // Being added counts as a move, which keeps the object awake long enough for its first
    // contacts to be found.
    p.movedAtStep = step;
    p.object->forceActivationState(Activation(p));
    if (btRigidBody* b = p.Body(); b && p.Dynamic()) {
        b->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
        b->activate(true);
    }
}

// A loose body at rest sleeps until something touches, pushes or moves it. Everything else
// (placed solids, triggers, doors, characters, a held thing) is awake on the steps it is added
// or moved and just after, then sleeps too: a pair with both sides asleep is not checked again,
// but keeps the contact it had, so a sleeping body in a trigger goes on getting its stay calls,
// and a moved thing, awake, wakes what it runs into.
int PhysicsWorld::Impl::Activation(const PhysicsProxy& p) const {
    if (p.Dynamic()) return ACTIVE_TAG;
    // Something moved at step 10 stays awake through steps 10 and 11 and is asleep from step 12,
    // unless it moves again.
    return step - p.movedAtStep <= 1 ? DISABLE_DEACTIVATION : ISLAND_SLEEPING;
}

// FixedStep calls this after syncing and before simulating, so a thing that has just moved is
// already awake for that step. Dynamic bodies are left to Bullet's own sleeping.
void PhysicsWorld::Impl::UpdateFixedActivation(PhysicsProxy& p) {
    if (p.Dynamic()) return;
    const int want = Activation(p);
    if (p.object->getActivationState() != want) p.object->forceActivationState(want);
}

// Bodies resting on or against `o` would hang in the air once it is gone or changed (a
// trigger holds nothing up).
void PhysicsWorld::Impl::WakeTouching(const btCollisionObject* o) {
    if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return;
    // Bullet's contact lists tell who touches `o`, and removing an object drops its lists. Callers
    // therefore wake the neighbours before they take it out.
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getBody0() == o) const_cast<btCollisionObject*>(m->getBody1())->activate(true);
        if (m->getBody1() == o) const_cast<btCollisionObject*>(m->getBody0())->activate(true);
    }
}

// Both the distance and the turn must be small, under 1 mm and 0.01 radians (about half a degree).
// SyncBody uses this to tell a nudge from a teleport.
bool PhysicsWorld::Impl::SamePlace(const btTransform& a, const btTransform& b) {
    constexpr float kMetres = 1e-3f, kRadians = 1e-2f;
    return a.getOrigin().distance2(b.getOrigin()) < kMetres * kMetres &&
           a.getRotation().angleShortestPath(b.getRotation()) < kRadians;
}

void PhysicsWorld::Impl::Reinsert(PhysicsProxy& p) {
    // Bullet asks the pair filter when two objects' bounds first meet, so a change of flags takes
    // effect for existing pairs only after the object is removed and added again.
    WakeTouching(p.object.get());
    if (btRigidBody* b = p.Body())
        world.removeRigidBody(b);
    else
        world.removeCollisionObject(p.object.get());
    Insert(p);
}

// Replaces just the three flags decided here and keeps the rest. The object is either kinematic or
// static, and a trigger also stops pushing back.
void PhysicsWorld::Impl::ApplyLoneFlags(PhysicsProxy& p) {
    int f = p.object->getCollisionFlags() &
            ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    f |= p.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (p.trigger) f |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p.object->setCollisionFlags(f);
}

// The shape, pose and flags are set before Insert, since Bullet works out bounds and pairs as the
// object is added. With `moving` the object is kinematic from the start instead of becoming so on
// a later move.
PhysicsProxy& PhysicsWorld::Impl::MakeLone(Collider& c, bool moving) {
    auto p = std::make_unique<PhysicsProxy>();
    p->collider = &c;
    p->trigger = c.isTrigger;
    p->moving = moving || dynamic_cast<CharacterController*>(&c) != nullptr;
    p->addedAtStep = step;
    p->object = std::make_unique<btCollisionObject>();
    p->object->setCollisionShape(BuildLoneShape(*p));
    // The proxy is on the heap, so this pointer and the collider's proxy_ stay good when Keep
    // takes over ownership.
    p->object->setUserPointer(p.get());
    p->object->setWorldTransform(Pose(c.node()));
    // Noting the version stops the next sync from taking this first placement for a move.
    p->poseVersion = c.node().PoseVersion();
    ApplyLoneFlags(*p);
    Insert(*p);
    c.proxy_ = p.get();
    auto& ref = *p;
    Keep(&c, std::move(p));
    return ref;
}

// Two steps of lookup: proxyOf leads from a component's address to a running number, and proxies
// from that number to the owned proxy. Storing under a key already in use frees the proxy it had.
void PhysicsWorld::Impl::Keep(const void* key, std::unique_ptr<PhysicsProxy> p) {
    auto [it, fresh] = proxyOf.try_emplace(key, proxiesAdded);
    if (!fresh) {
        proxies.erase(it->second);
        it->second = proxiesAdded;
    }
    proxies[proxiesAdded++] = std::move(p);
}

// An unknown key does nothing. Neighbours are woken and the object leaves the world before the
// erase frees it. The component's proxy_ is left alone, so callers clear or replace it themselves.
void PhysicsWorld::Impl::DropProxy(const void* key) {
    auto of = proxyOf.find(key);
    if (of == proxyOf.end()) return;
    auto it = proxies.find(of->second);
    proxyOf.erase(of);
    if (it == proxies.end()) return;
    PhysicsProxy& p = *it->second;
    WakeTouching(p.object.get());
    if (btRigidBody* b = p.Body())
        world.removeRigidBody(b);
    else
        world.removeCollisionObject(p.object.get());
    proxies.erase(it);
}

// Creates the Bullet body the first time and later changes it in place, so its address and
// velocity survive a rebuild. An existing body must be out of the world by then, as RebuildBody
// sees to.
void PhysicsWorld::Impl::BuildBody(Rigidbody& rb, PhysicsProxy& p) {
    btCollisionShape* shape = BuildBodyShape(p);
    btVector3 inertia(0, 0, 0);
    // To Bullet, mass 0 means a body that forces cannot move. A dynamic body gets at least 1e-4,
    // so it is not taken for one.
    float mass = rb.IsKinematic() ? 0.0f : std::max(rb.Mass(), 1e-4f);
    if (mass > 0 && !p.parts.empty())
        shape->calculateLocalInertia(mass, inertia);
    else if (mass > 0)
        inertia = btVector3(1, 1, 1) * mass * 0.1f;
    btRigidBody* b = p.Body();
    if (!b) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = Pose(rb.node());
        info.m_friction = 0.6f;
        p.object = std::make_unique<btRigidBody>(info);
        p.object->setUserPointer(&p);
        b = p.Body();
    } else {
        b->setCollisionShape(shape);
        b->setMassProps(mass, inertia);
        b->updateInertiaTensor();
    }
    // Bullet marks a body of mass 0 as static. That mark is cleared here, and a kinematic body
    // gets its own flag instead.
    int f = b->getCollisionFlags() &
            ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.IsKinematic()) f |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b->setCollisionFlags(f);
    b->setDamping(rb.drag_, rb.angularDrag_);
    // Without this flag, Bullet would put the world's gravity back on the body when it is added
    // again.
    b->setFlags(rb.UseGravity() ? (b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY)
                                : (b->getFlags() | BT_DISABLE_WORLD_GRAVITY));
    // Bullet turns gravity into a force using the body's mass, so this comes after the mass is
    // set.
    b->setGravity(rb.UseGravity() && !rb.IsKinematic() ? world.getGravity() : btVector3(0, 0, 0));
    p.poseVersion = rb.node().PoseVersion();
}

void PhysicsWorld::Impl::RebuildBody(PhysicsProxy& p) {
    btRigidBody* b = p.Body();
    WakeTouching(b);
    world.removeRigidBody(b);
    BuildBody(*p.rb, p);
    Insert(p);
}

// ---- pose sync ----

void PhysicsWorld::Impl::Sync(bool force) {
    // Unforced, the walk over the proxies is skipped while no pose has changed within the same
    // frame. A shape or trigger edit made after that is then picked up in the next frame or by a
    // forced sync.
    uint64_t clock = Node::PoseClock();
    if (!force && clock == syncedClock && Time::frameCount == syncedFrame) return;
    syncedFrame = Time::frameCount;
    for (auto& [k, up] : proxies) {
        PhysicsProxy& p = *up;
        if (p.rb)
            SyncBody(p);
        else
            SyncLone(p);
    }
    syncedClock = Node::PoseClock();
}

void PhysicsWorld::Impl::SyncLone(PhysicsProxy& p, bool force) {
    Collider& c = *p.collider;
    ColliderShape s = c.Shape();
    Node& n = c.node();
    bool rebuilt = false;
    // Anything baked into the shape or flags needs a rebuild: sizes, trigger state or scale.
    // RefreshCollider forces one even when nothing compares as different.
    if (force || !(s == p.shape) || c.isTrigger != p.trigger || !(n.LossyScale() == p.scale)) {
        p.trigger = c.isTrigger;
        p.object->setCollisionShape(BuildLoneShape(p));
        ApplyLoneFlags(p);
        Reinsert(p);
        // Makes the code below apply the pose even though the node's version may be unchanged.
        rebuilt = true;
    }
    uint64_t v = n.PoseVersion();
    if (v == p.poseVersion && !rebuilt) return;
    p.poseVersion = v;
    p.movedAtStep = step;
    p.object->setWorldTransform(Pose(n));
    // Moves in the first steps count as placing the thing. Added at step 5, it stays static if
    // moved by step 6, and turns kinematic if moved at step 7 or later.
    if (!p.moving && step > p.addedAtStep + 1) {
        // Placed things that start moving later (doors, the enemy's volumes) become kinematic.
        p.moving = true;
        ApplyLoneFlags(p);
        Reinsert(p);
    } else {
        world.updateSingleAabb(p.object.get());
    }
}

void PhysicsWorld::Impl::SyncBody(PhysicsProxy& p) {
    Rigidbody& rb = *p.rb;
    // The counts are compared first, so the loop below can index both lists safely up to the same
    // length.
    bool changed = !(rb.node().LossyScale() == p.scale) || p.partShapes.size() != p.parts.size();
    for (size_t i = 0; !changed && i < p.parts.size(); ++i)
        changed = !(p.parts[i]->Shape() == p.partShapes[i]);
    if (changed) RebuildBody(p);
    uint64_t v = rb.node().PoseVersion();
    // A rebuild has already stored the node's latest version, so the versions match even if the
    // node moved as well. Testing `changed` keeps that move from being lost.
    if (v == p.poseVersion && !changed) return;
    p.poseVersion = v;
    btRigidBody* b = p.Body();
    if (rb.IsKinematic()) {
        // The solver derives the kinematic velocity from this pose change.
        p.movedAtStep = step;
        b->setWorldTransform(Pose(rb.node()));
    } else {
        // Moved by game code: teleport. A nudge (a trap set upright again) leaves a sleeper asleep.
        const btTransform to = Pose(rb.node());
        // Compared before the body's transform is overwritten; afterwards the two would be equal
        // and nothing would wake.
        if (!SamePlace(b->getWorldTransform(), to)) b->activate(true);
        b->setWorldTransform(to);
        b->setInterpolationWorldTransform(to);
    }
    world.updateSingleAabb(b);
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& [k, up] : proxies) {
        PhysicsProxy& p = *up;
        if (!p.Dynamic()) continue;
        btRigidBody* b = p.Body();
        if (!b->isActive()) continue;  // asleep: the node still holds its pose
        const btTransform& t = b->getWorldTransform();
        Node& n = p.rb->node();
        n.SetPositionAndRotation(Qm(t.getOrigin()), Qm(t.getRotation()));
        // Writing the node raises its version. Storing the new one keeps the next sync from taking
        // this write for a teleport.
        p.poseVersion = n.PoseVersion();
    }
}

// ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Components can outlive the world. With proxy_ cleared, their later calls return early instead of
// reaching freed proxies.
PhysicsWorld::~PhysicsWorld() {
    for (auto& [k, p] : impl_->proxies) {
        if (p->collider) p->collider->proxy_ = nullptr;
        if (p->rb) {
            p->rb->proxy_ = nullptr;
            for (Collider* c : p->parts) c->proxy_ = nullptr;
        }
    }
}

REGISTER_ENGINE_SYSTEM(Physics, [](Engine& e, Devices) { InstallSystem<PhysicsWorld>(e); });

PhysicsWorld* PhysicsWorld::Get() {
    return RequireSystem<PhysicsWorld>("PhysicsWorld");
}
PhysicsWorld* PhysicsWorld::GetOrNull() {
    return FindSystem<PhysicsWorld>();
}

int PhysicsWorld::ColliderCount() const {
    return impl_->world.getNumCollisionObjects();
}

void PhysicsWorld::AddCollider(Collider& c) {
    QM_ASSERT(c.gameObject(), "a collider joins the world from its OnEnable: add it to an object first");
    QM_ASSERT(!c.proxy_, "a collider joins the world once, from its OnEnable: call Refresh to apply changes");
    if (c.proxy_ || !c.gameObject()) return;
    SceneObject* o = c.gameObject();
    Rigidbody* rb = o ? o->GetComponent<Rigidbody>() : nullptr;
    // A collider joins a body only if that body is already in the world. Otherwise it stands alone
    // until AddBody takes it over.
    if (rb && rb->proxy_ && Impl::JoinsBody(c)) {
        PhysicsProxy& p = *rb->proxy_;
        p.parts.push_back(&c);
        c.proxy_ = &p;
        impl_->RebuildBody(p);
        return;
    }
    impl_->MakeLone(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.proxy_) return;
    PhysicsProxy* p = c.proxy_;
    c.proxy_ = nullptr;
    if (p->rb) {
        auto& parts = p->parts;
        // The part leaves the list before the rebuild, so the new compound and inertia are made
        // without it.
        parts.erase(std::remove(parts.begin(), parts.end(), &c), parts.end());
        impl_->RebuildBody(*p);
    } else {
        impl_->DropProxy(&c);
    }
    impl_->ExitPairsOf(c);
}

void PhysicsWorld::RefreshCollider(Collider& c) {
    if (!c.proxy_) return;
    if (c.proxy_->rb) {
        // Which proxy a collider belongs to depends on JoinsBody, so a changed answer means
        // leaving one and joining the other through remove and add. With the same answer, its
        // present proxy is rebuilt.
        if (!Impl::JoinsBody(c)) {  // became a trigger: leave the body
            RemoveCollider(c);
            AddCollider(c);
            return;
        }
        impl_->RebuildBody(*c.proxy_);
    } else if (c.gameObject()->GetComponent<Rigidbody>() && Impl::JoinsBody(c) &&
               c.gameObject()->GetComponent<Rigidbody>()->proxy_) {
        RemoveCollider(c);
        AddCollider(c);
    } else {
        impl_->SyncLone(*c.proxy_, true);
    }
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    QM_ASSERT(rb.gameObject(), "a body joins the world from its OnEnable: add it to an object first");
    QM_ASSERT(!rb.proxy_,
              "a body joins the world once, from its OnEnable: call RefreshBody to apply changes");
    if (rb.proxy_ || !rb.gameObject()) return;
    auto p = std::make_unique<PhysicsProxy>();
    p->rb = &rb;
    p->addedAtStep = impl_->step;
    // Solid colliders already in the world join the body.
    for (Collider* c : rb.gameObject()->GetComponents<Collider>()) {
        // A collider without a proxy is not in the world yet; its own AddCollider will join it to
        // this body later.
        if (!c->proxy_ || !Impl::JoinsBody(*c)) continue;
        // This frees the proxy that c->proxy_ points to, so the pointer is replaced at once.
        impl_->DropProxy(c);
        c->proxy_ = p.get();
        p->parts.push_back(c);
    }
    impl_->BuildBody(rb, *p);
    btRigidBody* b = p->Body();
    // Velocities set while the body was out of the world were kept on the component and take
    // effect here.
    b->setLinearVelocity(Bt(rb.velocity_));
    b->setAngularVelocity(Bt(rb.angularVelocity_));
    impl_->Insert(*p);
    rb.proxy_ = p.get();
    impl_->Keep(&rb, std::move(p));
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (!rb.proxy_) return;
    PhysicsProxy* p = rb.proxy_;
    // Saved before the Bullet body is freed, so reads still work afterwards and a later AddBody
    // carries on with the same motion.
    rb.velocity_ = Qm(p->Body()->getLinearVelocity());
    rb.angularVelocity_ = Qm(p->Body()->getAngularVelocity());
    // A copy, because dropping the proxy frees the original list while the colliders still need
    // proxies of their own.
    std::vector<Collider*> parts = p->parts;
    rb.proxy_ = nullptr;
    impl_->DropProxy(&rb);
    for (Collider* c : parts) {
        c->proxy_ = nullptr;
        impl_->MakeLone(*c, true);
    }
}

void PhysicsWorld::RefreshBody(Rigidbody& rb) {
    if (!rb.proxy_) return;
    // Must come before the rebuild, which stores the node's latest version and would hide a move
    // that has not been applied yet.
    impl_->Sync(true);
    PhysicsProxy& p = *rb.proxy_;
    btRigidBody* b = p.Body();
    // Read from the Bullet body, which still has the old state; the rebuild overwrites it with the
    // new one.
    bool wasKinematic = b->isKinematicObject();
    impl_->RebuildBody(p);
    if (wasKinematic && !rb.IsKinematic()) {
        // Dropped from the hand: start from the current pose, at rest.
        b->setWorldTransform(Pose(rb.node()));
        b->setInterpolationWorldTransform(b->getWorldTransform());
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
    }
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& c) {
    return c.proxy_ ? c.proxy_->rb : nullptr;
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& rb, bool angular) const {
    // Out of the world, the component's stored value answers; in it, the simulation's does.
    if (!rb.proxy_) return angular ? rb.angularVelocity_ : rb.velocity_;
    btRigidBody* b = rb.proxy_->Body();
    return Qm(angular ? b->getAngularVelocity() : b->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rb, Vector3 v, bool angular) {
    (angular ? rb.angularVelocity_ : rb.velocity_) = v;
    if (!rb.proxy_) return;
    btRigidBody* b = rb.proxy_->Body();
    // Bullet does not move a sleeping body, so a new velocity would have no effect without waking
    // it.
    b->activate(true);
    if (angular)
        b->setAngularVelocity(Bt(v));
    else
        b->setLinearVelocity(Bt(v));
}

void PhysicsWorld::ApplyForce(Rigidbody& rb, Vector3 f, ForceMode mode, const Vector3* at, bool torque) {
    if (!rb.proxy_ || rb.IsKinematic()) return;
    btRigidBody* b = rb.proxy_->Body();
    b->activate(true);
    float mass = std::max(rb.Mass(), 1e-4f);
    btVector3 v = Bt(f);
    // Bullet wants the point relative to the centre of mass, in world directions. Torque modes
    // ignore it.
    btVector3 rel = at ? Bt(*at) - b->getCenterOfMassPosition() : btVector3(0, 0, 0);
    // Bullet divides by the mass, so multiplying first makes these modes independent of it: a
    // change of 2 on mass 5 becomes an impulse of 10, which gives 2. The floor on the mass matches
    // BuildBody's, so the two cancel.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) v *= mass;
    // Forces add up until the next step spreads them over its duration; impulses change the
    // velocity at once.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        if (torque)
            b->applyTorque(v);
        else if (at)
            b->applyForce(v, rel);
        else
            b->applyCentralForce(v);
    } else {
        if (torque)
            b->applyTorqueImpulse(v);
        else if (at)
            b->applyImpulse(v, rel);
        else
            b->applyCentralImpulse(v);
    }
}

bool PhysicsWorld::IsBodySleeping(const Rigidbody& rb) const {
    return rb.proxy_ && !rb.proxy_->Body()->isActive();
}

// Sleeping bodies would not notice that gravity has changed and would stay where they are, even in
// mid-air.
void PhysicsWorld::Impl::WakeAll() {
    for (auto& [k, p] : proxies)
        if (p->Dynamic()) p->object->activate(true);
}

Vector3 PhysicsWorld::BodyCenterOfMass(const Rigidbody& rb) const {
    if (!rb.proxy_) return rb.node().Position();
    return Qm(rb.proxy_->Body()->getCenterOfMassPosition());
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    // Compared before the world takes the new value, since afterwards no change could be seen.
    if (!(Qm(m.world.getGravity()) == Physics::gravity)) m.WakeAll();
    m.world.setGravity(Bt(Physics::gravity));
    m.Sync(true);
    for (auto& [k, p] : m.proxies) {
        m.UpdateFixedActivation(*p);
        if (btRigidBody* b = p->Body()) {
            // Velocities are noted before the solver runs, because collisions in this step will
            // change them.
            p->preLinear = b->getLinearVelocity();
            p->preAngular = b->getAngularVelocity();
            // The world hands new gravity just to active bodies, so it is set here for sleeping
            // ones too.
            if (p->rb->UseGravity() && !p->rb->IsKinematic()) b->setGravity(m.world.getGravity());
        }
    }
    // With 0 substeps Bullet takes exactly one step of length dt, without saving up or splitting
    // time.
    m.world.stepSimulation(dt, 0, dt);
    // Nodes get their new poses before the pairs are collected and delivered, so called code sees
    // where things ended up.
    m.WriteBack();
    ++m.step;
    m.CollectPairs();
    m.Deliver();
    m.syncedClock = 0;  // delivered calls may have moved things
}

}  // namespace qm
