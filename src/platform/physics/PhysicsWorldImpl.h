#pragma once
// Inside the physics world: the Bullet objects behind the colliders and bodies, and the
// pair records that trigger and contact calls come from. Shared by the physics world's
// files (membership and pose sync, shapes, contacts, queries, the character's move);
// nothing outside src/platform/physics includes it.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

namespace qm {

inline btVector3 Bt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 Qm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion Bt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion Qm(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform Pose(const Node& n) {
    return btTransform(Bt(n.Rotation()), Bt(n.Position()));
}

// One Bullet collision object: a lone collider, a character capsule, or a rigid body
// made of the solid colliders of its object.
struct PhysicsProxy {
    Collider* collider = nullptr;  // lone collider or character
    Rigidbody* rb = nullptr;       // body
    std::vector<Collider*> parts;  // the body's colliders, by compound child index
    std::vector<ColliderShape> partShapes;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshes;
    std::vector<std::vector<int>> meshIndices;
    std::vector<std::vector<btScalar>> meshVertices;
    btCollisionShape* root = nullptr;
    std::unique_ptr<btCollisionObject> object;
    ColliderShape shape;  // a lone collider's shape as built
    Vector3 scale{1, 1, 1};
    uint64_t poseVersion = 0;
    uint64_t addedAtStep = 0;
    uint64_t movedAtStep = 0;  // added, rebuilt or moved (by game code, a character's walk)
    bool trigger = false;
    bool moving = false;  // kinematic: moved after it was placed, or a character
    btVector3 preLinear{0, 0, 0}, preAngular{0, 0, 0};

    SceneObject& Owner() const { return rb ? *rb->gameObject() : *collider->gameObject(); }
    bool Dynamic() const { return rb && !rb->IsKinematic(); }
    bool Static() const { return !rb && !moving; }
    btRigidBody* Body() const { return rb ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    Collider* Part(int index) const {
        if (!rb) return collider;
        if (parts.empty()) return nullptr;
        return index >= 0 && index < static_cast<int>(parts.size()) ? parts[static_cast<size_t>(index)]
                                                                    : parts[0];
    }
};

inline PhysicsProxy* ProxyOf(const btCollisionObject* o) {
    return static_cast<PhysicsProxy*>(o->getUserPointer());
}

// Only pairs that can produce a call or a response: a dynamic body, or a trigger
// with at least one side that moves.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Two colliders touching, the one made first as a: the pairs' calls go out in an order that
// is the same from run to run (an order by address is not).
struct PairKey {
    Collider* a = nullptr;
    Collider* b = nullptr;
    uint64_t madeA = 0, madeB = 0;
    bool operator<(const PairKey& o) const { return madeA != o.madeA ? madeA < o.madeA : madeB < o.madeB; }
};
struct PairState {
    bool trigger = false;
    bool entered = false;  // enter delivered
    uint64_t seenStep = 0;
    Collision forA, forB;  // latest contact data, from each side
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    // In the order they were added, so that every walk over them (the pose sync decides the
    // order of Bullet's objects) is the same from run to run, as a table by address is not.
    std::map<uint64_t, std::unique_ptr<PhysicsProxy>> proxies;
    std::unordered_map<const void*, uint64_t> proxyOf;  // by collider or body
    uint64_t proxiesAdded = 0;
    std::map<PairKey, PairState> pairs;
    uint64_t step = 1;
    uint64_t syncedClock = 0;
    int syncedFrame = -1;
    bool delivering = false;

    Impl();
    ~Impl();

    // Shapes (PhysicsShapes.cpp).
    btCollisionShape* BuildShape(PhysicsProxy& p, const ColliderShape& s, Vector3 scale, btTransform* local);
    void ClearShapes(PhysicsProxy& p);
    btCollisionShape* BuildLoneShape(PhysicsProxy& p);
    btCollisionShape* BuildBodyShape(PhysicsProxy& p);

    // Adding and removing (PhysicsWorld.cpp).
    // Below these speeds (metres and radians a second) for two seconds a loose body sleeps.
    static constexpr float kSleepLinearSpeed = 0.1f;
    static constexpr float kSleepAngularSpeed = 0.5f;
    void Insert(PhysicsProxy& p);
    int Activation(const PhysicsProxy& p) const;
    // What is not a loose body sleeps once it has stood still for a step.
    void UpdateFixedActivation(PhysicsProxy& p);
    void WakeTouching(const btCollisionObject* o);
    // Within a millimetre and about half a degree.
    static bool SamePlace(const btTransform& a, const btTransform& b);
    void WakeAll();
    void Reinsert(PhysicsProxy& p);
    void ApplyLoneFlags(PhysicsProxy& p);
    PhysicsProxy& MakeLone(Collider& c, bool moving = false);
    void Keep(const void* key, std::unique_ptr<PhysicsProxy> p);
    void DropProxy(const void* key);
    static bool JoinsBody(const Collider& c) {
        return !c.isTrigger && dynamic_cast<const CharacterController*>(&c) == nullptr;
    }
    void BuildBody(Rigidbody& rb, PhysicsProxy& p);
    void RebuildBody(PhysicsProxy& p);

    // Pose sync (PhysicsWorld.cpp).
    void Sync(bool force);
    void SyncLone(PhysicsProxy& p, bool force = false);
    void SyncBody(PhysicsProxy& p);
    void WriteBack();

    // Pairs, trigger and contact calls (PhysicsContacts.cpp).
    Vector3 PointVelocity(const PhysicsProxy* p, const btVector3& at) const;
    void CollectPairs();
    void FillSides(const PairKey& k, PairState& s);
    void Deliver();
    // Exit calls for every pair of a collider that leaves the world.
    void ExitPairsOf(Collider& c);

    // Queries (PhysicsQueries.cpp).
    bool Passes(const btCollisionObject* o, int layerMask, bool hitTriggers, const SceneObject* ignoreBelow,
                const PhysicsProxy* self) const;
    void FillHit(RaycastHit* hit, const btCollisionObject* o, int index, Vector3 point, Vector3 normal,
                 float dist);
    struct SweepHit {
        bool hit = false;
        float fraction = 1;
        btVector3 normal, point;
        const btCollisionObject* object = nullptr;
        int index = -1;
    };
    struct SweepCallback;
    struct OverlapCallback;
    SweepHit Sweep(const btConvexShape* shape, const btVector3& from, const btVector3& to, int mask,
                   bool triggers, const SceneObject* ignoreBelow, const PhysicsProxy* self, bool opposingOnly,
                   const std::vector<const btCollisionObject*>* skip = nullptr);
    // What a query shape placed at `at` overlaps (object and part index).
    std::vector<std::pair<const btCollisionObject*, int>> Overlaps(btCollisionShape* shape,
                                                                   const btVector3& at, int mask,
                                                                   bool triggers);
    // Where `shape` at `at` has to go to overlap no solid thing (but `self` and what is below
    // `ignoreBelow`): a few pushes out along the deepest contacts.
    btVector3 PushOut(btCollisionShape* shape, btVector3 at, const SceneObject* ignoreBelow,
                      const PhysicsProxy* self);
};

}  // namespace qm
