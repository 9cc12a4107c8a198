#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "game/enemies/CatchUpNeighbor.h"
#include "game/enemies/EnemyPoints.h"
#include "game/enemies/RevivalOffer.h"
#include "game/foundation/Noise.h"
#include "platform/core/LevelContext.h"
#include "platform/navigation/OffMeshLink.h"
#include "platform/physics/Rigidbody.h"

namespace qm {
namespace {

using test::EnemyFixture;

// A 20 x 20 floor with a wall across z = 0 from x = -10 to x = 2: a point 1.5 in front of
// the wall and one 1.5 behind it are 3 apart in a line, but about 5.5 on foot.
struct WalledFloor : EnemyFixture {
    void Build() {
        Floor({0, 0, 0}, {20, 1, 20});
        Box("Wall", {-4, 1, 0}, {12, 2, 0.4f});
    }
};

struct HearingCase {
    const char* name;
    bool longFloor;  // 130 long instead of the walled floor
    Vector3 noise;
    int level;
    int quest;
    bool inYard;
    bool follows;
};

struct Hearing : EnemyFixture, ::testing::WithParamInterface<HearingCase> {};

TEST_P(Hearing, TheNeighbourWeighsANoiseByItsWalkingDistance) {
    const HearingCase& c = GetParam();
    Vector3 from{0, 0, -1.5f};
    if (c.longFloor) {
        Floor({0, 0, 0}, {130, 1, 6});
        from = {-60, 0, 0};
    } else {
        Floor({0, 0, 0}, {20, 1, 20});
        Box("Wall", {-4, 1, 0}, {12, 2, 0.4f});
    }
    Spawn(from, {200, 0.8f, 200}, c.quest);
    OnYardDetection::onYard = c.inYard;
    Run(0.1f);
    ASSERT_EQ(State(), EnemyState::Idle);
    ReportNoise(engine.Context(), c.noise, c.level, NoiseSource::Impact);
    Run(0.1f);
    EXPECT_EQ(State() == EnemyState::MoveToPosition, c.follows)
        << "path length " << neighbour->CalcPathLength(c.noise);
}

INSTANTIATE_TEST_SUITE_P(
    Noises, Hearing,
    ::testing::Values(
        HearingCase{"QuietStepBehindTheWallIsTooFarOnFoot", false, {0, 0, 1.5f}, 1, 3, true, false},
        HearingCase{"LoudStepBehindTheWallIsHeard", false, {0, 0, 1.5f}, 2, 3, true, true},
        HearingCase{"QuietStepInTheOpenIsHeard", false, {3, 0, -1.5f}, 1, 3, true, true},
        HearingCase{"VeryLoudAt90IsFollowed", true, {30, 0, 0}, 3, 3, true, true},
        HearingCase{"VeryLoudAt110IsIgnored", true, {50, 0, 0}, 3, 3, true, false},
        HearingCase{"SilenceIsNeverHeard", false, {3, 0, -1.5f}, 0, 3, true, false},
        HearingCase{"BeforeQuestThreeHeIgnoresIt", false, {3, 0, -1.5f}, 2, 2, true, false},
        HearingCase{"OutsideTheYardHeIgnoresIt", false, {3, 0, -1.5f}, 2, 3, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalledFloor, PathLengthGoesAroundTheWall) {
    Build();
    Spawn({0, 0, -1.5f}, {200, 0.8f, 200});
    const float onFoot = neighbour->CalcPathLength({0, 0, 1.5f});
    EXPECT_GT(onFoot, 5.0f);
    EXPECT_LT(onFoot, 7.0f);
    EXPECT_NEAR(neighbour->CalcPathLength({3, 0, -1.5f}), 3.0f, 0.2f);
}

TEST_F(WalledFloor, ASecondNoiseMovesTheWalkWithoutANewStartUp) {
    Build();
    Spawn({0, 0, -5}, {200, 0.8f, 200});
    Run(0.1f);
    ReportNoise(engine.Context(), {5, 0, -5}, 2, NoiseSource::Impact);
    Run(0.5f);
    ASSERT_EQ(State(), EnemyState::MoveToPosition);
    const auto walk = neighbour->CurrentState;
    ReportNoise(engine.Context(), {-5, 0, -5}, 2, NoiseSource::Impact);
    EXPECT_EQ(agent->Destination(), (Vector3{-5, 0, -5}));
    EXPECT_EQ(neighbour->_noiseLocation, (Vector3{5, 0, -5})) << "the walk keeps its first noise";
    Run(0.6f);
    EXPECT_EQ(neighbour->CurrentState, walk);
    EXPECT_FLOAT_EQ(agent->speed, neighbour->RunSpeed + 0.1f)
        << "the 1 s start-up counts from the first noise";
}

struct SightCase {
    const char* name;
    int quest;
    bool inYard;
    bool officerBesideThePlayer;
    bool wallBetween;
    bool chases;
    bool glassBetween = false;
};

struct Sight : EnemyFixture, ::testing::WithParamInterface<SightCase> {};

TEST_P(Sight, TheNeighbourChasesOnlyAPlayerHeMaySee) {
    const SightCase& c = GetParam();
    Floor({0, 0, 0}, {40, 1, 40});
    if (c.wallBetween) Box("Wall", {0, 1.5f, 4}, {6, 3, 0.4f});
    if (c.glassBetween) Box("Pane", {0, 1.5f, 4}, {6, 3, 0.04f})->layer = 1;  // "TransparentFX"
    if (c.officerBesideThePlayer) {
        SceneObject* cop = engine.CreateObject("Officer");
        cop->tag = ConstNames::COP_TAG;
        cop->node.SetPosition({0, 0, 15});
    }
    // 13 ahead of him, 7 from where an officer stands.
    Spawn({0, 0, -5}, {0, 0.8f, 8}, c.quest);
    OnYardDetection::onYard = c.inYard;
    Run(0.2f);
    EXPECT_EQ(State() == EnemyState::ChasePlayer, c.chases);
}

INSTANTIATE_TEST_SUITE_P(
    Sightings, Sight,
    ::testing::Values(SightCase{"InQuestThreeInTheYard", 3, true, false, false, true},
                      SightCase{"InQuestTwoHeLooksAway", 2, true, false, false, false},
                      SightCase{"OutsideTheYardHeLetsHimBe", 3, false, false, false, false},
                      SightCase{"NearTheOfficerHeLeavesHimToTheOfficer", 3, true, true, false, false},
                      SightCase{"BehindAWallHeIsHidden", 3, true, false, true, false},
                      SightCase{"ThroughAWindowPaneHeSeesHim", 3, true, false, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalledFloor, TheChaseEndsAtTheDetectionDistance) {
    Floor({0, 0, 0}, {80, 1, 80});
    Spawn({0, 0, 0}, {0, 0.8f, 8});
    Run(0.2f);
    ASSERT_EQ(State(), EnemyState::ChasePlayer);
    ReportNoise(engine.Context(), {2, 0, 0}, 3, NoiseSource::Impact);
    Run(0.05f);
    EXPECT_EQ(State(), EnemyState::ChasePlayer) << "a noise during a chase is dropped";
    auto away = [&](float d) {
        const Vector3 n = neighbour->node().Position();
        Put({n.x, 0.8f, n.z + d});
        player->node().SetRotation(Quaternion::Identity());
    };
    away(19.5f);
    engine.StepFrames(2);
    EXPECT_EQ(State(), EnemyState::ChasePlayer);
    away(neighbour->distToDetect + 0.5f);
    engine.StepFrames(2);
    EXPECT_EQ(State(), EnemyState::Idle);
    EXPECT_FLOAT_EQ(neighbour->fieldOfView, neighbour->InitialFieldOfView());
}

TEST_F(WalledFloor, AStunReturnsToTheChaseButAStunDuringAStunDoesNot) {
    Floor({0, 0, 0}, {40, 1, 40});
    Spawn({0, 0, 0}, {0, 0.8f, 8});
    Run(0.2f);
    ASSERT_EQ(State(), EnemyState::ChasePlayer);
    neighbour->HitByObject();
    Run(0.1f);
    EXPECT_EQ(State(), EnemyState::Stunned);
    Put(neighbour->node().Position() + Vector3{0, 0.8f, 8});
    Run(5.0f);
    EXPECT_EQ(State(), EnemyState::ChasePlayer) << "he was chasing before the hit";

    OnYardDetection::onYard = false;  // so that he cannot take up the chase again by sight
    neighbour->HitByObject();
    Run(1.0f);
    neighbour->HitByObject();  // the state before this hit is the stun itself
    Run(4.5f);
    EXPECT_EQ(State(), EnemyState::Stunned) << "the second hit restarts the dizzy time";
    Run(0.6f);
    EXPECT_EQ(State(), EnemyState::Idle);
}

struct ThrownCase {
    float speed;
    bool stuns;
};

struct Thrown : EnemyFixture, ::testing::WithParamInterface<ThrownCase> {};

TEST_P(Thrown, ALooseObjectStunsHimAboveOneUnitPerSecond) {
    Floor({0, 0, 0}, {40, 1, 40});
    Spawn({0, 0, 0}, {200, 0.8f, 200});
    neighbour->gameObject()->AddComponent<BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
    neighbour->gameObject()->GetComponent<BoxCollider>()->center = {0, 0.9f, 0};
    SceneObject* bottle = engine.CreateObject("Bottle");
    bottle->tag = ConstNames::MAP_OBJECT_TAG;
    bottle->node.SetPosition({0, 1.2f, -1.0f});
    bottle->AddComponent<BoxCollider>()->size = {0.1f, 0.3f, 0.1f};
    auto* body = bottle->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    engine.StepFrames(1);
    body->SetVelocity({0, 0, GetParam().speed});
    Run(1.5f);
    EXPECT_EQ(State() == EnemyState::Stunned, GetParam().stuns);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Thrown, ::testing::Values(ThrownCase{0.9f, false}, ThrownCase{1.1f, true}));

struct JumpCase {
    float length;
    float seconds;
};

struct Jump : EnemyFixture, ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jump, ALinkTakesItsLengthAtRunSpeedButNeverMoreThanOneAndAHalfSeconds) {
    const float length = GetParam().length;
    Floor({-5, 0, 0}, {10, 1, 6});
    Floor({length + 4, 0, 0}, {10, 1, 6});
    SceneObject* link = engine.CreateObject("FenceLink");
    SceneObject* from = engine.CreateObject("Start", link);
    SceneObject* to = engine.CreateObject("End", link);
    from->node.SetPosition({-0.5f, 0, 0});
    to->node.SetPosition({length - 0.5f, 0, 0});
    auto* l = link->AddComponent<OffMeshLink>();
    l->startTransform = &from->node;
    l->endTransform = &to->node;
    int finishes = 0;
    Subscription finish = EnemyController::OnFinishChasing.Subscribe([&] { ++finishes; });
    Spawn({-4, 0, 0}, {length + 6, 0.8f, 0});
    neighbour->node().SetRotation(Quaternion::Euler(0, 90, 0));
    ASSERT_TRUE(RunUntil([&] { return State() == EnemyState::Jumping; }, 5));
    const float start = Time::time;
    // He loses the player mid-jump: the chase must not be called off while he is in the air.
    Put({length + 40, 0.8f, 0});
    ASSERT_TRUE(RunUntil([&] { return !neighbour->isJumping; }, 3));
    EXPECT_NEAR(Time::time - start, GetParam().seconds, 1.5f / 60);
    EXPECT_EQ(finishes, 0);
    ASSERT_TRUE(RunUntil([&] { return finishes > 0; }, 0.2f));
    EXPECT_EQ(finishes, 1);
    EXPECT_NEAR(neighbour->node().Position().x, length - 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Links, Jump,
                         ::testing::Values(JumpCase{4, 1.0f}, JumpCase{6, 1.5f}, JumpCase{6.4f, 1.2f}));

TEST_F(WalledFloor, PatrolPointsAreOrderedByNameLengthThenName) {
    Build();
    SceneObject* chapter = engine.CreateObject("2");
    for (const char* name : {"C", "B10", "A", "B9"}) {
        SceneObject* p = engine.CreateObject(name, chapter);
        p->tag = "NavPoint";
    }
    SceneObject* other = engine.CreateObject("1");
    engine.CreateObject("A0", other)->tag = "NavPoint";
    std::vector<std::string> names;
    for (const Ref<Node>& n : EnemyPoints::Collect("2")) names.push_back(n->Owner().name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "B9", "B10"}));
}

TEST_F(WalledFloor, HePatrolsBetweenTheChaptersPointsAndStandsWithoutAny) {
    Build();
    SceneObject* chapter = engine.CreateObject("2");
    SceneObject* point = engine.CreateObject("P1", chapter);
    point->tag = "NavPoint";
    point->node.SetPosition({6, 0, -6});
    engine.CreateObject("Points")->AddComponent<EnemyPoints>();
    Spawn({-6, 0, -6}, {200, 0.8f, 200});
    ASSERT_TRUE(RunUntil([&] { return State() == EnemyState::Patrol; }, 4.5f));
    ASSERT_TRUE(RunUntil([&] { return State() == EnemyState::Idle; }, 20));
    EXPECT_LT(Vector3::Distance(neighbour->node().Position(), {6, 0, -6}), 0.6f);

    engine.Destroy(point);
    engine.StepFrames(1);
    engine.FindObjectOfType<EnemyPoints>()->InitPointList();
    Run(4.5f);
    EXPECT_EQ(State(), EnemyState::Idle) << "no points: after his idle he stands";
    EXPECT_EQ(neighbour->CurrentState->Kind(), EnemyState::Patrol);
}

struct CaptureCase {
    const char* name;
    EnemyState doing;
    bool blocked;
    bool caught;
};

struct Capture : EnemyFixture, ::testing::WithParamInterface<CaptureCase> {};

TEST_P(Capture, OnlyAChasingNeighbourCatchesAndNotWhileRevivalBlocksIt) {
    const CaptureCase& c = GetParam();
    Floor({0, 0, 0}, {40, 1, 40});
    Spawn({0, 0, 0}, {0, 0.8f, 2});
    neighbour->gameObject()->AddComponent<CatchUpNeighbor>();
    struct Revival : RevivalOffer {
        bool blocked = false, handedOver = false;
        void OfferRevival() override { handedOver = true; }
        bool HoldsCatchesBack() const override { return blocked; }
    } revival;
    revival.blocked = c.blocked;
    engine.Context().Provide<RevivalOffer>(revival);
    if (c.doing != EnemyState::ChasePlayer) {
        OnYardDetection::onYard = false;  // he walks past without taking up a chase
        if (c.doing == EnemyState::MoveToPosition)
            neighbour->WalkToDestination({10, 0, 10});
        else
            neighbour->WriteState(c.doing);
    }
    EventTrace::Capture();
    Run(0.5f);
    EXPECT_EQ(!player->controlEnabled, c.caught);
    Run(4.0f);
    EXPECT_EQ(revival.handedOver, c.caught);
    if (c.caught) {
        EXPECT_FALSE(player->capsuleEnabled);
        EXPECT_EQ(neighbour->_state, EnemyState::Idle);
        EXPECT_TRUE(animator->IsTriggerSet("Victory1Trigger"));
        const Vector3 face = neighbour->node().Position() + Vector3{0, 0.75f, 0} - player->node().Position();
        EXPECT_LT(Vector3::Angle(player->look, face), 0.6f);
    }
    engine.Context().Withdraw<RevivalOffer>(revival);
}

// Without the revival pop-up his catch ends as the officer's does: the level restarts.
struct Catch : EnemyFixture {};

TEST_F(Catch, WithoutARevivalPopUpTheNeighboursCatchRestartsTheLevel) {
    Floor({0, 0, 0}, {40, 1, 40});
    Spawn({0, 0, 0}, {0, 0.8f, 2});
    neighbour->gameObject()->AddComponent<CatchUpNeighbor>();
    EventTrace::Capture();
    Run(4.5f);
    EXPECT_EQ(Count({"\"event\":\"player_caught\"", "\"by\":\"neighbor\""}), 1);
    EXPECT_FALSE(player->controlEnabled);
    EXPECT_EQ(Count({"\"event\":\"level_restart\""}), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Reach, Capture,
    ::testing::Values(CaptureCase{"ChasingCatches", EnemyState::ChasePlayer, false, true},
                      CaptureCase{"WalkingToANoiseDoesNot", EnemyState::MoveToPosition, false, false},
                      CaptureCase{"PatrollingDoesNot", EnemyState::Patrol, false, false},
                      CaptureCase{"RevivalBlockHolds", EnemyState::ChasePlayer, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm
