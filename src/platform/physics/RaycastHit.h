#pragma once
// The first thing a ray, line or sphere cast met.
#include "platform/core/Math.h"

namespace qm {

class Collider;
class Rigidbody;
class SceneObject;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    SceneObject* gameObject = nullptr;
};

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace qm
