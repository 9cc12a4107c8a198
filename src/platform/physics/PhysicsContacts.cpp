// Pairs of touching colliders, tracked step by step into trigger and contact calls.
#include <vector>

#include "platform/physics/PhysicsWorldImpl.h"

namespace qm {
namespace {

// Where a pair is in its life: the step it began touching, the steps after, the step it parted.
enum class ContactPhase { Enter, Stay, Exit };

bool WantsCalls(Component& c) {
    return c.IsActiveAndEnabled();
}

// Calls `handler` on every component of `to`'s object that wants calls.
template <class Arg>
void Deliver(Collider& to, Arg& arg, void (Component::*handler)(Arg&)) {
    SceneObject* o = to.gameObject();
    if (!o) return;
    o->ForEachComponent([&](Component& c) {
        if (WantsCalls(c)) (c.*handler)(arg);
    });
}

template <class Handler>
Handler ByPhase(ContactPhase phase, Handler enter, Handler stay, Handler exit) {
    return phase == ContactPhase::Enter ? enter : phase == ContactPhase::Stay ? stay : exit;
}

void DeliverTrigger(Collider& to, Collider& other, ContactPhase phase) {
    Deliver(to, other,
            ByPhase(phase, &Component::OnTriggerEnter, &Component::OnTriggerStay, &Component::OnTriggerExit));
}

void DeliverContact(Collider& to, Collision& col, ContactPhase phase) {
    Deliver(to, col,
            ByPhase(phase, &Component::OnCollisionEnter, &Component::OnCollisionStay,
                    &Component::OnCollisionExit));
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    auto* pa = ProxyOf(static_cast<btCollisionObject*>(a->m_clientObject));
    auto* pb = ProxyOf(static_cast<btCollisionObject*>(b->m_clientObject));
    if (!pa || !pb) return true;  // query objects
    if (&pa->Owner() == &pb->Owner()) return false;
    if (pa->Dynamic() || pb->Dynamic()) return true;
    if (!pa->trigger && !pb->trigger) return false;
    return !(pa->Static() && pb->Static());
}

Vector3 PhysicsWorld::Impl::PointVelocity(const PhysicsProxy* p, const btVector3& at) const {
    if (!p || !p->rb) return {};
    const btRigidBody* b = p->Body();
    btVector3 rel = at - b->getCenterOfMassPosition();
    return Qm(p->preLinear + p->preAngular.cross(rel));
}

void PhysicsWorld::Impl::CollectPairs() {
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        auto* pa = ProxyOf(m->getBody0());
        auto* pb = ProxyOf(m->getBody1());
        if (!pa || !pb) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            bool trig = pa->trigger || pb->trigger;
            if (pt.getDistance() > (trig ? 0.0f : 0.01f)) continue;
            Collider* ca = pa->Part(pt.m_index0);
            Collider* cb = pb->Part(pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            if (!trig && !pa->Dynamic() && !pb->Dynamic()) continue;
            bool swap = cb->made_ < ca->made_;
            Collider* older = swap ? cb : ca;
            Collider* younger = swap ? ca : cb;
            PairKey key{older, younger, older->made_, younger->made_};
            auto [it, fresh] = pairs.try_emplace(key);
            PairState& s = it->second;
            if (s.seenStep != step) {
                s.seenStep = step;
                s.trigger = trig;
                s.forA = Collision{};
                s.forB = Collision{};
            }
            if (trig) continue;
            // Velocities from before the step: the solver has already stopped the body.
            Vector3 va = PointVelocity(pa, pt.getPositionWorldOnA());
            Vector3 vb = PointVelocity(pb, pt.getPositionWorldOnB());
            Vector3 normalB = Qm(pt.m_normalWorldOnB);  // from B towards A
            PhysicsProxy* first = swap ? pb : pa;
            Vector3 rel = swap ? vb - va : va - vb;  // key.a relative to key.b
            Collision& fa = s.forA;
            Collision& fb = s.forB;
            if (fa.contacts.empty() || rel.SqrMagnitude() > fa.relativeVelocity.SqrMagnitude()) {
                fa.relativeVelocity = -rel;
                fb.relativeVelocity = rel;
                fa.otherVelocity = swap ? va : vb;  // key.b's own
                fb.otherVelocity = swap ? vb : va;  // key.a's own
            }
            Vector3 point = Qm(pt.getPositionWorldOnB());
            Vector3 nA = swap ? -normalB : normalB;  // towards key.a
            fa.contacts.push_back({point, nA, pt.getDistance()});
            fb.contacts.push_back({point, -nA, pt.getDistance()});
            (void)first;
        }
    }
}

void PhysicsWorld::Impl::FillSides(const PairKey& k, PairState& s) {
    auto fill = [](Collision& c, Collider* other) {
        c.collider = other;
        c.gameObject = other->gameObject();
        c.rigidbody = PhysicsWorld::BodyOf(*other);
    };
    fill(s.forA, k.b);
    fill(s.forB, k.a);
}

void PhysicsWorld::Impl::Deliver() {
    struct Event {
        PairKey key;
        ContactPhase phase;
    };
    std::vector<Event> events;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.seenStep != step) {
            if (it->second.entered) events.push_back({it->first, ContactPhase::Exit});
            ++it;
            continue;
        }
        events.push_back({it->first, it->second.entered ? ContactPhase::Stay : ContactPhase::Enter});
        ++it;
    }
    delivering = true;
    for (const Event& e : events) {
        auto it = pairs.find(e.key);
        if (it == pairs.end()) continue;  // a collider left meanwhile (its exit went out then)
        PairState s = it->second;
        const bool exit = e.phase == ContactPhase::Exit;
        if (exit)
            pairs.erase(it);
        else
            it->second.entered = true;
        FillSides(e.key, s);
        // The second side hears of it only while the pair lasts (the first side's call may end it).
        if (s.trigger) {
            DeliverTrigger(*e.key.a, *e.key.b, e.phase);
            if (exit || pairs.count(e.key)) DeliverTrigger(*e.key.b, *e.key.a, e.phase);
        } else {
            DeliverContact(*e.key.a, s.forA, e.phase);
            if (exit || pairs.count(e.key)) DeliverContact(*e.key.b, s.forB, e.phase);
        }
    }
    // Pairs never entered that vanished before delivery.
    for (auto it = pairs.begin(); it != pairs.end();)
        it = it->second.seenStep != step && !it->second.entered ? pairs.erase(it) : std::next(it);
    delivering = false;
}

// Exit calls for every pair of a collider that leaves the world.
void PhysicsWorld::Impl::ExitPairsOf(Collider& c) {
    std::vector<std::pair<PairKey, PairState>> gone;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.a == &c || it->first.b == &c) {
            if (it->second.entered) gone.emplace_back(*it);
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [k, s] : gone) {
        FillSides(k, s);
        if (s.trigger) {
            DeliverTrigger(*k.a, *k.b, ContactPhase::Exit);
            DeliverTrigger(*k.b, *k.a, ContactPhase::Exit);
        } else {
            DeliverContact(*k.a, s.forA, ContactPhase::Exit);
            DeliverContact(*k.b, s.forB, ContactPhase::Exit);
        }
    }
}

}  // namespace qm
