#include "PlayerFixture.h"
#include "game/foundation/TutorialCalls.h"
#include "game/hud/UIElementsController.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Image.h"

using namespace qm;
using qm::test::PlayerFixture;

namespace {

struct PlayerControllerTest : PlayerFixture {
    int runEvents = 0, walkEvents = 0;
    Subscription a, b;
    void SetUp() override {
        PlayerFixture::SetUp();
        a = FirstPersonController::StartRun.Subscribe([this] { ++runEvents; });
        b = FirstPersonController::StopRun.Subscribe([this] { ++walkEvents; });
    }
    std::vector<int> LitCells() const {
        std::vector<int> lit;
        for (size_t i = 0; i < pc->images.size(); ++i)
            if (pc->images[i] && pc->images[i]->gameObject()->ActiveSelf())
                lit.push_back(static_cast<int>(i) + 1);
        return lit;
    }
};

TEST_F(PlayerControllerTest, DeflectionAtTheLimitWalksAboveItRuns) {
    Move(0, 0.7f);
    engine.StepFrames(3);
    EXPECT_TRUE(fps->M_IsWalking());
    EXPECT_EQ(runEvents, 0);
    Move(0, 0.7001f);
    runEvents = 0;
    engine.StepFrames(5);
    EXPECT_FALSE(fps->M_IsWalking());
    EXPECT_EQ(runEvents, 5) << "raised every frame, not only on the change";
    EXPECT_FLOAT_EQ(pc->_animator->GetFloat("yAxis"), 1.0f);
}

TEST_F(PlayerControllerTest, RunningArmsTheHearingHintOnceWalkingClearsIt) {
    struct HearingTime : TutorialCalls {
        void ShowBottleHint() override {}
        void ShowMyHomeDoorHard() override {}
        bool CurrentPhaseEquel(int) const override { return false; }
        void PaneBroken(const SceneObject&) override {}
        void InvSlotHintDisabler() override {}
        bool TimeForHearingHint() const override { return true; }
    } tutorial;
    engine.Context().Provide<TutorialCalls>(tutorial);
    Move(0, 1);
    engine.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("HearHint"), 1);
    Move(0, 0.3f);
    engine.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("HearHint"), 0);
    Move(0, 1);
    engine.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("HearHint"), 0) << "the key exists now: the hint shows once";
    engine.Context().Withdraw<TutorialCalls>(tutorial);
}

TEST_F(PlayerControllerTest, StepNoiseFollowsStanceAndGait) {
    struct Case {
        bool crouch;
        float v;
        int level;
    } cases[] = {{false, 0.5f, 1}, {false, 1.0f, 2}, {true, 0.5f, 0}, {true, 1.0f, 1}};
    for (const Case& c : cases) {
        ear->heard.clear();
        if (c.crouch != pc->Movement().IsSitting()) pc->Movement().SitBtnClick();
        engine.StepFrames(5);
        EXPECT_TRUE(ear->heard.empty()) << "changing stance is silent";
        Move(0, c.v);
        engine.StepFrames(Steps(3));
        Move(0, 0);
        ASSERT_FALSE(ear->heard.empty()) << "crouch " << c.crouch << " v " << c.v;
        for (auto& h : ear->heard) EXPECT_EQ(h.level, c.level) << "crouch " << c.crouch << " v " << c.v;
        engine.StepFrames(20);
    }
}

TEST_F(PlayerControllerTest, LandingReportsLevelTwoWhereHeLands) {
    engine.StepFrames(20);  // let any step flash end
    ear->heard.clear();
    Input::SetScriptedButton("Jump", true);
    engine.Step();
    Input::SetScriptedButton("Jump", false);
    ASSERT_TRUE(engine.StepUntil([&] { return !ear->heard.empty(); }, 120));
    EXPECT_EQ(ear->heard[0].level, 2);
    Vector3 landed = player->node.Position();
    EXPECT_NEAR(ear->heard[0].position.x, landed.x, 0.05f);
    EXPECT_NEAR(ear->heard[0].position.z, landed.z, 0.05f);
    EXPECT_TRUE(capsule->IsGrounded());
}

TEST_F(PlayerControllerTest, MeterLightsOneCellPerFlash) {
    ASSERT_EQ(pc->images.size(), 3u) << "the HUD's meter has three cells";
    engine.StepFrames(20);
    PlayerController::NoiseLevel(2);
    EXPECT_EQ(LitCells(), (std::vector<int>{2}));
    engine.StepFrames(6);  // 0.1 s later another noise arrives during the flash
    PlayerController::NoiseLevel(3);
    EXPECT_EQ(LitCells(), (std::vector<int>{2}));
    EXPECT_EQ(PlayerController::NoiseLevel(), 3);
    engine.StepFrames(Steps(0.2f) + 2);
    EXPECT_TRUE(LitCells().empty());
    PlayerController::NoiseLevel(5);  // more than the meter has: its last cell
    EXPECT_EQ(LitCells(), (std::vector<int>{3}));
}

TEST_F(PlayerControllerTest, FreezeReturnsControlOnTimeAndStaysFrozenTwoSecondsMore) {
    pc->Effects().Freez(3);
    EXPECT_TRUE(pc->frozen && pc->controlDisabled && pc->jumpDisabled);
    EXPECT_FALSE(fps->CanRotate);
    SceneObject* blocker = engine.Find("UIBlockPanel", true);
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(blocker->ActiveSelf());
    ear->heard.clear();
    Input::SetScriptedButton("Jump", true);  // a key press while frozen does nothing either
    engine.StepFrames(Steps(3) - 1);
    Input::SetScriptedButton("Jump", false);
    EXPECT_TRUE(ear->heard.empty()) << "no jump, so no landing";
    EXPECT_TRUE(pc->controlDisabled) << "control must not come back early";
    engine.StepFrames(2);
    EXPECT_FALSE(pc->controlDisabled);
    EXPECT_TRUE(fps->CanRotate);
    EXPECT_FALSE(blocker->ActiveSelf());
    EXPECT_TRUE(pc->frozen) << "turrets still ignore him";
    engine.StepFrames(Steps(2) - 2);
    EXPECT_TRUE(pc->frozen);
    engine.StepFrames(3);
    EXPECT_FALSE(pc->frozen);
}

TEST_F(PlayerControllerTest, FreezeAndShockAreCounted) {
    EventTrace::Capture();
    pc->Effects().Freez(0.5f);
    pc->Effects().ShockPlayer(0.5f);
    std::string ids;
    for (const std::string& line : EventTrace::Captured())
        if (line.find("\"event\":\"analytics\"") != std::string::npos) ids += line;
    EventTrace::Close();
    EXPECT_NE(ids.find("effect_frz : lv_0 : player"), std::string::npos) << ids;
    EXPECT_NE(ids.find("effect_shk : lv_0 : player"), std::string::npos) << ids;
}

TEST_F(PlayerControllerTest, OverlappingFreezeAndShockLetGoOnlyWhenTheLastEnds) {
    enum Kind { Freeze, Shock };
    struct Case {
        Kind first;
        float firstTime;
        Kind second;
        float secondAt, secondTime;
        float controlBack, glowOff, unfrozen;  // seconds after the first began
    } cases[] = {
        {Freeze, 3, Shock, 1, 1, 3, 3, 5},               // the shock inside the freeze ends first
        {Shock, 4, Freeze, 1, 1, 4, 2, 4},               // the freeze and its tail end inside the shock
        {Freeze, 1, Freeze, 0.5f, 3, 3.5f, 3.5f, 5.5f},  // the later freeze outlasts the first
    };
    pc->glowEffect = engine.Find("FrozenGlow", true);
    ASSERT_NE(pc->glowEffect.Get(), nullptr);
    auto start = [&](Kind k, float t) {
        k == Freeze ? pc->Effects().Freez(t) : pc->Effects().ShockPlayer(t);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        float controlBack = -1, glowOff = -1, unfrozen = -1;
        start(c.first, c.firstTime);
        for (int frame = 1; frame <= Steps(7); ++frame) {
            if (frame == Steps(c.secondAt)) start(c.second, c.secondTime);
            engine.Step();
            float t = frame / 60.0f;
            if (controlBack < 0 && frame > Steps(c.secondAt) && !pc->controlDisabled) controlBack = t;
            if (glowOff < 0 && frame > Steps(c.secondAt) && !pc->glowEffect->ActiveSelf()) glowOff = t;
            if (unfrozen < 0 && frame > Steps(c.secondAt) && !pc->frozen) unfrozen = t;
        }
        const float frameTime = 1.5f / 60.0f;
        EXPECT_NEAR(controlBack, c.controlBack, frameTime);
        EXPECT_NEAR(glowOff, c.glowOff, frameTime);
        EXPECT_NEAR(unfrozen, c.unfrozen, frameTime);
        EXPECT_FALSE(pc->controlDisabled || pc->jumpDisabled || pc->frozen);
        EXPECT_TRUE(fps->CanRotate);
    }
}

TEST_F(PlayerControllerTest, JumpCallLiftsHimUnlessTheJumpIsLocked) {
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "free");
        pc->jumpDisabled = locked;
        float ground = player->node.Position().y;
        float highest = ground;
        pc->Movement().Jump();  // between frames, as later callers do
        for (int i = 0; i < 30; ++i) {
            engine.Step();
            highest = std::max(highest, player->node.Position().y);
        }
        pc->Movement().EndJump();
        EXPECT_EQ(highest > ground + 0.1f, !locked) << "rose by " << highest - ground;
        engine.StepFrames(60);
    }
    pc->jumpDisabled = false;
}

TEST_F(PlayerControllerTest, CapsuleComesBackAFullPauseAfterTheLastSwitchOff) {
    pc->ExpandBodyCapsule(false);
    engine.StepFrames(3);
    pc->ExpandBodyCapsule(false);
    engine.StepFrames(Steps(0.1f) - 2);
    EXPECT_FALSE(capsule->Enabled()) << "the first pause must not cut the second short";
    engine.StepFrames(3);
    EXPECT_TRUE(capsule->Enabled());
}

TEST_F(PlayerControllerTest, ElectricFieldThrowsHimBackAlongZAndShocksTenSeconds) {
    struct Case {
        float fieldZ;
        float dz;
    } cases[] = {{-1.0f, 2.0f}, {1.0f, -2.0f}};
    for (auto c : cases) {
        Vector3 before = player->node.Position();
        pc->Effects().GetReject(10, {before.x, before.y, before.z + c.fieldZ});
        Vector3 after = player->node.Position();
        EXPECT_NEAR(after.z - before.z, c.dz, 1e-4);
        EXPECT_NEAR(after.y - before.y, 1.0f, 1e-4);
        EXPECT_TRUE(pc->controlDisabled);
        engine.StepFrames(Steps(10) + 2);
        EXPECT_FALSE(pc->controlDisabled);
        EXPECT_FALSE(pc->frozen) << "no tail after a shock";
        engine.StepFrames(60);
    }
}

TEST_F(PlayerControllerTest, SecondPlayerControllerRemovesItselfAndKeepsTheFirst) {
    SceneObject* second = BuildPlayer("Player2", {5, 0.8f, 0});
    Ref<SceneObject> ref(second);
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(PlayerController::_playerController, pc);
    EXPECT_EQ(PlayerController::_playerTransform.Get(), &player->node);
}

TEST_F(PlayerControllerTest, StandingNeedsRoomForTheWholeStandingCapsule) {
    // Crouched on the ground, the standing capsule would reach 1.1 above the body and 0.3 around it.
    struct Case {
        float underside;  // of the ceiling, above the crouched body
        float edge;       // where the ceiling begins, sideways from the body's axis
        bool stands;
    } cases[] = {{1.05f, -2, false}, {1.2f, -2, true}, {1.05f, 0.1f, false}, {1.05f, 0.4f, true}};
    pc->standmask = Physics::AllLayers;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "underside " << c.underside << " edge " << c.edge);
        if (!pc->Movement().IsSitting()) pc->Movement().SitBtnClick();
        engine.StepFrames(5);
        ASSERT_TRUE(pc->Movement().IsSitting());
        Vector3 body = player->node.Position();
        SceneObject* ceiling = engine.CreateObject("Ceiling");
        ceiling->node.SetPosition(body + Vector3(c.edge + 2, c.underside + 0.1f, 0));
        ceiling->AddComponent<BoxCollider>()->size = {4, 0.2f, 4};
        engine.Step();
        pc->Movement().SitBtnClick();
        EXPECT_EQ(!pc->Movement().IsSitting(), c.stands);
        engine.DestroyImmediate(ceiling);
    }
}

TEST_F(PlayerControllerTest, CannotStandUpUnderALowCeiling) {
    pc->Movement().SitBtnClick();
    ASSERT_TRUE(pc->Movement().IsSitting());
    EXPECT_FLOAT_EQ(capsule->height, 0.8f);
    SceneObject* ceiling = engine.CreateObject("Ceiling");
    ceiling->node.SetPosition(player->node.Position() + Vector3(0, 0.9f, 0));
    ceiling->AddComponent<BoxCollider>()->size = {4, 0.2f, 4};
    pc->standmask = Physics::AllLayers;
    engine.Step();
    pc->Movement().Jump();  // the jump is latched, but he stays down
    engine.Step();
    pc->Movement().EndJump();
    EXPECT_TRUE(pc->Movement().IsSitting());
    EXPECT_FLOAT_EQ(capsule->height, 0.8f);
    engine.DestroyImmediate(ceiling);
    engine.Step();
    pc->Movement().SitBtnClick();
    EXPECT_FALSE(pc->Movement().IsSitting());
    EXPECT_FLOAT_EQ(capsule->height, 1.5f);
}

}  // namespace
