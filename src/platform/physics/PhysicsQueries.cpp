// Scene queries on the physics world: rays, sweeps and overlaps.
#include <algorithm>
#include <cmath>

#include "platform/core/Assert.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace qm {
namespace {
// Passes compares the ancestor itself on its own, so this test need only cover the nodes under it.
bool IsBelow(const Node& n, const SceneObject& ancestor) {
    return n.IsChildOf(&ancestor.node);
}

// Exact ray tests for the shapes most of a level is made of: Bullet's general convex cast
// is several times slower for them. Like Bullet's, a ray starting inside reports nothing.
// `from`/`delta` are the ray as a segment; returns the fraction along it and the normal.
bool RayBox(const btTransform& t, const btVector3& half, const btVector3& from, const btVector3& delta,
            float& frac, btVector3& normal) {
    // The basis is a pure rotation, so its transpose is its inverse. In the box's own frame the
    // faces lie along the axes and each axis can be clipped by itself.
    const btMatrix3x3 inv = t.getBasis().transpose();
    const btVector3 o = inv * (from - t.getOrigin());
    const btVector3 d = inv * delta;
    // The interval starts as the whole segment, so a face behind the start or past the end drops
    // out by itself. With half size 1, a start at x = -3 and a delta of 4, the x faces give 0.5
    // and 1: the hit is at fraction 0.5 with normal -x.
    float tmin = 0, tmax = 1;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces crosses neither, and dividing by d[i] would blow
        // up. It misses if it runs outside them; otherwise this axis sets no limit.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
        float s1 = -1;
        // Going the negative way, the ray meets the +half face first, so the entry and exit swap
        // and the normal points along +axis.
        if (t1 > t2) {
            std::swap(t1, t2);
            s1 = 1;
        }
        // The ray is inside the box only once it has entered all three pairs of faces, so the
        // latest entry names the face that was hit. Starting on or past a face gives t1 of 0 or
        // less and claims no axis.
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s1;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0) return false;  // starts inside
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    normal = t.getBasis() * n;
    frac = tmin;
    return true;
}

// Solves |m + t * delta|^2 = r^2 for the nearer root. Because delta is not normalised, t is
// directly the fraction. For radius 1 at the origin, from (-3,0,0) and delta (4,0,0): c = 8, a =
// 16, b = -12, disc = 16, so t = (12 - 4) / 16 = 0.5.
bool RaySphere(const btVector3& centre, float r, const btVector3& from, const btVector3& delta, float& frac,
               btVector3& normal) {
    const btVector3 m = from - centre;
    const float c = m.dot(m) - r * r;
    if (c <= 0) return false;  // starts inside
    const float a = delta.dot(delta), b = m.dot(delta);
    // The start is outside by now, so b > 0 means the ray is leaving and both roots lie behind it.
    // A tiny a would make the division below meaningless.
    if (b > 0 || a < 1e-12f) return false;
    const float disc = b * b - a * c;
    if (disc < 0) return false;
    const float t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return false;
    frac = t;
    normal = (from + delta * t - centre).normalized();
    return true;
}

// A query's own numbers: a NaN would reach Bullet's tree of bounds. An infinite distance is
// fine (the query stops at 100 km); a zero direction or distance finds nothing.
bool QueryIsValid(Vector3 origin, Vector3 direction, float maxDistance) {
    // The conditions are returned as well as asserted, so a caller still turns the query away
    // where the assert lets execution go on.
    QM_ASSERT(origin.IsFinite() && direction.IsFinite(),
              "a query's origin and direction are finite: check what they were computed from");
    QM_ASSERT(!std::isnan(maxDistance), "a query's distance is a number (Physics::Infinity for no limit)");
    return origin.IsFinite() && direction.IsFinite() && !std::isnan(maxDistance);
}

// Zero is accepted here; the sphere queries raise it to 0.001 before they build their shape.
bool RadiusIsValid(float radius) {
    QM_ASSERT(std::isfinite(radius) && radius >= 0, "a query's radius is finite and 0 or more");
    return std::isfinite(radius) && radius >= 0;
}
}  // namespace

// The one filter shared by rays, sweeps and overlaps. The proxy test comes first because the later
// tests read through it. A null ignoreBelow or self switches that test off.
bool PhysicsWorld::Impl::Passes(const btCollisionObject* o, int layerMask, bool hitTriggers,
                                const SceneObject* ignoreBelow, const PhysicsProxy* self) const {
    auto* p = ProxyOf(o);
    if (!p || p == self) return false;
    if (p->trigger && !hitTriggers) return false;
    SceneObject& owner = p->Owner();
    // Masking the layer with 31 keeps the shift in range, and unsigned arithmetic makes bit 31
    // usable. Layer 3 becomes bit 8, so a mask of 9 lets it through and a mask of 1 does not.
    if (!(static_cast<unsigned>(layerMask) & (1u << (owner.layer & 31)))) return false;
    if (ignoreBelow && (&owner == ignoreBelow || IsBelow(owner.node, *ignoreBelow))) return false;
    return true;
}

// A null hit is allowed, for callers who want just the yes or no. The index is the one Bullet gave
// for the part that was struck, or -1 where it gave none, and dist is in world units, not a
// fraction.
void PhysicsWorld::Impl::FillHit(RaycastHit* hit, const btCollisionObject* o, int index, Vector3 point,
                                 Vector3 normal, float dist) {
    if (!hit) return;
    PhysicsProxy* p = ProxyOf(o);
    hit->point = point;
    hit->normal = normal;
    hit->distance = dist;
    hit->collider = p->Part(index);
    hit->rigidbody = p->rb;
    hit->gameObject = &p->Owner();
}

// Collects the nearest hit of one sweep. It must be given the same end points as the sweep, since
// dir is worked out from them and decides which surfaces oppose the motion.
struct PhysicsWorld::Impl::SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const Impl* impl;
    int mask;
    bool triggers;
    const SceneObject* ignoreBelow;
    const PhysicsProxy* self;
    btVector3 dir;
    bool opposingOnly;
    // Borrowed, like the other pointers here: the list has to live until the sweep is over. Null
    // skips nothing.
    const std::vector<const btCollisionObject*>* skip = nullptr;
    int index = -1;
    SweepCallback(const Impl* i, const btVector3& from, const btVector3& to, int m, bool t,
                  const SceneObject* ig, const PhysicsProxy* s, bool opposing)
        : ClosestConvexResultCallback(from, to),
          impl(i),
          mask(m),
          triggers(t),
          ignoreBelow(ig),
          self(s),
          dir((to - from).length2() > 0 ? (to - from).normalized() : btVector3(0, 0, 0)),
          opposingOnly(opposing) {}
    // Refusing an object here spares its exact test and keeps it from shortening the sweep, so
    // something valid behind it can still be found.
    bool needsCollision(btBroadphaseProxy* bp) const override {
        auto* o = static_cast<btCollisionObject*>(bp->m_clientObject);
        if (skip && std::find(skip->begin(), skip->end(), o) != skip->end()) return false;
        return impl->Passes(o, mask, triggers, ignoreBelow, self);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Bullet may give the normal in the struck object's frame, so it is turned to world space
        // before it is compared with dir. Returning the old fraction for a rejected surface leaves
        // the search range as it was.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces we slide along or move away from do not stop the sweep.
        if (opposingOnly && n.dot(dir) > -1e-3f) return m_closestHitFraction;
        // For a compound of convex parts, Bullet passes the child's number in m_triangleIndex. A
        // plain shape comes without shape info and gets -1.
        index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Moves the shape in a straight line without turning it, and reports the first thing it meets. The
// fraction is of the way from `from` to `to`, so the caller multiplies by its length: 0.25 of an 8
// m sweep is 2 m.
PhysicsWorld::Impl::SweepHit PhysicsWorld::Impl::Sweep(const btConvexShape* shape, const btVector3& from,
                                                       const btVector3& to, int mask, bool triggers,
                                                       const SceneObject* ignoreBelow,
                                                       const PhysicsProxy* self, bool opposingOnly,
                                                       const std::vector<const btCollisionObject*>* skip) {
    SweepHit h;
    // Under a millionth of a unit there is no usable direction, so the sweep counts as a miss.
    if ((to - from).length2() < 1e-12f) return h;
    SweepCallback cb(this, from, to, mask, triggers, ignoreBelow, self, opposingOnly);
    cb.skip = skip;
    btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
    world.convexSweepTest(shape, a, b, cb, 0.0f);
    if (!cb.hasHit()) return h;
    h.hit = true;
    h.fraction = cb.m_closestHitFraction;
    // A zero normal cannot be normalised without producing NaN, so straight up stands in for it.
    h.normal = cb.m_hitNormalWorld.length2() > 0 ? cb.m_hitNormalWorld.normalized() : btVector3(0, 1, 0);
    h.point = cb.m_hitPointWorld;
    h.object = cb.m_hitCollisionObject;
    h.index = cb.index;
    return h;
}

// Gathers what a probe touches. Overlaps uses the list in found; PushOut sets pushing and uses the
// displacement in push. The probe must be set before the test, as the callback tells the two sides
// of a contact apart by it.
struct PhysicsWorld::Impl::OverlapCallback : btCollisionWorld::ContactResultCallback {
    const Impl* impl;
    int mask;
    bool triggers;
    const SceneObject* ignoreBelow;
    const PhysicsProxy* self;
    const btCollisionObject* probe;
    std::vector<std::pair<const btCollisionObject*, int>> found;
    btVector3 push{0, 0, 0};
    bool pushing = false;
    bool needsCollision(btBroadphaseProxy* bp) const override {
        auto* o = static_cast<btCollisionObject*>(bp->m_clientObject);
        return o != probe && impl->Passes(o, mask, triggers, ignoreBelow, self);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // A positive distance is a gap between the surfaces, not an overlap.
        if (cp.getDistance() > 0) return 0;
        // Bullet may put the probe on either side of the pair, so the other object, its part index
        // and the normal's sign all depend on this.
        bool probeIs0 = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
        // Each contact point adds an entry, so one object can be listed several times.
        found.emplace_back(other, probeIs0 ? i1 : i0);
        if (pushing) {
            // Normal on B points from B to A; the probe leaves along it.
            btVector3 n = probeIs0 ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            btVector3 d = n * -cp.getDistance();
            // Keeps the largest move on each axis instead of adding them up. Two contacts with one
            // floor, 0.02 and 0.03 deep, then lift the probe by 0.03 and not by 0.05.
            for (int k = 0; k < 3; ++k)
                if (std::fabs(d[k]) > std::fabs(push[k])) push[k] = d[k];
        }
        return 0;
    }
};

// What a query shape placed at `at` overlaps (object and part index).
std::vector<std::pair<const btCollisionObject*, int>> PhysicsWorld::Impl::Overlaps(btCollisionShape* shape,
                                                                                   const btVector3& at,
                                                                                   int mask, bool triggers) {
    btCollisionObject probe;
    probe.setCollisionShape(shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    OverlapCallback cb;
    cb.impl = this;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.ignoreBelow = nullptr;
    cb.self = nullptr;
    cb.probe = &probe;
    world.contactTest(&probe, cb);
    // A member of a local is not moved on return by itself; without the move the list would be
    // copied.
    return std::move(cb.found);
}

// Pushes the shape out of solid things on all layers, in up to four rounds, since leaving one wall
// can press it into another. If it is still wedged after the last round, the position reached so
// far is returned.
btVector3 PhysicsWorld::Impl::PushOut(btCollisionShape* shape, btVector3 at, const SceneObject* ignoreBelow,
                                      const PhysicsProxy* self) {
    btCollisionObject probe;
    probe.setCollisionShape(shape);
    for (int it = 0; it < 4; ++it) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        // A fresh callback for each round starts push at zero, so depths measured at the old
        // position are not applied again.
        OverlapCallback cb;
        cb.impl = this;
        cb.mask = Physics::AllLayers;
        cb.triggers = false;
        cb.ignoreBelow = ignoreBelow;
        cb.self = self;
        cb.probe = &probe;
        cb.pushing = true;
        world.contactTest(&probe, cb);
        if (cb.push.length2() < 1e-10f) break;
        // The extra hundredth carries the shape just past the surface, so that the next round does
        // not find it still touching: 0.1 deep moves it 0.101.
        at += cb.push * 1.01f;
    }
    return at;
}

// Finds the nearest hit by two routes. Boxes and spheres are tested inside the filter callback,
// other shapes by Bullet, and the nearer of the two results is reported.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit* hit) {
    if (!QueryIsValid(origin, direction, maxDistance)) return false;
    Impl& m = *impl_;
    // Brings over poses changed since the last sync, so the ray meets things where their nodes are
    // now.
    m.Sync(false);
    if (direction.SqrMagnitude() < 1e-12f || !(maxDistance > 0)) return false;
    // Bullet needs a finite end point: infinity times a zero component of the direction would be
    // NaN.
    float dist = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    Vector3 dir = direction.Normalized();
    btVector3 from = Bt(origin), to = Bt(origin + dir * dist);
    struct Cb : btCollisionWorld::ClosestRayResultCallback {
        const Impl* impl;
        int mask;
        bool triggers;
        int index = -1;
        // The nearest box or sphere, tested here rather than by Bullet.
        mutable float ownFrac = 2;
        // Bullet declares needsCollision const, so what it finds has to go into mutable members.
        // ownFrac starts at 2, beyond the end of the segment, so the first hit found replaces it.
        mutable btVector3 ownNormal;
        mutable const btCollisionObject* ownObject = nullptr;
        mutable int ownIndex = -1;
        Cb(const btVector3& f, const btVector3& t) : ClosestRayResultCallback(f, t) {}
        // Returning false means either that the object is filtered out or that it has been fully
        // dealt with here; true hands it to Bullet's own test.
        bool needsCollision(btBroadphaseProxy* bp) const override {
            auto* o = static_cast<btCollisionObject*>(bp->m_clientObject);
            if (!impl->Passes(o, mask, triggers, nullptr, nullptr)) return false;
            const btCollisionShape* shape = o->getCollisionShape();
            btTransform t = o->getWorldTransform();
            int part = -1;
            if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
                auto* c = static_cast<const btCompoundShape*>(shape);
                // A collider offset from its node is a compound of one child, which can be
                // unwrapped by joining the two transforms. With more children Bullet has to test
                // each of them.
                if (c->getNumChildShapes() != 1) return true;
                t = t * c->getChildTransform(0);
                shape = c->getChildShape(0);
                part = 0;
            }
            float f = 0;
            btVector3 n;
            bool got;
            if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
                got = RayBox(t, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(),
                             m_rayFromWorld, m_rayToWorld - m_rayFromWorld, f, n);
            else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
                got = RaySphere(t.getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius(),
                                m_rayFromWorld, m_rayToWorld - m_rayFromWorld, f, n);
            else
                return true;
            // Objects come in no order of distance, so the nearest so far is kept.
            if (got && f < ownFrac) {
                ownFrac = f;
                ownNormal = n;
                ownObject = o;
                ownIndex = part;
            }
            // Returned for a hit as well as a miss; otherwise Bullet would test the same shape a
            // second time.
            return false;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    } cb(from, to);
    cb.impl = &m;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    m.world.rayTest(from, to, cb);
    // Both fractions run along the same segment and compare directly. At 0.3 here and 0.5 from
    // Bullet, the box or sphere wins; on a tie Bullet's hit is used.
    const bool own = cb.ownObject && (!cb.hasHit() || cb.ownFrac < cb.m_closestHitFraction);
    if (own) {
        m.FillHit(hit, cb.ownObject, cb.ownIndex, Qm(from.lerp(to, cb.ownFrac)), Qm(cb.ownNormal),
                  cb.ownFrac * dist);
        return true;
    }
    if (!cb.hasHit()) return false;
    m.FillHit(hit, cb.m_collisionObject, cb.index, Qm(cb.m_hitPointWorld),
              Qm(cb.m_hitNormalWorld.normalized()), cb.m_closestHitFraction * dist);
    return true;
}

// Works in two passes: list what the sphere touches at the start, then sweep with those objects
// left out.
bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                              int layerMask, bool hitTriggers, RaycastHit* hit) {
    if (!QueryIsValid(origin, direction, maxDistance) || !RadiusIsValid(radius)) return false;
    Impl& m = *impl_;
    m.Sync(false);
    if (direction.SqrMagnitude() < 1e-12f || !(maxDistance > 0)) return false;
    float dist = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    // The floor gives a radius of 0 a real shape to sweep, so the cast behaves like a very thin
    // ray.
    btSphereShape sphere(std::max(radius, 0.001f));
    Vector3 dir = direction.Normalized();
    // Like a ray, a sphere cast does not see what it starts inside (the caster's own capsule).
    std::vector<const btCollisionObject*> inside;
    for (auto& f : m.Overlaps(&sphere, Bt(origin), layerMask, hitTriggers)) inside.push_back(f.first);
    // The list holds whole collision objects, so a body touched at the start by one part is passed
    // over with all its parts. Repeats in it do no harm, as it is merely searched.
    auto h = m.Sweep(&sphere, Bt(origin), Bt(origin + dir * dist), layerMask, hitTriggers, nullptr, nullptr,
                     false, &inside);
    if (!h.hit) return false;
    // The distance is how far the sphere's centre travelled, not how far the contact point is from
    // the origin.
    m.FillHit(hit, h.object, h.index, Qm(h.point), Qm(h.normal), h.fraction * dist);
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 position, float radius, int layerMask,
                                                   bool hitTriggers) {
    // The zero direction and distance are fillers that pass the shared check, so just the position
    // is really tested.
    if (!QueryIsValid(position, Vector3::Zero(), 0) || !RadiusIsValid(radius)) return {};
    Impl& m = *impl_;
    m.Sync(false);
    btSphereShape sphere(std::max(radius, 0.001f));
    auto found = m.Overlaps(&sphere, Bt(position), layerMask, hitTriggers);
    std::vector<Collider*> out;
    // Several contacts may name the same collider, so each goes into the result once, in the order
    // first met. An index that leads to no collider is passed over.
    for (auto& [o, idx] : found) {
        Collider* c = ProxyOf(o)->Part(idx);
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

}  // namespace qm
