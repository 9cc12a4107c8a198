#pragma once
// The final portal: the player stepping in ends the game. It says so (EnterPortalEvent, which
// the game-over screen follows), shows the teleport's glow, stops the player and fades the
// portal's sounds out.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class AudioSource;

class EndGame : public Component {
    QM_COMPONENT(EndGame)
public:
    static constexpr float kFadeSeconds = 4;

    Event EnterPortalEvent;
    Ref<SceneObject> teleportationEffect;
    Ref<AudioSource> portalSound, ufoSounds;
    bool entered = false;

    void Reflect(Fields& f) override;
    void OnTriggerEnter(Collider& other) override;
    void Enter();
    // One frame of a fade: the volume a fading source has after `dt` seconds.
    static float FadeStep(float volume, float startVolume, float dt, float fadeSeconds);

private:
    Routine FadeOut(Ref<AudioSource> source);
};

}  // namespace qm
