#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "game/enemies/OffMeshController.h"
#include "game/enemies/TpSosed.h"
#include "game/foundation/Breakable.h"
#include "platform/navigation/OffMeshLink.h"
#include "platform/physics/Rigidbody.h"

namespace qm {
namespace {

class Pane : public Component, public Breakable {
    QM_COMPONENT(Pane)
public:
    bool broken = false;
    bool IsBroken() const override { return broken; }
};

struct Links : test::EnemyFixture {
    OffMeshLink* link = nullptr;
    Pane* pane = nullptr;

    void Build(bool behindGlass) {
        Floor({0, 0, 0}, {20, 1, 20});
        SceneObject* o = engine.CreateObject("WindowLink");
        SceneObject* a = engine.CreateObject("Start", o);
        SceneObject* b = engine.CreateObject("End", o);
        a->node.SetPosition({-2, 0, 0});
        b->node.SetPosition({2, 0, 0});
        link = o->AddComponent<OffMeshLink>();
        link->startTransform = &a->node;
        link->endTransform = &b->node;
        auto* gate = o->AddComponent<OffMeshController>();
        if (behindGlass) {
            SceneObject* glass = engine.CreateObject("Pane");
            pane = glass->AddComponent<Pane>();
            gate->brokenGlass = glass;
        }
        Spawn({5, 0, -5}, {200, 0.8f, 200});
    }
};

TEST_F(Links, ALinkOpensToTheChaseOnlyAndAWindowLinkOnlyOnceItsPaneIsBroken) {
    Build(true);
    engine.StepFrames(2);
    EXPECT_FALSE(link->Enabled());
    EXPECT_FALSE(link->Activated());
    EnemyController::OnStartChasing.Raise();
    engine.StepFrames(2);
    EXPECT_TRUE(link->Activated());
    EXPECT_FALSE(link->Enabled()) << "the pane is still whole";
    pane->broken = true;
    engine.StepFrames(1);
    EXPECT_TRUE(link->Enabled());
    EnemyController::OnFinishChasing.Raise();
    EXPECT_FALSE(link->Activated());
    EXPECT_TRUE(link->Enabled()) << "an opened link stays open";
}

TEST_F(Links, ALinkWithoutGlassIsOpenFromTheFirstFrame) {
    Build(false);
    engine.StepFrames(2);
    EXPECT_TRUE(link->Enabled());
    EXPECT_FALSE(link->Activated());
}

TEST_F(Links, TheVolumePutsBackAPatrollingNeighbourButNotAChasingOne) {
    Floor({0, 0, 0}, {40, 1, 40});
    SceneObject* point = engine.CreateObject("Back");
    point->node.SetPosition({-10, 0, -10});
    SceneObject* volume = engine.CreateObject("TpVolume");
    volume->node.SetPosition({5, 1, 5});
    auto* box = volume->AddComponent<BoxCollider>();
    box->size = {4, 2, 4};
    box->isTrigger = true;
    volume->AddComponent<TpSosed>()->pos = &point->node;
    Spawn({5, 0, 5}, {200, 0.8f, 200});
    neighbour->gameObject()->AddComponent<BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
    neighbour->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    for (EnemyState s : {EnemyState::ChasePlayer, EnemyState::Patrol}) {
        neighbour->node().SetPosition({5, 0, 5});
        neighbour->WriteState(s);
        engine.StepFrames(3);
        const bool moved = Vector3::Distance(neighbour->node().Position(), {-10, 0, -10}) < 0.5f;
        EXPECT_EQ(moved, s == EnemyState::Patrol) << EnemyStateName(s);
    }
}

}  // namespace
}  // namespace qm
