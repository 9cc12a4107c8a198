#pragma once
// The officer's sight: a ray from his chest to the player that counts only inside his cone.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/RaycastHit.h"

namespace qm {

class Node;

class CopRaycaster {
public:
    CopRaycaster(Node* from, Node* to, float fov, std::string tagForCompare);

    Vector3 lastSightPosition;  // (0, 0, 0) until he first sees the player
    float fieldOfView = 160;
    RaycastHit rayHit;
    Ref<Node> rayStartTransform;
    Ref<Node> targetTransform;
    std::string targetTag = "Player";
    float viewDistance = 50;

    Vector3 LastSightPosition();
};

}  // namespace qm
