#pragma once
// What OnCharacterHit receives: something the character capsule ran into during Move.
#include "platform/core/Math.h"

namespace qm {

class CharacterController;
class Collider;
class Rigidbody;
class SceneObject;

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    SceneObject* gameObject = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;
    float moveLength = 0;
};

}  // namespace qm
