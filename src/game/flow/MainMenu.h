#pragma once
// The main menu: play (new game or continue), the one-time gift of golden apples, and
// the ways into the settings and the shop.
#include <string>
#include <vector>

#include "game/shop/PurchaseDelivery.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Button;

class MainMenu : public Component, public PurchaseDelivery {
    QM_COMPONENT(MainMenu)
public:
    static constexpr int kGiftApples = 50;

    Ref<Button> _continue;
    Ref<SceneObject> freeApplesPopUp;
    Ref<Button> takeApples;
    Ref<SceneObject> applesAnim;  // the apple counter, pulsed when the gift arrives
    Ref<Button> _playButton;      // new game
    Ref<Button> bigPlayButton, quitButton, shopButton;

    void Reflect(Fields& f) override;
    void Start() override;
    void OnDestroy() override;
    // The menu's shop writes its purchases into the inventory files (ShopDelivery).
    bool DeliverToInventory(const std::string& itemPath, bool inMenu) override;

    void PlayNewGame();
    void ContinueClick();
    void BigPlayButton();
    void Quit();
    void TakeGift();
    void GameShopBtn();

    // The store wiped for a new game, keeping the settings, the language, the apples, the
    // gift flag, the main tutorial and the premium day (a running one keeps its dates).
    static void ResetPreferences();
    // The level a saved game continues in.
    static std::string ContinueLevel();

private:
    Routine NewGameRoutine();
    Subscription playClick_, continueClick_, giftClick_, bigPlayClick_, quitClick_, shopClick_;
    bool leaving_ = false;
};

}  // namespace qm
