#pragma once
// What the player's logic asks of the level's HUD, in one place.
#include <functional>
#include <string>

#include "platform/core/Event.h"

namespace qm {

class SceneObject;

struct PlayerHud {
    static void UpdateGoldenApplesValue();
    static void ShowSitFace(bool sitting);
    // Binds the HUD's sit button; an empty subscription when there is no HUD.
    static Subscription OnSitButton(std::function<void()> handler);
    static Subscription OnDoorButton(std::function<void()> handler);
    static Subscription OnFireButton(std::function<void()> handler);
    static void GreyOutInteractButton();
    static void ShowBlockPanel(bool shown);
    static void ShowPopup(const std::string& text);
    static void ActivateMini(int floor, bool on);
    // The interaction buttons for what the look ray found, and for nothing in view.
    static void ChooseButtonsFor(SceneObject& item);
    static void ClearButtons();
};

}  // namespace qm
