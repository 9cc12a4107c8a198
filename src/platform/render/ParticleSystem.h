#pragma once
// Simple particle effects (sparks, smoke, the fire of a trap): points emitted from the
// object that fly, fall, fade from startColor to endColor and die after `lifetime`.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace qm {

class ParticleSystem : public Component {
    QM_COMPONENT(ParticleSystem)
public:
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void Update() override;

    float emissionRate = 20;  // per second while playing
    float lifetime = 1;
    float startSpeed = 2;
    float spread = 0.3f;  // 0 straight up along the object's up, 1 any direction of the upper half
    float startSize = 0.2f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float gravity = 0;
    bool loop = true;
    float duration = 1;  // seconds of emission when not looping
    bool playOnAwake = true;

    struct Particle {
        Vector3 position, velocity;
        float age, life;
    };
    void Play();
    void Stop();  // no new particles; the live ones finish
    void Clear();
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    Color ColorOf(const Particle& p) const;

private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0, toEmit_ = 0;
    uint32_t seed_ = 12345;
    float Next();
};

}  // namespace qm
