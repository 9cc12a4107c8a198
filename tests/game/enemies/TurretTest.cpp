#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "game/enemies/SecurityCameraController.h"
#include "game/enemies/Turrel.h"
#include "game/enemies/TurrelBtn.h"
#include "game/foundation/SettingsMy.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace qm {
namespace {

// A turret at the origin facing +x, the player 6 m in front of it along +z, standing in its
// volume: the test delivers the volume's stay calls and says whether a wall blocks the ray.
struct TurretFixture : test::EnemyFixture {
    Turrel* turret = nullptr;
    TurrelBtn* button = nullptr;
    bool wall = false;

    void Build(bool on) {
        AddPlayer({0, 1, 6});
        SceneObject* t = engine.CreateObject("Turret");
        t->tag = "Turrel";
        t->node.SetRotation(Quaternion::Euler(0, 90, 0));
        turret = t->AddComponent<Turrel>();
        turret->work = on;
        // The real bolt's Bullet lives above the enemies: a plain template stands in.
        turret->CryoBulletTemplate = "Bullets/CryoImpact";
        turret->firstHit = [this](Vector3, Vector3, float) -> SceneObject* {
            return wall ? level : player->gameObject();
        };
        button = engine.CreateObject("TurretButton")->AddComponent<TurrelBtn>();
        button->turrel = turret;
        EventTrace::Capture();
        engine.StepFrames(1);
    }
    // The player stays in the volume for `seconds`.
    void Stay(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            turret->OnTriggerStay(PlayerCollider());
            engine.StepFrames(1);
        }
    }
    int Shots() const { return Count({"\"turret_fire\""}); }
    float Yaw() const { return turret->node().EulerAngles().y; }
};

struct TurretCase {
    const char* name;
    bool on, frozen, wall;
    int shots;  // in 4.5 s: at 2+, 4+
    bool turns;
};

struct TurretFiring : TurretFixture, ::testing::WithParamInterface<TurretCase> {};

TEST_P(TurretFiring, ItFiresEveryTwoSecondsOnlyWithAClearLineAtAPlayerNotFrozen) {
    const TurretCase& c = GetParam();
    Build(c.on);
    player->frozen = c.frozen;
    wall = c.wall;
    Stay(4.5f);
    EXPECT_EQ(Shots(), c.shots);
    EXPECT_EQ(std::abs(Mathf::DeltaAngle(Yaw(), 90)) > 10, c.turns);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TurretFiring,
    ::testing::Values(TurretCase{"OnClearLine", true, false, false, 2, true},
                      TurretCase{"OnBehindAWallTurnsButHoldsFire", true, false, true, 0, true},
                      TurretCase{"OnPlayerFrozenNeitherTurnsNorFires", true, true, false, 0, false},
                      TurretCase{"Off", false, false, false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurretFixture, ItsShotIsTheCryoProjectileAtTheMuzzle) {
    Build(true);
    Stay(2.2f);
    ASSERT_EQ(Shots(), 1);
    // The stand-in template comes out where the bolt would (the real bolt flies in GuardsLevel).
    SceneObject* shot = nullptr;
    for (ParticleSystem* p : engine.FindObjectsOfType<ParticleSystem>(true))
        if (p->gameObject()->name.rfind("CryoImpact", 0) == 0) shot = p->gameObject();
    ASSERT_NE(shot, nullptr);
    EXPECT_LT((shot->node.Position() - turret->node().Position()).Magnitude(), 1e-4f);
}

TEST_F(TurretFixture, AShockStunsItEvenWhenOffAndTheButtonCannotWakeItEarly) {
    Build(false);
    turret->StunTurrel(5);
    Stay(1);
    button->TurnOnTurrel();
    EXPECT_TRUE(turret->work);
    Stay(3.9f);  // 4.9 s into the stun
    EXPECT_EQ(Shots(), 0);
    Stay(0.3f);
    EXPECT_EQ(Shots(), 1);
    button->TurnOnTurrel();
    EXPECT_FALSE(turret->work);
    EXPECT_EQ(Count({"\"turret_switch\""}), 2);
}

// A camera whose volume the test enters and leaves.
struct CameraFixture : test::EnemyFixture {
    SecurityCameraController* camera = nullptr;

    void Build(int chapter) {
        SettingsMy::_vibration = true;
        PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, chapter);
        AddPlayer({0, 0, 5});
        SceneObject* c = engine.CreateObject("Camera1");
        engine.CreateObject("SignalLamp", c)->AddComponent<MeshRenderer>();
        camera = c->AddComponent<SecurityCameraController>();
        EventTrace::Capture();
        engine.StepFrames(1);
    }
    void Enter() { camera->OnTriggerEnter(PlayerCollider()); }
    void Leave() { camera->OnTriggerExit(PlayerCollider()); }
};

TEST_F(CameraFixture, InChapterOneNothingHappens) {
    Build(1);
    Enter();
    Run(4);
    EXPECT_EQ(camera->Lamp(), CameraLamp::Green);
    EXPECT_EQ(Count({"\"camera_lamp\""}), 0);
}

TEST_F(CameraFixture, ThreeSecondsInsideRaiseTheAlarmUntilHeLeaves) {
    Build(2);
    Enter();
    Run(2.9f);
    EXPECT_EQ(camera->Lamp(), CameraLamp::Yellow);
    Run(0.2f);
    EXPECT_EQ(camera->Lamp(), CameraLamp::Red);
    EXPECT_EQ(player->noiseLevel, 3);
    EXPECT_GT(Count({"\"event\":\"noise\"", "\"level\":3,\"source\":\"camera\""}), 0);
    Run(2);
    EXPECT_EQ(Count({"\"vibrate\""}), 1);
    Leave();
    Run(0.1f);
    EXPECT_EQ(camera->Lamp(), CameraLamp::Green);
    const int noises = Count({"\"source\":\"camera\""});
    Run(1);
    EXPECT_EQ(Count({"\"source\":\"camera\""}), noises) << "no alarm noise once he has left";
}

// Its state reads without colour: steady green, a slow blink on yellow, a fast one on red.
TEST_F(CameraFixture, ItsLampBlinksSlowlyOnAWarningAndFastOnTheAlarm) {
    Build(2);
    auto* bulb = engine.Find("SignalLamp")->GetComponent<MeshRenderer>();
    // How often the bulb goes dark over `seconds`, a frame at a time.
    auto darkSpells = [&](float seconds) {
        int spells = 0;
        bool dark = false;
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            engine.StepFrames(1);
            const Color c = bulb->GetMaterial().color;
            const bool now = c.r + c.g + c.b < 0.5f;
            if (now && !dark) ++spells;
            dark = now;
        }
        return spells;
    };
    EXPECT_EQ(darkSpells(1), 0) << "green, steady";
    Enter();
    EXPECT_EQ(darkSpells(2.5f), 2) << "yellow, once a second";
    Run(0.6f);
    ASSERT_EQ(camera->Lamp(), CameraLamp::Red);
    EXPECT_GE(darkSpells(1.5f), 4) << "red, three times a second";
    Leave();
    EXPECT_EQ(darkSpells(1), 0) << "green again";
}

TEST_F(CameraFixture, LeavingAt2_9sGoesGreenAndReenteringCountsAfresh) {
    Build(2);
    Enter();
    Run(2.9f);
    Leave();
    Run(0.1f);
    EXPECT_EQ(camera->Lamp(), CameraLamp::Green);
    Enter();
    Run(2.9f);
    EXPECT_EQ(camera->Lamp(), CameraLamp::Yellow);
    Run(0.2f);
    EXPECT_EQ(camera->Lamp(), CameraLamp::Red);
}

}  // namespace
}  // namespace qm
