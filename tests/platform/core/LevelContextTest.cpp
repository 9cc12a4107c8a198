#include <gtest/gtest.h>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/LevelContext.h"

using namespace qm;

namespace {

struct Doorbell {
    virtual ~Doorbell() = default;
    virtual int Ring() = 0;
};

// A component above the module that rings: it answers while it lives.
class Answerer : public Component, public Doorbell {
    QM_COMPONENT(Answerer)
public:
    int Ring() override { return 7; }
    void Awake() override { Context().Provide<Doorbell>(*this); }
    void OnDestroy() override { Context().Withdraw<Doorbell>(*this); }
};

TEST(LevelContext, AnAnswererIsFoundWhileItLivesAndGoneAfter) {
    Engine engine;
    EXPECT_EQ(engine.Context().GetOrNull<Doorbell>(), nullptr);
    SceneObject* o = engine.CreateObject("Bell");
    o->AddComponent<Answerer>();
    ASSERT_NE(engine.Context().GetOrNull<Doorbell>(), nullptr);
    EXPECT_EQ(engine.Context().GetOrNull<Doorbell>()->Ring(), 7);
    engine.Destroy(o);
    engine.Step();
    EXPECT_EQ(engine.Context().GetOrNull<Doorbell>(), nullptr);
}

TEST(LevelContext, EachEngineHasItsOwn) {
    Engine first;
    first.CreateObject("Bell")->AddComponent<Answerer>();
    Engine second;  // a test's fresh engine: nothing left from before
    EXPECT_EQ(second.Context().GetOrNull<Doorbell>(), nullptr);
    EXPECT_NE(first.Context().GetOrNull<Doorbell>(), nullptr);
}

TEST(LevelContext, WithdrawingSomeoneElsesEntryLeavesIt) {
    Engine engine;
    Answerer* bell = engine.CreateObject("Bell")->AddComponent<Answerer>();
    Answerer stranger;
    engine.Context().Withdraw<Doorbell>(stranger);
    EXPECT_EQ(engine.Context().GetOrNull<Doorbell>(), static_cast<Doorbell*>(bell));
}

#if QM_ASSERTS_ON
TEST(LevelContextDeathTest, ALoudLookupOfNothingSaysWhatToDo) {
    Engine engine;
    EXPECT_DEATH(engine.Context().Get<Doorbell>(), "provide it first, or ask with GetOrNull");
}
TEST(LevelContextDeathTest, ASecondAnswererIsAMistake) {
    Engine engine;
    engine.CreateObject("Bell")->AddComponent<Answerer>();
    EXPECT_DEATH(engine.CreateObject("Bell2")->AddComponent<Answerer>(), "one answerer per interface");
}
#else
TEST(LevelContext, ALoudLookupOfNothingGivesNullInRelease) {
    Engine engine;
    EXPECT_EQ(engine.Context().Get<Doorbell>(), nullptr);
}
#endif

}  // namespace
