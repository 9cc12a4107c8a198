/*
 * Casts a ray from the officer towards his target and remembers where the target was last seen; a
 * failed look returns the remembered position unchanged.
 */
#include "game/enemies/CopRaycaster.h"

#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace qm {

CopRaycaster::CopRaycaster(Node* from, Node* to, float fov, std::string tagForCompare)
    : fieldOfView(fov), rayStartTransform(from), targetTransform(to), targetTag(std::move(tagForCompare)) {}

Vector3 CopRaycaster::LastSightPosition() {
    if (!rayStartTransform || !targetTransform || viewDistance <= 0) return lastSightPosition;
    const Vector3 origin = rayStartTransform->Position() + Vector3{0, 1, 0};
    const Vector3 dir = targetTransform->Position() - origin;
    if (!Physics::Raycast(origin, dir, rayHit, viewDistance, Physics::DefaultRaycastLayers))
        return lastSightPosition;
    // The angle is measured to either side of his forward direction, so a field of 160 accepts
    // less than 80 degrees. Something else hit first hides the target.
    if (rayHit.collider && rayHit.collider->CompareTag(targetTag) &&
        Vector3::Angle(dir, rayStartTransform->Forward()) < fieldOfView / 2)
        lastSightPosition = rayHit.collider->node().Position();
    return lastSightPosition;
}

}  // namespace qm
