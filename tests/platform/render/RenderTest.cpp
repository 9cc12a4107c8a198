#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/graphics/Overlay.h"
#include "platform/graphics/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "support/TestWindow.h"

namespace qm::test {

constexpr int kW = 320, kH = 240;

// Stands in for the interface: whatever the test puts in its draw list goes over the view.
class TestOverlay : public EngineSystem, public Overlay {
public:
    UIDrawList list;
    void BuildDrawList(UIDrawList& out) const override { out = list; }
};

class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { noDisplay = !Window::Open(kW, kH, "render test", false); }
    static void TearDownTestSuite() { Window::Close(); }
    void SetUp() override {
        if (noDisplay) return SkipOrFailWithoutWindow();
        Window::SetRenderScale(1);
        RenderSettings::Reset();
        InstallEngineSystems(engine);
        renderer = Renderer::Get();
        auto overlay = std::make_unique<TestOverlay>();
        interface = overlay.get();
        engine.AddSystem(std::move(overlay));
    }
    // A camera at the origin looking along +z, clearing to blue.
    Camera* MakeCamera() {
        SceneObject* o = engine.CreateObject("Camera");
        o->tag = "MainCamera";
        auto* c = o->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = {0, 0, 1, 1};
        return c;
    }
    MeshRenderer* MakeBox(Vector3 pos, Color c, const char* mesh = "Cube") {
        SceneObject* o = engine.CreateObject("Box");
        o->node.SetPosition(pos);
        auto* mr = o->AddComponent<MeshRenderer>();
        mr->mesh = mesh;
        mr->GetMaterial().color = c;
        return mr;
    }
    const ScreenCapture& Frame() {
        renderer->RequestCapture();
        engine.Step();
        return renderer->LastCapture();
    }
    static void ExpectPixel(const ScreenCapture& cap, int x, int y, int r, int g, int b, const char* what) {
        uint8_t px[4];
        cap.Pixel(x, y, px);
        EXPECT_NEAR(px[0], r, 8) << what << " red at " << x << "," << y;
        EXPECT_NEAR(px[1], g, 8) << what << " green at " << x << "," << y;
        EXPECT_NEAR(px[2], b, 8) << what << " blue at " << x << "," << y;
    }

    static inline bool noDisplay = false;
    Engine engine;
    Renderer* renderer = nullptr;
    TestOverlay* interface = nullptr;
};

TEST_F(RenderTest, KnownColoursLandOnKnownPixels) {
    MakeCamera();
    RenderSettings::ambientLight = Color::Black();
    // Lit head-on: the face toward the camera gets the light's full colour.
    SceneObject* sun = engine.CreateObject("Sun");
    sun->node.SetEulerAngles({0, 0, 0});  // shining along +z, onto the faces looking back at the camera
    sun->AddComponent<Light>();
    MakeBox({-1.2f, 0, 5}, {1, 0, 0, 1});
    MakeBox({1.2f, 0, 5}, {0, 1, 0, 1});
    MeshRenderer* glow = MakeBox({0, 1.3f, 5}, Color::Black(), "Sphere");
    glow->GetMaterial().emissionColor = {1, 1, 0, 1};
    // A white panel in the interface's bottom-left corner.
    interface->list.AddRect(nullptr, {0, 0, 50, 50}, 0, 0, 1, 1, Color::White());

    const ScreenCapture& cap = Frame();
    ASSERT_EQ(cap.width, kW);
    ASSERT_EQ(cap.height, kH);
    // Where the boxes project: x = 160 +- 1.2/5 / tan(30deg) * 120 = 160 +- 50.
    ExpectPixel(cap, 110, 120, 255, 0, 0, "red box");
    ExpectPixel(cap, 210, 120, 0, 255, 0, "green box");
    ExpectPixel(cap, 160, 120 - 54, 255, 255, 0, "glowing ball");
    ExpectPixel(cap, 300, 20, 0, 0, 255, "background");
    ExpectPixel(cap, 10, kH - 10, 255, 255, 255, "interface panel");  // capture rows start at the top

    // Fog thick enough to hide the boxes turns them into the fog colour.
    RenderSettings::fog = true;
    RenderSettings::fogColor = {1, 1, 1, 1};
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 0;
    RenderSettings::fogEndDistance = 1;
    ExpectPixel(Frame(), 110, 120, 255, 255, 255, "fogged box");
}

TEST_F(RenderTest, RenderScaleAndCamerasSwitching) {
    Camera* a = MakeCamera();
    MakeBox({0, 0, 3}, {1, 1, 1, 1})->GetMaterial().emissionColor = Color::White();
    // A lower render scale draws fewer pixels but the same picture, scaled up.
    Window::SetRenderScale(0.5f);
    EXPECT_EQ(Screen::Width(), kW / 2);
    const ScreenCapture& cap = Frame();
    EXPECT_EQ(cap.width, kW);
    ExpectPixel(cap, 160, 120, 255, 255, 255, "scaled box");
    ExpectPixel(cap, 5, 5, 0, 0, 255, "scaled background");
    Window::SetRenderScale(1);

    // A second camera with a higher depth draws over the first; switching it off shows the first.
    SceneObject* o = engine.CreateObject("CinematicCamera");
    auto* b = o->AddComponent<Camera>();
    b->clearFlags = CameraClearFlags::SolidColor;
    b->backgroundColor = {1, 0, 0, 1};
    b->depth = 1;
    o->node.SetEulerAngles({0, 180, 0});  // looking away from the box
    ExpectPixel(Frame(), 160, 120, 255, 0, 0, "cinematic camera");
    o->SetActive(false);
    ExpectPixel(Frame(), 160, 120, 255, 255, 255, "back to the first camera");
    EXPECT_EQ(Camera::Main(), a);
}

TEST_F(RenderTest, CullingMaskLeavesOutExcludedLayers) {
    Camera* cam = MakeCamera();
    RenderSettings::ambientLight = Color::Black();
    constexpr int kMapLayer = 16;
    // A red box on the map layer in front of a wide green one on the default layer.
    MeshRenderer* front = MakeBox({0, 0, 3}, Color::Black());
    front->GetMaterial().emissionColor = {1, 0, 0, 1};
    front->gameObject()->layer = kMapLayer;
    MeshRenderer* back = MakeBox({0, 0, 6}, Color::Black());
    back->GetMaterial().emissionColor = {0, 1, 0, 1};
    back->gameObject()->node.SetLocalScale({3, 3, 1});

    ExpectPixel(Frame(), 160, 120, 255, 0, 0, "every layer: the front box");
    cam->cullingMask = ~(1 << kMapLayer);
    const ScreenCapture& without = Frame();
    ExpectPixel(without, 160, 120, 0, 255, 0, "map layer left out: the box behind");
    ExpectPixel(without, 5, 5, 0, 0, 255, "background");
    cam->cullingMask = 1 << kMapLayer;
    const ScreenCapture& only = Frame();
    ExpectPixel(only, 160, 120, 255, 0, 0, "only the map layer: the front box");
    ExpectPixel(only, 160 + 60, 120, 0, 0, 255, "only the map layer: no box behind");
}

TEST_F(RenderTest, CameraIntoTargetTextureIsShownByTheInterface) {
    RenderSettings::ambientLight = Color::Black();
    MakeCamera();
    MakeBox({0, 0, 3}, Color::Black())->GetMaterial().emissionColor = Color::White();
    // Far off to the side, a camera drawing into "Map": a green box over its upper half, red below.
    SceneObject* mapCam = engine.CreateObject("MapCam");
    mapCam->node.SetPosition({100, 0, 0});
    auto* mc = mapCam->AddComponent<Camera>();
    mc->clearFlags = CameraClearFlags::SolidColor;
    mc->backgroundColor = {1, 0, 0, 1};
    mc->depth = 5;  // above the main camera, yet only in its texture
    mc->targetTexture = "Map";
    mc->targetWidth = mc->targetHeight = 64;
    MeshRenderer* upper = MakeBox({100, 1, 3}, Color::Black());
    upper->GetMaterial().emissionColor = {0, 1, 0, 1};
    upper->gameObject()->node.SetLocalScale({4, 2, 1});
    // The interface shows it 160 x 160 in the bottom-left corner.
    interface->list.AddRenderTexture("Map", {0, 0, 160, 160}, Color::White());

    const ScreenCapture& cap = Frame();
    // Capture rows start at the top: the image spans rows 80..240.
    ExpectPixel(cap, 80, kH - 140, 0, 255, 0, "the image's upper half: the green box");
    ExpectPixel(cap, 80, kH - 20, 255, 0, 0, "the image's lower half: the map camera's background");
    ExpectPixel(cap, 185, 120, 255, 255, 255, "main view: its box");
    ExpectPixel(cap, 300, 20, 0, 0, 255, "main view: its background");
    EXPECT_EQ(Camera::Main()->gameObject()->name, "Camera");
}

// Closed primitives have their back faces skipped, so every triangle must run counter-clockwise
// on the screen seen from outside: with a left-handed world its cross product points inward.
TEST(MeshTest, ClosedPrimitivesWindCounterClockwiseFromOutside) {
    for (const char* name : {"Cube", "Sphere", "Cylinder", "Capsule", "Wedge"}) {
        auto m = Mesh::Get(name);
        ASSERT_TRUE(m && m->closed) << name;
        for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
            const Mesh::Vertex &a = m->vertices[m->indices[i]], &b = m->vertices[m->indices[i + 1]],
                               &c = m->vertices[m->indices[i + 2]];
            const Vector3 n = Vector3::Cross(b.position - a.position, c.position - a.position);
            if (n.Magnitude() < 1e-6f) continue;  // the degenerate triangles at a sphere's poles
            ASSERT_LT(Vector3::Dot(n, a.normal + b.normal + c.normal), 0) << name << " triangle " << i / 3;
        }
    }
    EXPECT_FALSE(Mesh::Get("Plane")->closed);
}

}  // namespace qm::test
