#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

using namespace qm;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
    QM_COMPONENT(Recorder)
public:
    std::string id = "r";
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

struct EngineTest : ::testing::Test {
    void SetUp() override { g_calls.clear(); }
};

// Records which engine was current when it was torn down.
class CurrentAtDestroy : public Component {
    QM_COMPONENT(CurrentAtDestroy)
public:
    static Engine* seen;
    void OnDestroy() override { seen = Engine::Current(); }
};
Engine* CurrentAtDestroy::seen = nullptr;

// A level test makes the next engine before the last one goes: the old engine's objects still
// reach their own systems (its physics world) as they go, and the newer engine, once it goes
// too, leaves none current.
TEST_F(EngineTest, AnOlderEngineGoingAfterANewerOneTearsDownAsItselfAndUnlinks) {
    auto older = std::make_unique<Engine>();
    older->CreateObject("Body")->AddComponent<CurrentAtDestroy>();
    older->StepFrames(1);
    auto newer = std::make_unique<Engine>();
    Engine* const older_raw = older.get();
    older.reset();
    EXPECT_EQ(CurrentAtDestroy::seen, older_raw);
    EXPECT_EQ(Engine::Current(), newer.get());
    newer.reset();
    EXPECT_EQ(Engine::Current(), nullptr);
}

TEST_F(EngineTest, LifeCycleRunsInOrder) {
    Engine engine;
    SceneObject* o = engine.CreateObject("A");
    o->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    // 1/60 s frames: the first frame has no physics step yet, the second has one.
    engine.Step();
    engine.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.FixedUpdate",
                                                 "r.Update", "r.LateUpdate"}));
    g_calls.clear();
    engine.Destroy(o);
    EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
    engine.Step();
    EXPECT_EQ(g_calls.back(), "r.OnDestroy");
    EXPECT_EQ(g_calls[g_calls.size() - 2], "r.OnDisable");
}

TEST_F(EngineTest, DisabledComponentAwakensButNeitherStartsNorUpdates) {
    Engine engine;
    SceneObject* o = engine.CreateDormant("A");
    auto* r = o->AddComponent<Recorder>();
    r->SetEnabled(false);
    engine.Activate(o);
    engine.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake"}));
    g_calls.clear();
    r->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(g_calls.front(), "r.OnEnable");
    EXPECT_EQ(g_calls[1], "r.Start");
}

TEST_F(EngineTest, DeactivatingParentDisablesChildrenAndLookupsSkipThem) {
    Engine engine;
    SceneObject* p = engine.CreateObject("Parent");
    SceneObject* c = engine.CreateObject("Child", p);
    c->tag = "Door";
    c->AddComponent<Recorder>()->id = "child";
    g_calls.clear();
    p->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.OnDisable"}));
    EXPECT_FALSE(c->ActiveInHierarchy());
    EXPECT_EQ(engine.Find("Child"), nullptr);
    EXPECT_EQ(engine.Find("Child", true), c);
    EXPECT_EQ(engine.FindWithTag("Door"), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    p->SetActive(true);
    EXPECT_EQ(engine.FindWithTag("Door"), c);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>()->gameObject(), c);
    EXPECT_EQ(engine.FindByPath("/Parent/Child"), c);
}

TEST_F(EngineTest, FrameRunsPhasesInOrder) {
    Engine engine;
    std::vector<std::string> phases;
    engine.SetPhaseObserver([&](const char* p) { phases.push_back(p); });
    engine.Step(0.02f);
    EXPECT_EQ(phases, (std::vector<std::string>{"input", "fixed", "physics", "update", "routines",
                                                "lateupdate", "animate", "render", "endofframe", "destroy"}));
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
    Engine engine;
    SceneObject* o = engine.CreateObject("A");
    o->AddComponent<Recorder>();
    auto fixedCount = [] { return std::count(g_calls.begin(), g_calls.end(), "r.FixedUpdate"); };
    engine.StepFrames(60);  // one second
    EXPECT_EQ(fixedCount(), 50);
    g_calls.clear();
    Time::timeScale = 0;
    engine.StepFrames(60);
    EXPECT_EQ(fixedCount(), 0);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Update"), 60) << "frames go on while paused";
}

TEST_F(EngineTest, RefReadsEmptyOnceDestroyed) {
    Engine engine;
    SceneObject* o = engine.CreateObject("A");
    Recorder* r = o->AddComponent<Recorder>();
    Ref<SceneObject> ro(o);
    Ref<Recorder> rr(r);
    Ref<Node> rn(&o->node);
    engine.Destroy(o);
    EXPECT_TRUE(ro) << "still there until the end of the frame";
    engine.Step();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rr);
    EXPECT_FALSE(rn);
    EXPECT_EQ(rr.Get(), nullptr);
}

TEST_F(EngineTest, DestroyingComponentLeavesObject) {
    Engine engine;
    SceneObject* o = engine.CreateObject("A");
    Recorder* r = o->AddComponent<Recorder>();
    Ref<Recorder> rr(r);
    engine.DestroyImmediate(r);
    EXPECT_FALSE(rr);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    engine.Step();
    EXPECT_EQ(engine.Find("A"), o);
}

TEST_F(EngineTest, ParentingKeepsWorldPose) {
    Engine engine;
    SceneObject* p = engine.CreateObject("P");
    p->node.SetPosition({10, 0, 0});
    p->node.SetRotation(Quaternion::Euler(0, 90, 0));
    SceneObject* c = engine.CreateObject("C");
    c->node.SetPosition({10, 0, 5});
    c->node.SetParent(&p->node);
    Vector3 wp = c->node.Position();
    EXPECT_NEAR(wp.x, 10, 1e-4);
    EXPECT_NEAR(wp.z, 5, 1e-4);
    // Local +z of a parent turned 90 degrees about y points along world +x.
    Vector3 lp = c->node.LocalPosition();
    EXPECT_NEAR(lp.x, -5, 1e-4);
    EXPECT_NEAR(lp.z, 0, 1e-4);
    p->node.SetPosition({0, 0, 0});
    EXPECT_NEAR(c->node.Position().z, 5, 1e-4);
}

TEST(EventTest, HandlerUnsubscribingDuringRaiseSkipsNobody) {
    Event ev;
    std::vector<int> calls;
    Subscription a, b, c;
    a = ev.Subscribe([&] {
        calls.push_back(1);
        a.Reset();  // removes itself while running
    });
    b = ev.Subscribe([&] { calls.push_back(2); });
    c = ev.Subscribe([&] { calls.push_back(3); });
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    calls.clear();
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<int>{2, 3}));
}

TEST(EventTest, HandlerRemovedByAnotherMidRaiseIsNotCalled) {
    Event ev;
    std::vector<int> calls;
    Subscription a, b;
    a = ev.Subscribe([&] {
        calls.push_back(1);
        b.Reset();
    });
    b = ev.Subscribe([&] { calls.push_back(2); });
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_EQ(ev.HandlerCount(), 1u);
}

TEST(EventTest, SubscriptionEndsWithItsOwner) {
    Event ev;
    int n = 0;
    {
        Subscription s = ev.Subscribe([&] { ++n; });
        ev.Raise();
    }
    ev.Raise();
    EXPECT_EQ(n, 1);
}

TEST(RandomTest, SeedReplaysAndRangesHoldTheirBounds) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 3));
    Random::InitState(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 3), first[static_cast<size_t>(i)]);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(2, 5);
        EXPECT_TRUE(v >= 2 && v < 5);
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_TRUE(f >= -1.0f && f <= 1.0f);
    }
    EXPECT_EQ(Random::Range(3, 3), 3);
}

}  // namespace

REGISTER_COMPONENT(Recorder);
