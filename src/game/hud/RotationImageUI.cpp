/*
 * Turns its node about the z axis by speed times time step: at 180, a step of 0.02 s gives 3.6
 * degrees.
 */
#include "game/hud/RotationImageUI.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace qm {

REGISTER_COMPONENT(RotationImageUI);

void RotationImageUI::Reflect(Fields& f) {
    f("rotationSpeed", rotationSpeed);
}

void RotationImageUI::FixedUpdate() {
    node().Rotate({0, 0, rotationSpeed * Time::deltaTime});
}

}  // namespace qm
