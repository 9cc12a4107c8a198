/*
 * Turns the first touch of the player's collider into the end of play. Enter latches, raises the
 * event, and then starts one fade for each sound that is set. Each fade runs as its own routine
 * and works only on the source handed to it, so the two sounds never affect one another.
 */
#include "game/story/EndGame.h"

#include <algorithm>

#include "game/foundation/ConstNames.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/story/QuestKinds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace qm {

REGISTER_COMPONENT(EndGame);

void EndGame::Reflect(Fields& f) {
    f("teleportationEffect", teleportationEffect);
    f("portalSound", portalSound);
    f("ufoSounds", ufoSounds);
}

void EndGame::OnTriggerEnter(Collider& other) {
    const SceneObject* o = other.gameObject();
    if (o && o->CompareTag(ConstNames::PLAYER_TAG)) Enter();
}

void EndGame::Enter() {
    // Once: the body's capsule and its children can all touch the volume.
    if (entered) return;
    // Set before anything else happens, so a further touch finds it already true.
    entered = true;
    QuestKinds::Report("EndGame", "portal_entered");
    EnterPortalEvent.Raise();
    if (teleportationEffect) teleportationEffect->SetActive(true);
    if (PlayerController* player = PlayerController::_playerController) player->Movement().StopPlayer();
    for (const Ref<AudioSource>& s : {portalSound, ufoSounds})
        if (s) StartRoutine(FadeOut(s));
}

float EndGame::FadeStep(float volume, float startVolume, float dt, float fadeSeconds) {
    // The fall is linear: from a start of 0.8 over 4 seconds, a frame of 0.5 seconds takes off
    // 0.1. The clamp gives FadeOut's loop its exact end at 0.
    return std::max(0.0f, volume - startVolume * dt / fadeSeconds);
}

Routine EndGame::FadeOut(Ref<AudioSource> source) {
    // Kept for two uses: every step is a share of it, and the source gets it back at the end.
    const float start = source->volume;
    while (source && source->volume > 0) {
        source->volume = FadeStep(source->volume, start, Time::deltaTime, kFadeSeconds);
        co_await NextFrame();
    }
    // The source may have gone during a wait, so the handle is tested again before use.
    if (!source) co_return;
    source->Stop();
    // Restored only after Stop, so the sound does not jump back up, yet a later play is not
    // silent.
    source->volume = start;
}

}  // namespace qm
