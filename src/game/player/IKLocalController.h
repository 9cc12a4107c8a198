#pragma once
// The player's hands on what he carries: each frame the hand goals follow the held loose
// object's grip points ("RightHand", "LeftHand") and the look goes to the object. The hands
// are drawn as two simple figures at those goals; with no goal they are out of sight.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Node;
class PlayerController;

class IKLocalController : public Component {
    QM_COMPONENT(IKLocalController)
public:
    Ref<PlayerController> _playerController;

    // The goals of the last pass, with their weights (0 or 1).
    float lookAtWeight = 0, handsWeight = 0;
    Vector3 lookAt, rightHandPosition, leftHandPosition;
    Quaternion rightHandRotation, leftHandRotation;

    void Start() override;
    void LateUpdate() override;

private:
    void PlaceHand(const Ref<Node>& hand, Vector3 at, Quaternion rotation);
    Ref<Node> rightHandModel_, leftHandModel_;
};

}  // namespace qm
