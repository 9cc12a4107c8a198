#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "game/enemies/CatchUp.h"
#include "game/enemies/CopController.h"
#include "game/enemies/CopNavPoints.h"
#include "game/foundation/PreferenceFlags.h"
#include "support/TraceCount.h"

namespace qm {
namespace {

// An officer on an open floor, his beat W1, W2, W10 along x (created out of order), the
// stand-in player far away unless a case puts him near.
struct CopFixture : test::EnemyFixture {
    CopController* cop = nullptr;
    std::vector<std::string> waypoints;
    Subscription sub;

    void Build(bool tutorialDone, Vector3 playerAt = {200, 0.8f, 200}) {
        PreferenceFlags::SetBool(ConstNames::MAIN_TUTORIAL, tutorialDone);
        Floor({0, 0, 0}, {60, 1, 60});
        ASSERT_TRUE(NavMesh::Get()->Bake());
        SceneObject* beat = engine.CreateObject("CopBeat");
        for (auto [name, x] : {std::pair{"W10", 12.0f}, {"W1", 0.0f}, {"W2", 6.0f}})
            engine.CreateObject(name, beat)->node.SetPosition({x, 0, 0});
        beat->AddComponent<CopNavPoints>();
        SceneObject* o = engine.CreateObject("Officer");
        o->tag = ConstNames::COP_TAG;
        o->node.SetPosition({0, 0, 0});
        auto* a = o->AddComponent<NavAgent>();
        a->acceleration = 40;
        a->angularSpeed = 720;
        o->AddComponent<Animator>();
        cop = o->AddComponent<CopController>();
        o->AddComponent<CatchUp>();
        SceneObject* p = engine.CreateObject("Player");
        p->tag = ConstNames::PLAYER_TAG;
        p->node.SetPosition(playerAt);
        p->AddComponent<BoxCollider>()->size = {0.6f, 1.6f, 0.6f};
        player = p->AddComponent<test::StandInPlayer>();
        EventTrace::Capture();
        engine.StepFrames(1);
    }
    std::vector<std::string> Waypoints() const {
        std::vector<std::string> names;
        for (const std::string& line : EventTrace::Captured()) {
            const auto at = line.find("\"cop_waypoint\",\"point\":\"");
            if (at == std::string::npos) continue;
            const auto from = at + 24;
            names.push_back(line.substr(from, line.find('"', from) - from));
        }
        return names;
    }
};

TEST_F(CopFixture, HeWalksHisBeatBackAndForthPausingOnlyAtItsEnds) {
    Build(true);
    std::vector<std::string> order;
    ASSERT_TRUE(RunUntil([&] { return Waypoints().size() >= 6; }, 90));
    EXPECT_EQ(Waypoints(), (std::vector<std::string>{"W2", "W10", "W2", "W1", "W2", "W10"}));
}

struct CopSightCase {
    const char* name;
    bool tutorialDone;
    bool inZone;
    Vector3 player;  // the officer stands at the origin facing +z
    bool pursues;
};

struct CopSight : CopFixture, ::testing::WithParamInterface<CopSightCase> {};

TEST_P(CopSight, HePursuesAPlayerHeSeesInADangerousZone) {
    const CopSightCase& c = GetParam();
    Build(c.tutorialDone, c.player);
    player->dangerousZone = c.inZone;
    Run(0.5f);
    EXPECT_EQ(cop->currentState == EnemyState::ChasePlayer, c.pursues);
}

INSTANTIATE_TEST_SUITE_P(
    Sightings, CopSight,
    ::testing::Values(CopSightCase{"InFrontInTheZone", true, true, {0, 0.8f, 12}, true},
                      CopSightCase{"BeforeTheMainTutorialHeSeesNothing", false, true, {0, 0.8f, 12}, false},
                      CopSightCase{"OutsideAnyZoneHeLetsHimBe", true, false, {0, 0.8f, 12}, false},
                      CopSightCase{"FourBehindHisBackHeStillSeesHim", true, true, {0, 0.8f, -4}, true},
                      CopSightCase{"TenBehindHisBackHeDoesNot", true, true, {0, 0.8f, -10}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopFixture, AFrozenPursuerResumesAtRunSpeedAfterFifteenSeconds) {
    Build(true, {0, 0.8f, 12});
    player->dangerousZone = true;
    Run(0.5f);
    ASSERT_EQ(cop->currentState, EnemyState::ChasePlayer);
    cop->BlasterShooted();
    Run(14.8f);
    EXPECT_TRUE(cop->isFreezed);
    EXPECT_EQ(cop->copAgent->speed, 0);
    Run(0.4f);
    EXPECT_FALSE(cop->isFreezed);
    EXPECT_EQ(cop->currentState, EnemyState::ChasePlayer);
}

TEST_F(CopFixture, AnElectroTrapHoldsHimItsTimePlusOneThenHeWaits) {
    Build(true);
    Run(0.5f);
    cop->ParallizedFromTrap("Shock", 10);
    Run(10.8f);
    EXPECT_EQ(cop->currentState, EnemyState::Paralyzed);
    EXPECT_TRUE(cop->copAnimator->GetBool("Shock"));
    Run(0.4f);
    EXPECT_EQ(cop->currentState, EnemyState::Idle);
    EXPECT_FALSE(cop->copAnimator->GetBool("Shock"));
}

TEST_F(CopFixture, AHitWhileParalysedIsIgnoredAndHisCatchRestartsTheLevel) {
    Build(true, {0, 0.8f, 12});
    cop->ParallizedFromTrap("Shock", 10);
    Run(0.5f);
    cop->ParalyzedCorStart("Shock");  // already paralysed: no second count
    Run(11);
    EXPECT_EQ(cop->currentState, EnemyState::Idle) << "the trap's end, not the shock's pursuit";

    PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, 3);
    PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, 11);
    player->dangerousZone = true;
    Put({0, 0.8f, 2});
    cop->node().SetRotation(Quaternion::Identity());
    ASSERT_TRUE(RunUntil([&] { return !player->controlEnabled; }, 2));
    EXPECT_TRUE(player->capsuleEnabled) << "the officer's catch leaves the capsule on";
    ASSERT_TRUE(RunUntil([&] { return PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER) == 2; }, 5));
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_QUEST), 5);
    Run(8);
    EXPECT_EQ(test::CountTraced("player_caught"), 1u)
        << "the frozen player is caught once, not again on every chase";
}

}  // namespace
}  // namespace qm
