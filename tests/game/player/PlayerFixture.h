#pragma once
// A small yard: ground, the player with his capsule, camera and look ray, the level's HUD,
// and a neighbour that only records what he hears.
#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/EnemyController.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerCarry.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerDoorButton.h"
#include "game/player/PlayerEffects.h"
#include "game/player/PlayerFire.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerRaycaster.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/io/SceneFile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempDir.h"

namespace qm::test {

class EarOfTheNeighbour : public EnemyController {
    QM_COMPONENT(EarOfTheNeighbour)
public:
    struct Heard {
        Vector3 position;
        int level;
    };
    std::vector<Heard> heard;
    void StartWalkToNoise(Vector3 p, int level) override { heard.push_back({p, level}); }
};

struct PlayerFixture : ::testing::Test {
    TempDir dir;
    Engine engine;
    SceneObject* player = nullptr;
    PlayerController* pc = nullptr;
    FirstPersonController* fps = nullptr;
    CharacterController* capsule = nullptr;
    PlayerRaycaster* ray = nullptr;
    EarOfTheNeighbour* ear = nullptr;

    void SetUp() override {
        ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.sqlite")));
        Input::Reset();
        InstallEngineSystems(engine);
        ASSERT_NE(InstantiateResource("HUD/LevelHUD"), nullptr);
        SceneObject* ground = engine.CreateObject("Ground");
        ground->tag = "Ground";
        ground->node.SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {100, 1, 100};
        ear = engine.CreateObject("Neighbour")->AddComponent<EarOfTheNeighbour>();
        player = BuildPlayer("Player", {0, 0.8f, 0});
        pc = player->GetComponent<PlayerController>();
        fps = player->GetComponent<FirstPersonController>();
        capsule = player->GetComponent<CharacterController>();
        ray = player->node.Find("FirstPersonCharacter")->Owner().GetComponent<PlayerRaycaster>();
        Settle();
    }
    void TearDown() override {
        Input::Reset();
        PlayerPrefs::Close();
    }

    SceneObject* BuildPlayer(const char* name, Vector3 at) {
        SceneObject* p = engine.CreateDormant(name);
        p->tag = "Player";
        p->node.SetPosition(at);
        auto* cc = p->AddComponent<CharacterController>();
        cc->height = 1.5f;
        cc->radius = 0.3f;
        p->AddComponent<Animator>();
        auto* f = p->AddComponent<FirstPersonController>();
        f->stepInterval = 1.0f;
        p->AddComponent<PlayerController>()->_isWalkingLimit = 0.7f;
        SceneObject* cam = engine.CreateDormant("FirstPersonCharacter", p);
        cam->node.SetLocalPosition({0, 0.6f, 0});
        cam->AddComponent<PlayerRaycaster>();
        engine.CreateDormant("ItemPlace", cam)->node.SetLocalPosition({0.1f, -0.3f, 0.6f});
        engine.CreateDormant("GunPlace", cam)->node.SetLocalPosition({0.2f, -0.25f, 0.4f});
        engine.CreateDormant("kid", p);
        engine.Activate(p);
        return p;
    }

    // Lets the capsule drop onto the ground and the first frames run.
    void Settle() { engine.StepFrames(30); }
    void Move(float h, float v) {
        Input::SetScriptedAxis("Horizontal", h);
        Input::SetScriptedAxis("Vertical", v);
    }
    int Steps(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
};

}  // namespace qm::test
