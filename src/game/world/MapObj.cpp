#include "game/world/MapObj.h"

#include "game/foundation/Noise.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace qm {

REGISTER_COMPONENT(MapObj);

int MapObj::NoiseLevelFor(float speed) {
    if (speed < 1) return 0;
    if (speed < 3.5f) return 1;
    if (speed < 7) return 2;
    return 3;
}

void MapObj::Awake() {
    _transform = &node();
    _rigid = gameObject()->GetComponent<Rigidbody>();
    _rightHand = node().Find("RightHand");
    _leftHand = node().Find("LeftHand");
}

void MapObj::OnCollisionEnter(Collision& collision) {
    // The speed at the moment of contact, before the step took it away.
    _velocity = collision.relativeVelocity.Magnitude();
    const int level = NoiseLevelFor(_velocity);
    if (level == 0) return;
    _generatedNoise = level;
    const Vector3 at = node().Position();
    const NoiseImpact impact{gameObject()->name, _velocity};
    ReportNoise(Context(), at, level, NoiseSource::Impact, &impact);
}

}  // namespace qm
