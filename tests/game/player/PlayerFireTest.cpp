#include "PlayerFixture.h"
#include "game/foundation/ConstNames.h"
#include "game/hud/UIElementsController.h"
#include "game/inventory/WeaponSupplies.h"
#include "game/weapons/Shocker.h"
#include "game/weapons/Trap.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/GameScene.h"

namespace qm {
namespace {

struct PlayerFireTest : test::PlayerFixture, WeaponSupplies {
    int batteries = 0;

    bool HasBattery() override { return batteries > 0; }
    bool UseBattery() override { return batteries > 0 && batteries--; }
    SceneObject* TakeStickyBullet() override { return nullptr; }

    void SetUp() override {
        PlayerFixture::SetUp();
        engine.Context().Provide<WeaponSupplies>(*this);
        EventTrace::Capture();
    }
    void TearDown() override {
        PlayerController::_objInHands = nullptr;
        EventTrace::Close();
        PlayerFixture::TearDown();
    }
    Trap* HoldTrap(TrapChargeStatus charge) {
        SceneObject* o = engine.CreateObject("ElectroTrap", player);
        o->AddComponent<SphereCollider>()->isTrigger = true;
        auto* trap = o->AddComponent<Trap>();
        trap->trapType = TrapType::ElectroTrap;
        trap->trapChargeStatus = charge;
        PlayerController::_objInHands = o;
        return trap;
    }
    static std::string FaceOf(const Ref<Button>& b) {
        Image* img = b->gameObject()->GetComponent<Image>();
        return img ? img->sprite : "";
    }
    static size_t Count(const std::string& piece) {
        size_t n = 0;
        for (const std::string& line : EventTrace::Captured()) n += line.find(piece) != std::string::npos;
        return n;
    }
};

TEST_F(PlayerFireTest, AHeldFlatTrapOffersItsBatteryAndAChargedOneIsGreyedOut) {
    auto* hud = UIElementsController::Instance.Get();
    ASSERT_NE(hud, nullptr);
    Trap* trap = HoldTrap(TrapChargeStatus::discharged);
    ray->Cast();  // nothing in view: the held trap decides the button
    EXPECT_TRUE(hud->_fireButton->gameObject()->ActiveSelf());
    EXPECT_TRUE(hud->_fireButton->interactable);
    EXPECT_EQ(FaceOf(hud->_fireButton), "Sprites/battery-low");
    trap->trapChargeStatus = TrapChargeStatus::charged;
    ray->Cast();
    EXPECT_TRUE(hud->_fireButton->gameObject()->ActiveSelf());
    EXPECT_FALSE(hud->_fireButton->interactable);
    EXPECT_EQ(FaceOf(hud->_fireButton), "Sprites/action");
}

TEST_F(PlayerFireTest, TheFireButtonChargesAHeldTrapAndFiresAHeldGadgetNeverTheOther) {
    batteries = 1;
    Trap* trap = HoldTrap(TrapChargeStatus::discharged);
    PlayerFire::Fire();  // a trap is no gadget
    EXPECT_EQ(trap->trapChargeStatus, TrapChargeStatus::discharged);
    PlayerFire::PressFireButton();
    EXPECT_EQ(trap->trapChargeStatus, TrapChargeStatus::charged);
    EXPECT_EQ(batteries, 0);

    PlayerPrefs::SetInt(ConstNames::SHOCKER_SHOTS, 1);
    SceneObject* gun = engine.CreateObject("Shocker", ray->gameObject());
    gun->node.SetLocalPosition({0.2f, -0.2f, 0.4f});
    gun->AddComponent<Shocker>();
    PlayerController::_objInHands = gun;
    engine.StepFrames(130);      // past the lockout the level starts with
    PlayerFire::RechargeTrap();  // a gadget is no trap
    EXPECT_EQ(Count("\"event\":\"weapon_shot\""), 0u);
    PlayerFire::PressFireButton();
    EXPECT_EQ(Count("\"event\":\"weapon_shot\""), 1u);
}

// He steps on a trap the enemy set: shocked for its 10 s behind the block panel, told so,
// and given back his legs and look when the trap goes flat.
TEST_F(PlayerFireTest, AnEnemyElectroTrapUnderHimShocksHimTenSecondsThenItIsFlat) {
    test::AddLocalization(engine);
    SceneObject* o = engine.CreateDormant("ElectroTrap");
    o->node.SetPosition({0.5f, 0.2f, 0});
    o->AddComponent<Rigidbody>()->SetIsKinematic(true);  // as it lies where it was set
    o->AddComponent<SphereCollider>()->isTrigger = true;
    auto* trap = o->AddComponent<Trap>();
    trap->trapType = TrapType::ElectroTrap;
    engine.Activate(o);
    trap->ArmForEnemy();
    UIElementsController* hud = UIElementsController::Instance.Get();
    ASSERT_TRUE(hud && hud->uiBlockPanel);

    engine.StepFrames(Steps(1.2f));
    ASSERT_EQ(Count("\"shock_start\""), 1u);
    EXPECT_EQ(Count("\"key\":\"SELF_SHOCKED\""), 1u);
    EXPECT_TRUE(pc->controlDisabled && pc->jumpDisabled);
    EXPECT_FALSE(fps->CanRotate);
    EXPECT_TRUE(hud->uiBlockPanel->ActiveSelf());
    engine.StepFrames(Steps(9.5f));
    EXPECT_TRUE(pc->controlDisabled) << "still shocked short of 10 s";
    engine.StepFrames(Steps(0.6f));
    EXPECT_FALSE(pc->controlDisabled || pc->jumpDisabled);
    EXPECT_TRUE(fps->CanRotate);
    EXPECT_FALSE(hud->uiBlockPanel->ActiveSelf());
    EXPECT_EQ(trap->trapStatus, TrapStatus::notActive);
    EXPECT_EQ(trap->trapChargeStatus, TrapChargeStatus::discharged);
    EXPECT_EQ(Count("\"shock_start\""), 1u) << "one catch, one shock";
}

}  // namespace
}  // namespace qm
