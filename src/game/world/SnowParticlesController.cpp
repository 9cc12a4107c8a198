#include "game/world/SnowParticlesController.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"

namespace qm {

REGISTER_COMPONENT(SnowParticlesController);

void SnowParticlesController::Reflect(Fields& f) {
    f("_layerMask", _layerMask);
    f("_rayLength", _rayLength);
    f("_playerPersonalSnow", _playerPersonalSnow);
    f("_outSnowParticles", _outSnowParticles);
}

void SnowParticlesController::Update() {
    if (!_playerPersonalSnow) return;
    const bool roof = Physics::Raycast(node().Position(), node().Up(), _rayLength, _layerMask,
                                       QueryTriggerInteraction::Ignore);
    const bool personal = _playerPersonalSnow->IsPlaying();
    if (roof == !personal) return;  // already as it should be
    if (roof)
        _playerPersonalSnow->Stop();
    else
        _playerPersonalSnow->Play();
    for (const Ref<ParticleSystem>& p : _outSnowParticles) {
        if (!p) continue;
        if (roof)
            p->Play();
        else
            p->Stop();
    }
}

}  // namespace qm
