#pragma once
// A loose object (a box, a bottle): the player carries and throws it, and every impact
// makes a noise the neighbour may walk to, louder the faster it hits.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class Node;
class Rigidbody;

class MapObj : public Component {
    QM_COMPONENT(MapObj)
public:
    int _generatedNoise = 0;
    float _velocity = 0;
    Ref<Node> _leftHand, _rightHand;
    Ref<Rigidbody> _rigid;
    Ref<Node> _transform;

    void Awake() override;
    void OnCollisionEnter(Collision& collision) override;

    // The noise level of an impact at this speed; 0 below 1 unit per second.
    static int NoiseLevelFor(float speed);
};

}  // namespace qm
