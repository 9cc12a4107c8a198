#include <gtest/gtest.h>

#include "game/enemies/EnemyFixture.h"
#include "game/weapons/Trap.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace qm {
namespace {

struct TrapOnTheNeighbour : test::EnemyFixture {
    Trap* Place(TrapType type, Vector3 at) {
        SceneObject* o = engine.CreateDormant("Trap");
        o->node.SetPosition(at);
        o->AddComponent<SphereCollider>()->isTrigger = true;
        auto* trap = o->AddComponent<Trap>();
        trap->trapType = type;
        engine.Activate(o);
        trap->ArmForEnemy();
        return trap;
    }
};

// The chasing neighbour runs onto a cryo trap: frozen for its work time, then he stands
// (not chasing); the trap is spent and flat.
TEST_F(TrapOnTheNeighbour, ACryoTrapFreezesTheChaserForItsWorkThenHeIsIdle) {
    Floor({0, 0, 0}, {40, 1, 40});
    Spawn({0, 0, 0}, {0, 0.8f, 8});
    // His body as the levels give it: a kinematic body the agent carries.
    neighbour->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    neighbour->gameObject()->AddComponent<BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
    neighbour->RunSpeed = 0.5f;  // slow enough to stay in the sphere past its second
    EventTrace::Capture();
    Run(0.2f);
    ASSERT_EQ(State(), EnemyState::ChasePlayer);
    Trap* trap = Place(TrapType::CryoTrap, neighbour->node().Position());
    ASSERT_TRUE(RunUntil([&] { return State() == EnemyState::Paralyzed; }, 2));
    EXPECT_EQ(trap->trapChargeStatus, TrapChargeStatus::discharged);
    OnYardDetection::onYard = false;  // so that he cannot take up the chase again by sight
    Run(13.5f);
    EXPECT_EQ(State(), EnemyState::Paralyzed);
    Run(1.5f);
    EXPECT_EQ(State(), EnemyState::Idle);
    EXPECT_EQ(trap->trapStatus, TrapStatus::notActive);
    size_t paralysed = 0;
    for (const std::string& line : EventTrace::Captured())
        if (line.find("\"state\":\"Paralyzed\"") != std::string::npos) ++paralysed;
    EXPECT_EQ(paralysed, 1u) << "one catch, one paralysis";
}

// A working sound trap calls the neighbour with a level-3 noise: he walks to one 90 path
// units away and not to one 110 away (on a long floor, a straight walk).
struct SoundTrapCase {
    const char* name;
    float trapX;  // he stands at -60
    bool follows;
};
struct SoundTrapHeard : TrapOnTheNeighbour, ::testing::WithParamInterface<SoundTrapCase> {};

TEST_P(SoundTrapHeard, ByThePathToIt) {
    const SoundTrapCase& c = GetParam();
    Floor({0, 0, 0}, {130, 1, 6});
    Spawn({-60, 0, 0}, {200, 0.8f, 200});
    Run(0.1f);
    ASSERT_EQ(State(), EnemyState::Idle);
    Trap* trap = Place(TrapType::SoundTrap, {c.trapX, 0.2f, 0});
    SceneObject* cop = Box("Cop", {c.trapX + 1, 0.8f, 0}, {0.6f, 1.6f, 0.6f});
    cop->tag = ConstNames::COP_TAG;
    cop->AddComponent<Rigidbody>()->SetIsKinematic(true);
    ASSERT_TRUE(RunUntil([&] { return trap->worked; }, 2));
    Run(0.2f);
    EXPECT_EQ(State() == EnemyState::MoveToPosition, c.follows)
        << "path length " << neighbour->CalcPathLength(trap->node().Position());
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundTrapHeard,
                         ::testing::Values(SoundTrapCase{"At90", 30, true},
                                           SoundTrapCase{"At110", 50, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm
