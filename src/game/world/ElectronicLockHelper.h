#pragma once
// An electronic lock that a shocker shot breaks: it sparks, drops off its door and goes.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class AudioSource;
class Doors;
class ParticleSystem;
class Rigidbody;

class ElectronicLockHelper : public Component {
    QM_COMPONENT(ElectronicLockHelper)
public:
    Ref<Doors> doors;
    Ref<Rigidbody> rb;
    Ref<ParticleSystem> particle;
    Ref<AudioSource> source;

    void Awake() override;
    void OpenLock();

private:
    Routine Break();
    bool broken_ = false;
};

}  // namespace qm
