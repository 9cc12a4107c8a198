#pragma once
// What a contact call receives: the other side of the contact.
#include <vector>

#include "platform/core/Math.h"

namespace qm {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // points from the other collider towards this one
    float separation = 0;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    SceneObject* gameObject = nullptr;
    // Relative velocity at the contact, taken before the step resolved it: its
    // magnitude is the impact speed.
    Vector3 relativeVelocity;
    // The other body's own velocity at the contact, also from before the step: how fast the
    // thing that hit this one was moving, whatever this one was doing (a walker meeting a
    // resting crate has a relative speed but was not hit).
    Vector3 otherVelocity;
    std::vector<ContactPoint> contacts;
};

}  // namespace qm
