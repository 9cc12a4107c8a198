#pragma once
// Snow around the player while the sky is above him; under a roof his own snow stops and
// the snow falling outdoors takes over, seen through the windows.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class ParticleSystem;

class SnowParticlesController : public Component {
    QM_COMPONENT(SnowParticlesController)
public:
    int _layerMask = ~0;
    float _rayLength = 20;
    Ref<ParticleSystem> _playerPersonalSnow;
    std::vector<Ref<ParticleSystem>> _outSnowParticles;

    void Reflect(Fields& f) override;
    void Update() override;
};

}  // namespace qm
