#pragma once
// A headless engine with physics, navigation and the level's HUD, an event trace to read,
// and a hand the test fills: locks compare what is in it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/world/Doors.h"
#include "game/world/WorldPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/io/SceneFile.h"
#include "platform/navigation/NavMeshStatic.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/GameScene.h"
#include "support/TempDir.h"

namespace qm::test {

// The fixture stands in for the player: what is in his hand, what his look ray recorded,
// where a level exit put him.
struct WorldFixture : ::testing::Test, WorldPlayer {
    TempDir dir;
    Engine engine;
    SceneObject* held = nullptr;
    SceneObject* looked = nullptr;
    Component* note = nullptr;
    int placements = 0;
    Vector3 placedAt;

    SceneObject* ObjInHands() const override { return held; }
    SceneObject* FindedItem() const override { return looked; }
    Component* FindedNote() const override { return note; }
    void PlacePlayer(Vector3 position, Quaternion) override {
        ++placements;
        placedAt = position;
    }

    void SetUp() override {
        ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.sqlite")));
        InstallEngineSystems(engine);
        test::AddLocalization(engine, {"Languages/English", "Languages/Russian"});
        ASSERT_NE(InstantiateResource("HUD/LevelHUD"), nullptr);
        engine.Context().Provide<WorldPlayer>(*this);
        EventTrace::Capture();
    }
    void TearDown() override {
        EventTrace::Close();
        PlayerPrefs::Close();
    }

    // A plain object to put in the hand.
    SceneObject* Thing(const char* name) { return engine.CreateObject(name); }

    // On a `ground`-square floor under the navigation mesh, a wall across z = 0 with a doorway
    // from x -0.8 (where MakeDoor("...", {-0.8f, 0, 0}) hinges) to `doorwayEnd`, the wall going
    // on `eastLength` east of it.
    void WallWithDoorway(float ground, float doorwayEnd, float eastLength) {
        SceneObject* level = engine.CreateDormant("Level");
        level->AddComponent<NavMeshStatic>();
        auto solid = [&](const char* name, Vector3 at, Vector3 size) {
            SceneObject* o = engine.CreateDormant(name, level);
            o->node.SetPosition(at);
            o->AddComponent<BoxCollider>()->size = size;
        };
        solid("Ground", {0, -0.5f, 0}, {ground, 1, ground});
        solid("WallL", {-5.8f, 1.5f, 0}, {10, 3, 0.2f});
        solid("WallR", {doorwayEnd + eastLength / 2, 1.5f, 0}, {eastLength, 3, 0.2f});
        engine.Activate(level);
    }

    // A door hinged at `at`: the hinge carries Doors and the passage volume, its first child
    // is the solid leaf, 1.4 wide along +x.
    Doors* MakeDoor(const char* name, Vector3 at, int openAngle = 90) {
        SceneObject* hinge = engine.CreateDormant(name);
        hinge->tag = "Door";
        hinge->node.SetPosition(at);
        auto* d = hinge->AddComponent<Doors>();
        d->openAngle = openAngle;
        auto* volume = hinge->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        volume->size = {3.2f, 2.2f, 3.2f};
        volume->center = {0, 1.1f, 0};
        SceneObject* leaf = engine.CreateDormant("Leaf", hinge);
        leaf->tag = "Door";
        leaf->node.SetLocalPosition({0.7f, 1.1f, 0});
        leaf->node.SetLocalScale({1.4f, 2.2f, 0.08f});
        leaf->AddComponent<BoxCollider>();
        leaf->AddComponent<Rigidbody>()->SetIsKinematic(true);
        engine.Activate(hinge);
        return d;
    }

    bool SwingEnds(Doors* d, int maxFrames = 600) {
        return engine.StepUntil([d] { return !d->onProcess; }, maxFrames);
    }
    void StepSeconds(float s) { engine.StepFrames(static_cast<int>(s * 60 + 0.5f)); }

    // Trace lines of one event, optionally containing a piece of text ("\"key\":\"USE_LOCKED\"").
    std::vector<std::string> Events(const std::string& event, const std::string& with = "") const {
        std::vector<std::string> out;
        for (const std::string& line : EventTrace::Captured())
            if (line.find("\"event\":\"" + event + "\"") != std::string::npos &&
                (with.empty() || line.find(with) != std::string::npos))
                out.push_back(line);
        return out;
    }
    static float YawDelta(float a, float b) {
        float d = std::fmod(a - b, 360.0f);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        return d;
    }
};

}  // namespace qm::test
