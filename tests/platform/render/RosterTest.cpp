#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace qm {
namespace {

// Cameras and lights are found from the rosters they join on enable: the same answers, in the
// same order, as a walk over the objects, whatever order they were enabled in.
TEST(RosterTest, CamerasAndLightsFollowEnableDisableAndDestroyInTheOrderOfTheirObjects) {
    Engine e;
    InstallEngineSystems(e);
    SceneObject* a = e.CreateDormant("A");
    SceneObject* b = e.CreateObject("B");
    auto* camB = b->AddComponent<Camera>();
    auto* camA = a->AddComponent<Camera>();
    e.Activate(a);  // enabled after B, made before it
    EXPECT_EQ(Camera::AllEnabled(), (std::vector<Camera*>{camA, camB}));
    EXPECT_EQ(Camera::Main(), camA);
    b->tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), camB);
    camB->SetEnabled(false);
    EXPECT_EQ(Camera::AllEnabled(), (std::vector<Camera*>{camA}));
    EXPECT_EQ(Camera::Main(), camA);
    a->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);

    auto* sun = e.CreateObject("Sun")->AddComponent<Light>();
    auto* lamp = e.CreateObject("Lamp")->AddComponent<Light>();
    lamp->lightType = LightType::Point;
    EXPECT_EQ(Light::Main(), sun);
    EXPECT_EQ(Light::Points(), (std::vector<Light*>{lamp}));
    e.Destroy(sun->gameObject());
    EXPECT_EQ(Light::Main(), nullptr);  // going at the frame's end: already not found
    e.Step();
    EXPECT_EQ(Light::Points(), (std::vector<Light*>{lamp}));

    {
        Engine other;  // the newer engine runs: the first one's lamp is not its own
        EXPECT_TRUE(Light::Points().empty());
    }
    EXPECT_EQ(Light::Points(), (std::vector<Light*>{lamp}));
}

}  // namespace
}  // namespace qm
