// An enemy's steps: one every stride, by the surface under him and his gait, from his feet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/EnemyFootsteps.h"
#include "game/enemies/StepSurface.h"
#include "game/foundation/SettingsMy.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"

namespace qm {
namespace {

TEST(StepSurfaceTest, TheGroundIsReadFromItsTextureElseItsTagElseStone) {
    struct Case {
        const char* texture;
        const char* tag;
        StepSurface surface;
    } cases[] = {
        {"Textures/WoodFloor", "", StepSurface::Wood},
        {"Textures/Planks", "", StepSurface::Wood},
        {"Textures/Grass", "", StepSurface::Grass},
        {"Textures/Soil", "", StepSurface::Grass},
        {"Textures/KitchenTiles", "", StepSurface::Tiles},
        {"Textures/Metal", "", StepSurface::Tiles},
        {"Textures/Concrete", "Ground", StepSurface::Stone},  // the texture tells first
        {"Textures/Pavement", "", StepSurface::Stone},
        {nullptr, "Ground", StepSurface::Grass},
        {nullptr, "", StepSurface::Stone},
        {"", "", StepSurface::Stone},
    };
    Engine engine;
    for (const Case& c : cases) {
        SceneObject* o = engine.CreateObject("Floor");
        o->tag = c.tag;
        if (c.texture) o->AddComponent<MeshRenderer>()->texture = c.texture;
        EXPECT_EQ(SurfaceOf(*o), c.surface) << (c.texture ? c.texture : "no renderer") << " tag " << c.tag;
    }
}

// He walks, then runs, across a tiled floor: his own capsule does not hide the floor from
// the ray, the steps come a stride apart, a walk's clips walking and a run's running; in the
// air they stop.
TEST(FootstepsTest, StepsComeAStrideApartFromHisFeetByGait) {
    Engine engine;
    InstallEngineSystems(engine);
    SettingsMy::_sounds = true;
    SceneObject* floor = engine.CreateObject("Floor");
    floor->node.SetPosition({0, -0.05f, 0});
    floor->node.SetLocalScale({60, 0.1f, 60});
    floor->AddComponent<BoxCollider>();
    floor->AddComponent<MeshRenderer>()->texture = "Textures/BathroomTiles";
    SceneObject* walker = engine.CreateObject("Walker");
    auto* capsule = walker->AddComponent<CapsuleCollider>();
    capsule->center = {0, 0.9f, 0};
    capsule->height = 1.8f;
    capsule->radius = 0.35f;
    auto* steps = walker->AddComponent<EnemyFootsteps>();
    EventTrace::Capture();
    engine.StepFrames(2);

    auto walk = [&](float speed, float seconds) {
        std::vector<std::string> heard;
        const size_t before = EventTrace::Captured().size();
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            walker->node.SetPosition(walker->node.Position() + Vector3{0, 0, speed / 60});
            engine.StepFrames(1);
        }
        const std::vector<std::string>& lines = EventTrace::Captured();
        for (size_t i = before; i < lines.size(); ++i)
            if (lines[i].find("\"event\":\"sound\"") != std::string::npos) heard.push_back(lines[i]);
        return heard;
    };
    const std::vector<std::string> walking = walk(1, 6);                      // 6 m
    const std::vector<std::string> running = walk(4, 3);                      // 12 m
    walker->node.SetPosition(walker->node.Position() + Vector3{0, 1.2f, 0});  // a jump over a fence
    const std::vector<std::string> flying = walk(4, 1);
    EventTrace::Close();

    EXPECT_NEAR(static_cast<float>(walking.size()), 6 / steps->walkStride, 1);
    EXPECT_NEAR(static_cast<float>(running.size()), 12 / steps->runStride, 1);
    EXPECT_TRUE(flying.empty()) << "steps in the air: " << flying.front();
    for (const std::string& l : walking) EXPECT_NE(l.find("Sounds/Steps/TilesWalk"), std::string::npos) << l;
    for (size_t i = 1; i < running.size(); ++i)  // the first may still be the walk's stride
        EXPECT_NE(running[i].find("Sounds/Steps/TilesRun"), std::string::npos) << running[i];
    ASSERT_FALSE(running.empty());
    EXPECT_NE(running.back().find("\"source\":\"Walker\",\"position\":[0,0,"), std::string::npos)
        << running.back();
}

}  // namespace
}  // namespace qm
