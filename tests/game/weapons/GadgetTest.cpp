#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "game/foundation/ConstNames.h"
#include "game/weapons/Blaster.h"
#include "game/weapons/BonusesFactory.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/ExplosiveBullets.h"
#include "game/weapons/FireBullets.h"
#include "game/weapons/Shocker.h"
#include "game/weapons/StickyGun.h"
#include "game/weapons/TeslaBullets.h"
#include "platform/render/MeshRenderer.h"

namespace qm {
namespace {

struct GadgetTest : test::WeaponsFixture {
    static constexpr Color kLit{0.3f, 0.9f, 1, 1};

    // A gadget held at the player's eye, its muzzle ahead of him.
    template <class Gadget>
    Gadget* Hold(test::FakePlayer* player) {
        SceneObject* g = engine.CreateDormant(Gadget::kTypeName, engine.Find("Camera"));
        g->node.SetLocalPosition({0.2f, -0.2f, 0.3f});
        engine.CreateDormant("Muzzle", g)->node.SetLocalPosition({0, 0, 0.5f});
        // A body and four lamps, lit blue-green.
        for (int i = 0; i < 5; ++i)
            engine.CreateDormant("Part" + std::to_string(i), g)->AddComponent<MeshRenderer>()->color = kLit;
        auto* gadget = g->AddComponent<Gadget>();
        engine.Activate(g);
        (void)player;
        return gadget;
    }
    static size_t Flying(const char* name) { return Events("weapon_shot", name).size(); }
    size_t Projectiles(const char* name) const {
        size_t n = 0;
        for (auto& o : engine.Objects())
            if (o->name == std::string(name) + "(Clone)" && !o->IsDestroyPending()) ++n;
        return n;
    }
    static int LitLamps(const Blaster& b) {
        int lit = 0;
        for (auto& lamp : b.lamps)
            if (lamp && lamp->GetMaterial().color.g > 0.5f) ++lit;
        return lit;
    }
};

TEST_F(GadgetTest, TheFirstBlasterPressChargesItAndOnlyALaterPressFiresOutsideTheLockout) {
    test::FakePlayer* player = MakePlayer({0, 0.8f, 0});
    batteries = 2;
    auto* blaster = Hold<Blaster>(player);
    StepSeconds(2.1f);  // out of the lockout that starts with the level
    blaster->Fire();
    EXPECT_EQ(batteriesUsed, 1) << "stored 0 shots: the first press is a recharge";
    EXPECT_TRUE(blaster->reload);
    blaster->Fire();
    EXPECT_EQ(batteriesUsed, 1) << "a press while charging is ignored";
    StepSeconds(1.05f);
    EXPECT_EQ(blaster->BlasterShots(), 4);
    EXPECT_EQ(LitLamps(*blaster), 4);
    EXPECT_EQ(Events("weapon_reload", "\"state\":\"done\"").size(), 1u);

    blaster->Fire();
    EXPECT_EQ(Flying("Blaster"), 1u);
    EXPECT_EQ(Projectiles("CryoBullet"), 1u);
    StepSeconds(1.5f);
    blaster->Fire();
    EXPECT_EQ(Flying("Blaster"), 1u) << "1.5 s after a shot is inside the 2 s lockout";
    StepSeconds(0.6f);
    blaster->Fire();
    EXPECT_EQ(blaster->BlasterShots(), 2);
    EXPECT_EQ(LitLamps(*blaster), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::BLASTER_SHOTS), 2) << "kept for the next level and game";
}

TEST_F(GadgetTest, AnEmptyGadgetWithoutBatteriesSaysSoAndUsesNothing) {
    test::FakePlayer* player = MakePlayer({0, 0.8f, 0});
    auto* shocker = Hold<Shocker>(player);
    StepSeconds(2.1f);
    shocker->Fire();
    EXPECT_EQ(Events("popup", "NO_BATTERIES").size(), 1u);
    EXPECT_FALSE(shocker->reload);
    // One battery: a magazine of one shot, then empty again.
    batteries = 1;
    shocker->Fire();
    StepSeconds(1.05f);
    EXPECT_EQ(shocker->ShockerShots(), 1);
    shocker->Fire();
    EXPECT_EQ(Projectiles("LightningBullet"), 1u);
    EXPECT_EQ(shocker->ShockerShots(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::SHOCKER_SHOTS), 0);
}

TEST_F(GadgetTest, TheStoredMagazineIsTakenUpAndAnImpossibleCountIsEmpty) {
    test::FakePlayer* player = MakePlayer({0, 0.8f, 0});
    PlayerPrefs::SetInt(ConstNames::BLASTER_SHOTS, 3);
    auto* kept = Hold<Blaster>(player);
    engine.StepFrames(10);
    EXPECT_EQ(kept->BlasterShots(), 3);
    EXPECT_EQ(LitLamps(*kept), 3);
    PlayerPrefs::SetInt(ConstNames::BLASTER_SHOTS, 40);
    auto* damaged = Hold<Blaster>(player);
    engine.StepFrames(1);
    EXPECT_EQ(damaged->BlasterShots(), 0);
}

TEST_F(GadgetTest, TheStickyGunLaunchesABulletFromTheInventoryOrSaysThereIsNone) {
    test::FakePlayer* player = MakePlayer({0, 0.8f, 0});
    auto* gun = Hold<StickyGun>(player);
    StepSeconds(0.6f);
    gun->Fire();
    EXPECT_EQ(Events("popup", "OUT_OF_BULLETS").size(), 1u);

    // Kept hidden under the player, as the inventory keeps it.
    SceneObject* bullet = engine.CreateObject("StickyBullet", player->gameObject());
    bullet->AddComponent<BoxCollider>()->size = {0.05f, 0.05f, 0.05f};
    auto* body = bullet->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    bullet->SetActive(false);
    stickyBullets = {bullet};
    gun->Fire();
    EXPECT_TRUE(bullet->ActiveSelf());
    EXPECT_EQ(bullet->node.Parent(), nullptr);
    EXPECT_FALSE(body->IsKinematic());
    const float startZ = bullet->node.Position().z;
    engine.StepFrames(10);
    EXPECT_GT(bullet->node.Position().z, startZ + 0.5f) << "it flies where the screen's centre points";
    gun->Reload();  // not part of its firing: logged, nothing happens
    gun->NextShot();
}

TEST_F(GadgetTest, BonusesAreMadeByTheirNamesOnly) {
    EXPECT_NE(dynamic_cast<FireBullets*>(BonusesFactory::GetBonus("fire").get()), nullptr);
    EXPECT_NE(dynamic_cast<TeslaBullets*>(BonusesFactory::GetBonus("tesla").get()), nullptr);
    EXPECT_NE(dynamic_cast<ExplosiveBullets*>(BonusesFactory::GetBonus("explsion").get()), nullptr);
    for (const char* other : {"explosion", "Fire", ""})
        EXPECT_EQ(BonusesFactory::GetBonus(other), nullptr) << other;
}

}  // namespace
}  // namespace qm
