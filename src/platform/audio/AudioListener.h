#pragma once
// The one pair of ears: a global volume over every sound (0 mutes, e.g. under an advert).
#include "platform/core/Component.h"

namespace qm {

class AudioListener : public Component {
    QM_COMPONENT(AudioListener)
public:
    static float Volume();
    static void SetVolume(float volume);
    static bool Paused();
    static void SetPaused(bool paused);
};

}  // namespace qm
