/*
 * Runs freezes and shocks as timed routines on the player controller, which write its flags, the
 * glow object and the HUD. Each routine takes its shares on entry, switches things on, waits, and
 * switches off only what no other routine still holds. The three counters are separate because
 * glow, controls and the frozen flag end at different times.
 */
#include "game/player/PlayerEffects.h"

#include "game/foundation/Localization.h"
#include "game/player/BinocularsHelper.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHud.h"
#include "game/services/Analitics.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"

namespace qm {
namespace {

// One routine's share of an effect. Letting go says whether it was the last share; a routine
// stopped early (the player switched off) gives its share back without switching anything.
class Share {
public:
    explicit Share(int& count) : count_(&count) { ++*count_; }
    ~Share() { Release(); }
    // A copy would give the same share back twice and end the effect early for others.
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;
    // With two holders the first call takes the count from 2 to 1 and returns false, the second
    // reaches 0 and returns true. Clearing the pointer makes the destructor's later call do
    // nothing.
    bool Release() {
        if (!count_) return false;
        bool last = --*count_ == 0;
        count_ = nullptr;
        return last;
    }

private:
    int* count_;
};

}  // namespace

void PlayerEffects::SetBlocked(bool blocked) {
    pc_.jumpDisabled = blocked;
    pc_.controlDisabled = blocked;
    // The binocular view keeps the look fixed until it is closed.
    bool viewing = BinocularsHelper::Instance && BinocularsHelper::Instance->isOpen;
    if (PlayerController::fpsController) PlayerController::fpsController->CanRotate = !blocked && !viewing;
    PlayerHud::ShowBlockPanel(blocked);
}

Routine PlayerEffects::FreezeRoutine(float time) {
    // Example: a 3 s freeze at 0 s and a 1 s shock at 1 s. The shock ends at 2 s and changes
    // nothing, glow and controls switch back at 3 s, and frozen clears at 5 s.
    Share frozenShare(frozenShares_), glowShare(glowShares_), controlShare(controlShares_);
    EventTrace::Emit("freeze_start", {{"duration", time}});
    pc_.frozen = true;
    if (pc_.glowEffect) pc_.glowEffect->SetActive(true);
    SetBlocked(true);
    PlayerHud::ShowPopup(Localization::Get("SELF_FROZEN"));
    co_await WaitSeconds(time);
    if (glowShare.Release() && pc_.glowEffect) pc_.glowEffect->SetActive(false);
    if (controlShare.Release()) SetBlocked(false);
    EventTrace::Emit("freeze_end", {{"duration", time}});
    co_await WaitSeconds(2.0f);
    if (frozenShare.Release()) pc_.frozen = false;
}

Routine PlayerEffects::ShockRoutine(float time) {
    Share frozenShare(frozenShares_), controlShare(controlShares_);
    EventTrace::Emit("shock_start", {{"duration", time}});
    pc_.frozen = true;
    SetBlocked(true);
    PlayerHud::ShowPopup(Localization::Get("SELF_SHOCKED"));
    co_await WaitSeconds(time);
    if (controlShare.Release()) SetBlocked(false);
    if (frozenShare.Release()) pc_.frozen = false;
    EventTrace::Emit("shock_end", {{"duration", time}});
}

void PlayerEffects::Freez(float time) {
    pc_.StartRoutine(FreezeRoutine(time));
    Analitics::EffectFRZEvent("player");
}

void PlayerEffects::ShockPlayer(float time) {
    pc_.StartRoutine(ShockRoutine(time));
    Analitics::EffectSHKEvent("player");
}

void PlayerEffects::GetReject(float forceValue, Vector3 fromWhat) {
    // Thrown back along z, away from the field, before the shock.
    Vector3 p = pc_.node().Position();
    CharacterController* capsule = pc_.bodyCapsule.Get();
    // Read before the move, so that a capsule which was off is not refreshed.
    bool wasEnabled = capsule && capsule->Enabled();
    // Two units along z and one up: with the player at z 5 and the field at z 3 he lands at z 7.
    // Equal z sends him towards negative z.
    pc_.node().SetPosition(p + (fromWhat.z < p.z ? Vector3(0, 1, 2) : Vector3(0, 1, -2)));
    if (wasEnabled) capsule->Refresh();
    ShockPlayer(forceValue);
}

}  // namespace qm
