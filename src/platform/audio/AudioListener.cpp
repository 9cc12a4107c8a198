#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace qm {

REGISTER_COMPONENT(AudioListener);

namespace {
float g_volume = 1;
bool g_paused = false;
}  // namespace

void AudioListener::OnEnable() {
    if (auto* s = AudioSystem::Get()) s->AddListener(this);
}

void AudioListener::OnDisable() {
    if (auto* s = AudioSystem::GetOrNull()) s->RemoveListener(this);
}

float AudioListener::Volume() {
    return g_volume;
}
bool AudioListener::Paused() {
    return g_paused;
}

void AudioListener::SetVolume(float v) {
    g_volume = Mathf::Clamp01(v);
    if (auto* s = AudioSystem::Get()) s->RefreshVolumes();
}

// Paused sounds keep their place and are silent; their clocks stand still.
void AudioListener::SetPaused(bool p) {
    g_paused = p;
    if (auto* s = AudioSystem::Get()) s->RefreshVolumes();
}

}  // namespace qm
