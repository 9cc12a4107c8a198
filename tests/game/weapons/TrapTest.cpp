#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "game/foundation/Chargeable.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Trap.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/NeighbourEar.h"

namespace qm {
namespace {

struct TrapTest : test::WeaponsFixture {
    // A placed trap at the origin: its detection sphere and the trap.
    Trap* MakeTrap(TrapType type, const char* name = "Trap") {
        SceneObject* o = engine.CreateDormant(name);
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        auto* trap = o->AddComponent<Trap>();
        trap->trapType = type;
        engine.Activate(o);
        engine.StepFrames(1);
        return trap;
    }
    // A body of interest (a kinematic box with this tag).
    SceneObject* Body(const char* tag, Vector3 at) {
        SceneObject* o = Box(tag, at, {0.6f, 1.6f, 0.6f}, tag);
        o->AddComponent<Rigidbody>()->SetIsKinematic(true);
        return o;
    }
    // Seconds from now until the trap fires (it has worked), or -1 within `limit`.
    float SecondsUntilFired(Trap* trap, float limit = 3) {
        for (int frame = 1; frame <= static_cast<int>(limit * 60); ++frame) {
            engine.StepFrames(1);
            if (trap->worked) return frame / 60.0f;
        }
        return -1;
    }
};

TEST_F(TrapTest, PlacedItArmsAfterTwoSecondsWarnsThenShocksThePlayerAndGoesFlat) {
    test::FakePlayer* player = MakePlayer({8, 0.8f, 0});
    Trap* trap = MakeTrap(TrapType::ElectroTrap);
    trap->StartThisTrap(WhoSetTheTrap::player);
    StepSeconds(1.9f);
    EXPECT_EQ(trap->trapStatus, TrapStatus::notActive);
    StepSeconds(0.2f);
    ASSERT_EQ(trap->trapStatus, TrapStatus::active);
    EXPECT_EQ(Events("trap_armed", "\"by\":\"player\"").size(), 1u);

    player->node().SetPosition({1.5f, 0.8f, 0});
    StepSeconds(0.8f);
    EXPECT_FALSE(trap->worked);
    EXPECT_EQ(Events("trap_warning").size(), 1u) << "the warning is reported once while it lasts";
    StepSeconds(0.4f);
    ASSERT_TRUE(trap->worked);
    EXPECT_EQ(player->shocks, std::vector<float>{10});
    EXPECT_EQ(trap->trapChargeStatus, TrapChargeStatus::discharged);
    EXPECT_EQ(Events("trap_caught", "\"who\":\"player\"").size(), 1u);

    // He jitters while the work lasts, then the trap is spent.
    const float before = player->node().Position().y;
    engine.StepFrames(3);
    EXPECT_GT(player->node().Position().y, before);
    StepSeconds(10);
    EXPECT_EQ(trap->trapStatus, TrapStatus::notActive);
    EXPECT_FALSE(trap->worked);
    EXPECT_EQ(trap->trapChargeStatus, TrapChargeStatus::discharged);
    EXPECT_EQ(Events("trap_disarmed", "\"cause\":\"spent\"").size(), 1u);
    EXPECT_EQ(player->shocks.size(), 1u) << "one catch, one shock";
}

TEST_F(TrapTest, EachBodyInsideAddsItsStaySoTwoBodiesSetItOffTwiceAsFast) {
    struct Case {
        int bodies;
        float atLeast, atMost;
    };
    for (const Case c : {Case{1, 1.0f, 1.1f}, Case{2, 0.5f, 0.6f}}) {
        Trap* trap = MakeTrap(TrapType::SoundTrap);
        trap->ArmForEnemy();
        std::vector<SceneObject*> inside;
        for (int i = 0; i < c.bodies; ++i) inside.push_back(Body(i ? "Cop" : "Enemy", {1.0f + i, 0.8f, 0}));
        const float fired = SecondsUntilFired(trap);
        EXPECT_GE(fired, c.atLeast) << c.bodies << " bodies";
        EXPECT_LE(fired, c.atMost) << c.bodies << " bodies";
        engine.Destroy(trap->gameObject());
        for (SceneObject* b : inside) engine.Destroy(b);
        engine.StepFrames(1);
    }
}

// The stay that brings the count to exactly `timeToActivate` still only warns; the next
// one, past it, fires.
TEST_F(TrapTest, ExactlyTheTimeToActivateStillOnlyWarns) {
    Trap* trap = MakeTrap(TrapType::SoundTrap);
    trap->ArmForEnemy();
    SceneObject* cop = Body("Cop", {40, 0.8f, 0});  // out of the sphere: only these stays count
    Collider& body = *cop->GetComponent<BoxCollider>();
    trap->timeToActivate = 3 * Time::deltaTime;
    for (int i = 0; i < 3; ++i) trap->OnTriggerStay(body);
    EXPECT_EQ(trap->timeFromDetected, trap->timeToActivate);
    EXPECT_FALSE(trap->worked);
    EXPECT_EQ(Events("trap_warning").size(), 1u);
    trap->OnTriggerStay(body);
    EXPECT_TRUE(trap->worked);
    EXPECT_EQ(Events("trap_fired").size(), 1u);
}

TEST_F(TrapTest, AWorkingSoundTrapKeepsThePlayerLoudAndCallsTheNeighbourEveryFrameThenGoesFlat) {
    SceneObject* n = engine.CreateDormant("Neighbour");
    auto* ear = n->AddComponent<test::NeighbourEar>();
    engine.Activate(n);
    Trap* trap = MakeTrap(TrapType::SoundTrap);
    trap->ArmForEnemy();
    Body("Enemy", {1, 0.8f, 0});
    test::FakePlayer* player = MakePlayer({40, 0.8f, 0});  // far off: only his meter counts
    ASSERT_GT(SecondsUntilFired(trap), 0);
    EXPECT_EQ(player->noiseLevel, 2);
    ear->heard.clear();
    const size_t tracedBefore = Events("noise", "\"source\":\"trap\"").size();
    engine.StepFrames(60);
    EXPECT_EQ(ear->heard.size(), 60u) << "a blaring trap calls him every frame";
    EXPECT_EQ(Events("noise", "\"source\":\"trap\"").size() - tracedBefore, 60u) << "and traces each noise";
    for (const auto& [at, level] : ear->heard) EXPECT_EQ(level, 3);
    EXPECT_EQ(trap->trapChargeStatus, TrapChargeStatus::charged) << "a sound trap works while charged";
    StepSeconds(14.1f);
    EXPECT_EQ(trap->trapStatus, TrapStatus::notActive);
    EXPECT_EQ(trap->trapChargeStatus, TrapChargeStatus::discharged);
}

TEST_F(TrapTest, AShockProjectileFlattensSoundAndCryoTrapsAndSuperchargesElectroOnes) {
    struct Case {
        TrapType type;
        TrapChargeStatus before, after;
        float radius;
    };
    const Case cases[] = {
        {TrapType::SoundTrap, TrapChargeStatus::charged, TrapChargeStatus::discharged, 3},
        {TrapType::CryoTrap, TrapChargeStatus::charged, TrapChargeStatus::discharged, 3},
        {TrapType::ElectroTrap, TrapChargeStatus::charged, TrapChargeStatus::doublePower, 4.5f},
        {TrapType::ElectroTrap, TrapChargeStatus::doublePower, TrapChargeStatus::doublePower, 4.5f},
        {TrapType::ElectroTrap, TrapChargeStatus::discharged, TrapChargeStatus::charged, 3},
    };
    SceneObject* spark = engine.CreateObject("LightningBullet");  // not tagged "Bullet": a shock one
    auto* volume = spark->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    spark->AddComponent<Bullet>();
    for (const Case& c : cases) {
        Trap* trap = MakeTrap(c.type);
        trap->ArmForEnemy();
        trap->trapChargeStatus = c.before;
        trap->OnTriggerEnter(*volume);
        EXPECT_EQ(trap->trapChargeStatus, c.after)
            << static_cast<int>(c.type) << "/" << static_cast<int>(c.before);
        EXPECT_FLOAT_EQ(trap->DetectRadius(), c.radius);
        EXPECT_FLOAT_EQ(trap->attachedTrigger->radius, c.radius);
        engine.Destroy(trap->gameObject());
    }
}

TEST_F(TrapTest, ASuperchargedElectroTrapKeepsItsWiderSphereAfterItsWork) {
    Trap* trap = MakeTrap(TrapType::ElectroTrap);
    trap->ArmForEnemy();
    trap->trapChargeStatus = TrapChargeStatus::doublePower;
    trap->DetectRadius(Trap::kDoublePowerRadius);
    Body("Cop", {4, 0.8f, 0});  // inside 4.5, outside 3
    ASSERT_GT(SecondsUntilFired(trap), 0);
    EXPECT_EQ(Events("trap_caught", "\"who\":\"policeman\"").size(), 1u);
    StepSeconds(10.1f);
    EXPECT_EQ(trap->trapStatus, TrapStatus::notActive);
    EXPECT_EQ(trap->trapChargeStatus, TrapChargeStatus::discharged);
    EXPECT_FLOAT_EQ(trap->DetectRadius(), Trap::kDoublePowerRadius);
}

TEST_F(TrapTest, RechargingTakesABatteryOnlyForAFlatTrap) {
    struct Case {
        int batteries;
        TrapChargeStatus before, after;
        int used;
        bool noBatteriesPopup;
    };
    const Case cases[] = {
        {0, TrapChargeStatus::discharged, TrapChargeStatus::discharged, 0, true},
        {2, TrapChargeStatus::charged, TrapChargeStatus::charged, 0, false},
        {2, TrapChargeStatus::doublePower, TrapChargeStatus::doublePower, 0, false},
        {2, TrapChargeStatus::discharged, TrapChargeStatus::charged, 1, false},
    };
    for (const Case& c : cases) {
        EventTrace::Capture();
        batteries = c.batteries;
        batteriesUsed = 0;
        Trap* trap = MakeTrap(TrapType::CryoTrap);
        trap->trapChargeStatus = c.before;
        trap->Recharge();
        EXPECT_EQ(trap->trapChargeStatus, c.after);
        EXPECT_EQ(batteriesUsed, c.used);
        EXPECT_EQ(Events("popup", "NO_BATTERIES").size(), c.noBatteriesPopup ? 1u : 0u);
        EXPECT_EQ(Events("trap_charge", "\"cause\":\"battery\"").size(), static_cast<size_t>(c.used));
        engine.Destroy(trap->gameObject());
    }
}

TEST_F(TrapTest, TakenIntoTheHandItDropsItsArmingAndItsWork) {
    test::FakePlayer* player = MakePlayer({1, 0.8f, 0});
    Trap* arming = MakeTrap(TrapType::CryoTrap, "Arming");
    arming->StartThisTrap(WhoSetTheTrap::player);
    StepSeconds(1);
    arming->StopThisTrap();
    StepSeconds(3);
    EXPECT_EQ(arming->trapStatus, TrapStatus::notActive) << "the abandoned arming never ends";
    EXPECT_TRUE(player->freezes.empty());

    Trap* working = MakeTrap(TrapType::SoundTrap, "Working");
    working->ArmForEnemy();
    ASSERT_GT(SecondsUntilFired(working), 0);
    working->StopThisTrap();
    EXPECT_FALSE(working->worked);
    EXPECT_EQ(working->trapStatus, TrapStatus::notActive);
    EXPECT_EQ(Events("trap_disarmed", "\"cause\":\"taken\"").size(), 1u);
}

TEST_F(TrapTest, TheQuestChainPlacesEnemyTrapsArmedAtOnce) {
    SceneObject* original = engine.CreateDormant("ElectroTrap");
    original->AddComponent<SphereCollider>()->isTrigger = true;
    auto* model = original->AddComponent<Trap>();
    model->trapType = TrapType::ElectroTrap;
    model->trapChargeStatus = TrapChargeStatus::discharged;
    SceneObject* placed = Chargeable::SpawnEnemyTrap(*original, {3, 1, 0}, Quaternion::Identity());
    ASSERT_NE(placed, nullptr);
    const Chargeable* trap = Chargeable::Of(placed);
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->Status(), TrapStatus::active);
    EXPECT_EQ(trap->ChargeStatus(), TrapChargeStatus::charged);
    EXPECT_EQ(trap->SetBy(), WhoSetTheTrap::enemy);
    EXPECT_EQ(Events("trap_armed", "\"by\":\"enemy\"").size(), 1u);

    // A template without a trap is refused and leaves nothing behind.
    SceneObject* crate = engine.CreateDormant("Crate");
    EXPECT_EQ(Chargeable::SpawnEnemyTrap(*crate, {}, Quaternion::Identity()), nullptr);
    engine.StepFrames(1);
    EXPECT_EQ(engine.Find("Crate(Clone)"), nullptr);
}

}  // namespace
}  // namespace qm
