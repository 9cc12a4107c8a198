/*
 * Routes HUD presses to the player's parts. Throw is bound as two halves, down and up, because
 * PlayerCarry measures the time between them to choose the power. The subscriptions are stored in
 * members, and PlayerController binds them at the end of its Start.
 */
#include "game/player/PlayerButtons.h"

#include "game/hud/UIElementsController.h"
#include "game/player/PlayerCarry.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerDoorButton.h"
#include "game/player/PlayerFire.h"
#include "game/player/PlayerHud.h"
#include "game/player/PlayerMovement.h"
#include "platform/ui/Button.h"

namespace qm {

void PlayerButtons::Bind() {
    sitClick_ = PlayerHud::OnSitButton([this] { pc_.Movement().SitBtnClick(); });
    doorButton_ = PlayerHud::OnDoorButton([this] { pc_.DoorButton().PressDoorButton(); });
    fireButton_ = PlayerHud::OnFireButton([] { PlayerFire::PressFireButton(); });
    auto* hud = UIElementsController::Instance.Get();
    if (!hud) return;
    // Each button is optional: a missing one leaves its subscription empty.
    if (hud->_pushPullButton)
        takeButton_ = hud->_pushPullButton->onClick.Subscribe([this] { pc_.Carry().TakeInHand(); });
    if (hud->_throwButton) {
        throwDown_ = hud->_throwButton->onDown.Subscribe([this] { pc_.Carry().StartPress(); });
        throwUp_ = hud->_throwButton->onUp.Subscribe([this] { pc_.Carry().EndPress(); });
    }
}

}  // namespace qm
