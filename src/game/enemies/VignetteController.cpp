/*
 * Watches the neighbour and the officer each frame and switches the vignette and the music when a
 * chase starts or stops. The vignette's active flag doubles as the memory of whether a chase is
 * on, so each change is handled once. ChaseBegins puts the level's clip aside in tempMainSound and
 * ChaseEnds puts it back.
 */
#include "game/enemies/VignetteController.h"

#include "game/enemies/CopController.h"
#include "game/enemies/EnemyController.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/SettingsMy.h"
#include "game/hud/UIElementsController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(VignetteController);

namespace {

AudioSource* MusicSource() {
    AudioController* audio = AudioController::Instance.Get();
    return audio ? audio->mainSource.Get() : nullptr;
}

// Starts the source again from the top, sounding only with the music switched on.
void RestartMusic(AudioSource& source) {
    // Stops even with the music off, so a swapped clip never goes on sounding.
    source.Stop();
    if (SettingsMy::Music()) source.Play();
}

}  // namespace

void VignetteController::Reflect(Fields& f) {
    f("pursuit", pursuit);
}

void VignetteController::Start() {
    if (UIElementsController* hud = UIElementsController::Instance.Get()) vignette = hud->vignette;
    if (!vignette) Log::Warn("VignetteController: the HUD has no \"Vignette\"; a chase shows none");
    if (!EnemyController::Instance && !CopController::copController)
        Log::Warn("VignetteController: neither the neighbour nor the officer is in this scene");
}

bool VignetteController::AnyoneChasing() {
    const EnemyController* neighbour = EnemyController::Instance;
    const CopController* cop = CopController::copController;
    return (neighbour && neighbour->_state == EnemyState::ChasePlayer) ||
           (cop && cop->currentState == EnemyState::ChasePlayer);
}

void VignetteController::Update() {
    // Without a vignette there is nothing to remember the chase by, so the music is left alone
    // too.
    if (!vignette) return;
    const bool chasing = AnyoneChasing();
    if (chasing && !vignette->ActiveSelf())
        ChaseBegins();
    else if (!chasing && vignette->ActiveSelf())
        ChaseEnds();
}

void VignetteController::ChaseBegins() {
    vignette->SetActive(true);
    if (AudioSource* source = MusicSource()) {
        // Has to be saved before SetClip replaces it, or there would be nothing to return to after
        // the chase.
        tempMainSound = source->Clip();
        source->SetClip(pursuit);
        RestartMusic(*source);
    }
    EventTrace::Emit("music", {{"state", "Pursuit"}, {"playing", SettingsMy::Music()}});
}

void VignetteController::ChaseEnds() {
    vignette->SetActive(false);
    if (AudioSource* source = MusicSource()) {
        source->SetClip(tempMainSound);
        RestartMusic(*source);
    }
    // Lets go of the clip, which this component would otherwise keep alive between chases.
    tempMainSound.reset();
    EventTrace::Emit("music", {{"state", "Pursuit"}, {"playing", false}});
}

}  // namespace qm
