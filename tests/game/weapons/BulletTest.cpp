#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "game/foundation/ConstNames.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Shocker.h"
#include "game/weapons/WeaponAim.h"
#include "game/world/AlienLock.h"
#include "game/world/ElectricField.h"
#include "platform/core/Layers.h"

namespace qm {
namespace {

struct BulletTest : test::WeaponsFixture {
    // A projectile from its shipped template at `at`, pushed along +z as a gadget pushes it.
    SceneObject* Shoot(const char* templ, Vector3 at, SceneObject* shooter = nullptr) {
        SceneObject* shot = InstantiateResource(templ, at, Quaternion::Identity());
        EXPECT_NE(shot, nullptr) << templ;
        if (!shot) return nullptr;
        shot->GetComponent<Bullet>()->shooter = shooter;
        WeaponAim::Launch(*shot->GetComponent<Rigidbody>(), {0, 0, 1}, 2000);
        return shot;
    }
    bool Gone(const Ref<SceneObject>& shot, float seconds) {
        return engine.StepUntil([&] { return !shot; }, static_cast<int>(seconds * 60));
    }
};

TEST_F(BulletTest, ShotsAimAtWhatTheScreenCentreShowsElseTwentyFiveUnitsAhead) {
    test::FakePlayer* player = MakePlayer({0, 0.8f, 0});
    SceneObject* me = player->gameObject();
    const Vector3 eye{0, 1.4f, 0};
    engine.StepFrames(1);
    Vector3 sky = WeaponAim::Target(me, eye, {0, 0, 1});
    EXPECT_NEAR((sky - eye).Magnitude(), WeaponAim::kMissDistance, 0.5f);
    EXPECT_NEAR(sky.x, 0, 0.05f);
    EXPECT_GT(sky.z, 24);

    struct Case {
        const char* layer;
        bool trigger;
        float expectedZ;  // where the aim lands
    };
    // A wall 10 ahead is aimed at; a volume or an "Obstacles" blocker is looked through.
    for (const Case c :
         {Case{"Default", false, 9.5f}, Case{"Default", true, sky.z}, Case{"Obstacles", false, sky.z}}) {
        SceneObject* wall = Box("Wall", {0, 1.4f, 10}, {4, 4, 1});
        wall->layer = LayerMask::NameToLayer(c.layer);
        wall->GetComponent<BoxCollider>()->isTrigger = c.trigger;
        engine.StepFrames(1);
        EXPECT_NEAR(WeaponAim::Target(me, eye, {0, 0, 1}).z, c.expectedZ, 0.3f)
            << c.layer << " " << c.trigger;
        engine.Destroy(wall);
        engine.StepFrames(1);
    }
}

TEST_F(BulletTest, AShockSparkTakesAFieldDownAndBurstsOnIt) {
    SceneObject* field = engine.CreateObject("Field");
    SceneObject* panelObj = Box("FieldPanel", {0, 1, 8}, {2, 2, 0.2f});
    auto* panel = panelObj->AddComponent<ElectricField>();
    panel->electricField = field;
    Ref<SceneObject> shot = Shoot("Bullets/LightningBullet", {0, 1, 0});
    ASSERT_TRUE(Gone(shot, 2));
    EXPECT_FALSE(field->ActiveSelf());
    EXPECT_EQ(Events("field", "\"cause\":\"shot\"").size(), 1u);
    EXPECT_EQ(Events("projectile_hit", "\"effect\":\"field_down\"").size(), 1u);
    EXPECT_NE(engine.Find("LightningImpact(Clone)"), nullptr) << "it leaves its burst";
}

TEST_F(BulletTest, ACryoBoltFreezesAPlayerItMeetsButNotTheOneWhoFiredIt) {
    test::FakePlayer* player = MakePlayer({0, 0.8f, 6});
    // Fired from inside the player's own body: flies through him and on to the wall.
    SceneObject* wall = Box("Wall", {0, 1, 12}, {4, 4, 0.2f});
    Ref<SceneObject> own = Shoot("Bullets/CryoBullet", {0, 1, 6}, player->gameObject());
    ASSERT_TRUE(Gone(own, 2));
    EXPECT_TRUE(player->freezes.empty());
    EXPECT_EQ(Events("projectile_hit", "\"target\":\"Wall\"").size(), 1u);
    // A turret's bolt (nobody's own) freezes him 8 s.
    Ref<SceneObject> turret = Shoot("Bullets/CryoBullet", {0, 1, 0});
    ASSERT_TRUE(Gone(turret, 2));
    EXPECT_EQ(player->freezes, std::vector<float>{Bullet::kPlayerFreezeSeconds});
    (void)wall;
}

TEST_F(BulletTest, ProjectilesPassVolumesAndTheirKindDecidesWhatALockDoes) {
    struct Case {
        const char* templ;
        bool opens;
    };
    for (const Case c : {Case{"Bullets/CryoBullet", false}, Case{"Bullets/LightningBullet", true}}) {
        EventTrace::Capture();
        SceneObject* volume = Box("Volume", {0, 1, 4}, {4, 4, 1});
        volume->GetComponent<BoxCollider>()->isTrigger = true;
        SceneObject* lockObj = Box("AlienLock", {0, 1, 8}, {1, 1, 0.2f});
        auto* lock = lockObj->AddComponent<AlienLock>();
        lock->shockerLock = true;
        Ref<SceneObject> shot = Shoot(c.templ, {0, 1, 0});
        ASSERT_TRUE(Gone(shot, 2)) << c.templ;
        EXPECT_EQ(Events("projectile_hit", "\"target\":\"Volume\"").size(), 0u) << "a volume lets it through";
        EXPECT_EQ(Events("projectile_hit", "\"effect\":\"alien_lock\"").size(), c.opens ? 1u : 0u) << c.templ;
        engine.Destroy(volume);
        engine.Destroy(lockObj);
        engine.StepFrames(1);
    }
}

TEST_F(BulletTest, AShotIntoTheSkyGoesAfterItsLifetime) {
    Ref<SceneObject> shot = Shoot("Bullets/CryoBullet", {0, 1, 0});
    StepSeconds(4.5f);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(Gone(shot, 1));
    EXPECT_TRUE(Events("projectile_hit").empty());
}

TEST_F(BulletTest, AFiredShockerSparkFliesAtTheAimPoint) {
    test::FakePlayer* player = MakePlayer({0, 0.8f, 0});
    SceneObject* g = engine.CreateObject("Shocker", engine.Find("Camera"));
    g->node.SetLocalPosition({0.2f, -0.2f, 0.3f});
    auto* shocker = g->AddComponent<Shocker>();
    PlayerPrefs::SetInt(ConstNames::SHOCKER_SHOTS, 1);
    Box("Target", {3, 1.4f, 10}, {1, 1, 1});
    StepSeconds(2.1f);
    // Turn the view to the target: the spark leaves the muzzle off to the side and still hits it.
    engine.Find("Camera")->node.LookAt({3, 1.4f, 10});
    shocker->Fire();
    ASSERT_EQ(Events("weapon_shot").size(), 1u);
    StepSeconds(1.5f);
    EXPECT_EQ(Events("projectile_hit", "\"target\":\"Target\"").size(), 1u);
    (void)player;
}

TEST_F(BulletTest, ATurretFastBoltStillMeetsAThinWall) {
    // A turret pushes with an impulse: several metres a step, past a wall thinner than that.
    Box("Thin", {0, 1, 10}, {4, 4, 0.1f});
    SceneObject* shot = InstantiateResource("Bullets/CryoBullet", {0, 1, 0}, Quaternion::Identity());
    ASSERT_NE(shot, nullptr);
    shot->GetComponent<Rigidbody>()->AddForce({0, 0, 300}, ForceMode::Impulse);
    Ref<SceneObject> flying = shot;
    ASSERT_TRUE(Gone(flying, 1));
    EXPECT_EQ(Events("projectile_hit", "\"target\":\"Thin\"").size(), 1u);
}

}  // namespace
}  // namespace qm
