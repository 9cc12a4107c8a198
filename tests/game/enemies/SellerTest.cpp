#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "game/enemies/SellerHelper.h"
#include "game/hud/UIElementsController.h"
#include "platform/graphics/Screen.h"
#include "platform/io/SceneFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace qm {
namespace {

// The seller beside the level's HUD; looking at him is the look ray's call.
struct SellerFixture : test::EnemyFixture {
    SellerHelper* seller = nullptr;
    UIElementsController* hud = nullptr;

    void SetUp() override {
        EnemyFixture::SetUp();
        Screen::SetSize(1920, 1080);
        SceneObject* h = InstantiateResource("HUD/LevelHUD");
        ASSERT_NE(h, nullptr);
        hud = h->GetComponent<UIElementsController>();
        SceneObject* s = engine.CreateObject("Seller");
        s->tag = ConstNames::SELLER_TAG;
        seller = s->AddComponent<SellerHelper>();
        EventTrace::Capture();
        engine.StepFrames(1);
    }
    // Looks away (another button takes the slot), then at the seller.
    bool LookShowsShop() {
        hud->FindAndEnableCurrentInteractBtn(hud->_interactButton);
        SellerHelper::SellerInView();
        return hud->_shopButton->gameObject()->ActiveSelf() && hud->_shopButton->interactable;
    }
};

TEST_F(SellerFixture, LookingAtHimOffersTheShopWithTheBuyFace) {
    ASSERT_TRUE(LookShowsShop());
    EXPECT_EQ(hud->_shopButton->gameObject()->GetComponent<Image>()->sprite, "Sprites/buy");
}

TEST_F(SellerFixture, ASecondHitWhileFrozenThawsHimFiveSecondsAfterTheFirst) {
    seller->BlasterShooted();
    Run(3);
    seller->BlasterShooted();
    EXPECT_FALSE(LookShowsShop());
    Run(2.1f);
    EXPECT_FALSE(seller->isFreezed);
    EXPECT_TRUE(LookShowsShop());
    EXPECT_EQ(Count({"\"seller_frozen\"", "\"frozen\":true"}), 1);
    EXPECT_EQ(Count({"\"seller_frozen\"", "\"frozen\":false"}), 1);
}

}  // namespace
}  // namespace qm
