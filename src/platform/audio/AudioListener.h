#pragma once
// The one pair of ears, on the player's camera: spatial sounds are heard from its place and
// facing (the last one enabled counts). A global volume over every sound (0 mutes, e.g.
// under an advert).
#include "platform/core/Component.h"

namespace qm {

class AudioListener : public Component {
    QM_COMPONENT(AudioListener)
public:
    void OnEnable() override;
    void OnDisable() override;

    static float Volume();
    static void SetVolume(float volume);
    static bool Paused();
    static void SetPaused(bool paused);
};

}  // namespace qm
