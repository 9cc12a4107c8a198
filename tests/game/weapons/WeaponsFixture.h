#pragma once
// A headless engine with physics and the level's HUD, an event trace to read, a stand-in
// player that counts what traps and projectiles do to him, and a battery and sticky-bullet
// supply the test fills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/PlayerBody.h"
#include "game/inventory/WeaponSupplies.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/core/SceneObject.h"
#include "platform/io/SceneFile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/GameScene.h"
#include "support/TempDir.h"

namespace qm::test {

class FakePlayer : public Component, public PlayerBody {
    QM_COMPONENT(FakePlayer)
public:
    std::vector<float> freezes, shocks;
    int noiseLevel = 0;

    void Awake() override { Context().Provide<PlayerBody>(*this); }
    void OnDestroy() override { Context().Withdraw<PlayerBody>(*this); }
    Node* BodyNode() const override { return &node(); }
    bool ChapterComplete() const override { return false; }
    bool InDangerousZone() const override { return false; }
    void DisableControl() override {}
    void DisableCollisionCapsule() override {}
    void LookAlong(Vector3) override {}
    Vector3 LookDirection() const override { return {0, 0, 1}; }
    void FreezeFor(float s) override { freezes.push_back(s); }
    void ShockFor(float s) override { shocks.push_back(s); }
    void SetNoiseLevel(int level) override { noiseLevel = level; }
};

// The fixture is the inventory the gadgets and traps take their supplies from.
struct WeaponsFixture : ::testing::Test, WeaponSupplies {
    TempDir dir;
    Engine engine;
    int batteries = 0, batteriesUsed = 0;
    std::vector<SceneObject*> stickyBullets;

    bool HasBattery() override { return batteries > 0; }
    bool UseBattery() override {
        if (batteries <= 0) return false;
        --batteries;
        ++batteriesUsed;
        return true;
    }
    SceneObject* TakeStickyBullet() override {
        if (stickyBullets.empty()) return nullptr;
        SceneObject* b = stickyBullets.back();
        stickyBullets.pop_back();
        return b;
    }

    void SetUp() override {
        ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.sqlite")));
        InstallEngineSystems(engine);
        test::AddLocalization(engine, {"Languages/English", "Languages/Russian"});
        ASSERT_NE(InstantiateResource("HUD/LevelHUD"), nullptr);
        engine.Context().Provide<WeaponSupplies>(*this);
        EventTrace::Capture();
    }
    void TearDown() override {
        EventTrace::Close();
        PlayerPrefs::Close();
    }

    // The player's body (a box tagged "Player") with the main camera at eye height looking +z.
    FakePlayer* MakePlayer(Vector3 at) {
        SceneObject* p = engine.CreateObject("Player");
        p->tag = "Player";
        p->node.SetPosition(at);
        p->AddComponent<BoxCollider>()->size = {0.6f, 1.6f, 0.6f};
        p->AddComponent<Rigidbody>()->SetIsKinematic(true);
        SceneObject* eye = engine.CreateObject("Camera", p);
        eye->tag = "MainCamera";
        eye->node.SetLocalPosition({0, 0.6f, 0});
        eye->AddComponent<Camera>();
        return p->AddComponent<FakePlayer>();
    }
    // A solid box, optionally tagged.
    SceneObject* Box(const char* name, Vector3 at, Vector3 size, const char* tag = nullptr) {
        SceneObject* o = engine.CreateObject(name);
        if (tag) o->tag = tag;
        o->node.SetPosition(at);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    void StepSeconds(float s) { engine.StepFrames(static_cast<int>(s * 60 + 0.5f)); }

    // Trace lines of one event, optionally containing a piece of text.
    static std::vector<std::string> Events(const std::string& event, const std::string& with = "") {
        std::vector<std::string> out;
        for (const std::string& line : EventTrace::Captured())
            if (line.find("\"event\":\"" + event + "\"") != std::string::npos &&
                (with.empty() || line.find(with) != std::string::npos))
                out.push_back(line);
        return out;
    }
};

}  // namespace qm::test
