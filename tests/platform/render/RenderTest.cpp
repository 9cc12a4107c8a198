#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/graphics/Overlay.h"
#include "platform/graphics/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProgramWarmUp.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "support/TempDir.h"
#include "support/TestWindow.h"

namespace qm::test {

constexpr int kW = 320, kH = 240;

// Stands in for the interface: whatever the test puts in its draw list goes over the view.
class TestOverlay : public EngineSystem, public Overlay {
public:
    UIDrawList list;
    bool hidesScreen = false;  // the list holds an opaque panel over the whole screen
    void BuildDrawList(UIDrawList& out) const override { out = list; }
    bool HidesScreen() const override { return hidesScreen; }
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

// Frames that show no world make it ready without a pixel of it showing: with no camera the
// picture stays black through every step of the programs' warm-up (the bottom-left corner takes
// a stretched picture); under an opaque panel the world's meshes and textures are uploaded and
// the world drawn once beneath the panel, then not again.
TEST_F(RenderTest, FramesWithoutTheWorldMakeItReadyUnseen) {
    MeshRenderer* box = MakeBox({0, 0, 5}, {1, 0, 0, 1});
    box->GetMaterial().SetMainTexture("Textures/Brick");
    box->GetMaterial().SetFloat("_TileSize", 1);
    interface->list.AddRect(nullptr, {kW - 40, kH - 40, 40, 40}, 0, 0, 1, 1, Color::White());
    for (int i = 0; i < ProgramWarmUp::StepCount() + 2; ++i) {
        const ScreenCapture& c = Frame();
        int lit = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < (y < 40 ? kW - 40 : kW); ++x) {
                uint8_t px[4];
                c.Pixel(x, y, px);
                lit += px[0] + px[1] + px[2] > 0;
            }
        EXPECT_EQ(lit, 0) << "no camera: black, frame " << i;
        ExpectPixel(c, kW - 20, 20, 255, 255, 255, "the interface over it");
    }
    interface->list.Clear();
    MakeCamera();
    interface->hidesScreen = true;
    interface->list.AddRect(nullptr, {0, 0, kW, kH}, 0, 0, 1, 1, {0, 1, 0, 1});
    bool drewUnder = false;
    for (int frame = 0; frame < 30 && !drewUnder; ++frame) {  // a frame already long when it draws waits
        ExpectPixel(Frame(), 160, 120, 0, 255, 0, "the panel");
        drewUnder = renderer->Instances() > 0;
    }
    ASSERT_TRUE(drewUnder) << "the world was never drawn under the panel";
    Frame();
    EXPECT_EQ(renderer->DrawCalls(), 1) << "only the panel, once the world is ready";
    interface->hidesScreen = false;
    interface->list.Clear();
    uint8_t px[4];
    Frame().Pixel(160, 120, px);
    EXPECT_LT(px[2], 100) << "the box, not the blue clear, once the panel goes";
}

// Frames that never fit their budget take the world down to the floor's share of the quality's
// resolution; it is still stretched over the whole window, under an interface drawn whole.
TEST_F(RenderTest, DynamicResolutionDrawsTheWorldSmallerUnderAWholeInterface) {
    Camera* cam = MakeCamera();
    MakeBox({0, 0, 3}, {1, 1, 1, 1})->GetMaterial().emissionColor = Color::White();
    interface->list.AddRect(nullptr, {0, 0, 51, 51}, 0, 0, 1, 1, Color::White());
    DynamicResolution::Limits never;
    never.budgetMs = 0;
    for (float quality : {1.0f, 0.5f}) {
        Window::SetRenderScale(quality);
        renderer->SetDynamicResolution(true, never);
        cam->backgroundColor = {1, 0, 0, 1};
        engine.StepFrames(30 * 10);
        cam->backgroundColor = {0, 0, 1, 1};  // a picture of this frame, not a stale one
        const ScreenCapture& cap = Frame();
        EXPECT_FLOAT_EQ(renderer->WorldShare(), DynamicResolution::kFloor) << "quality " << quality;
        ASSERT_EQ(cap.width, kW);
        ExpectPixel(cap, 160, 120, 255, 255, 255, "the box");
        ExpectPixel(cap, 300, 20, 0, 0, 255, "the background");
        if (quality == 1) {  // the panel's edge is sharp: drawn at the window's own pixels
            ExpectPixel(cap, 50, kH - 1 - 50, 255, 255, 255, "the panel's last pixel");
            ExpectPixel(cap, 52, kH - 1 - 50, 0, 0, 255, "beside the panel");
        }
    }
    renderer->SetDynamicResolution(false);
    Frame();
    EXPECT_FLOAT_EQ(renderer->WorldShare(), 1);
    Window::SetRenderScale(1);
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

    // The quality's resolution lowers the scale only: the player's window stays a window
    // even when the quality asks for the whole screen.
    Screen::SetResolution(kW / 2, kH / 2, true);
    EXPECT_EQ(Window::CurrentDisplayMode(), DisplayMode::Windowed)
        << "a quality change took the whole screen";
    Screen::SetResolution(kW, kH, false);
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

// A 2 x 1 texture, red on the left, green on the right, made through a PNG as a file would be.
std::shared_ptr<Sprite> RedGreenTexture() {
    TempDir dir;
    ScreenCapture img;
    img.width = 2;
    img.height = 1;
    img.rgba = {255, 0, 0, 255, 0, 255, 0, 255};
    const std::string path = dir.File("redgreen.png");
    if (!Renderer::WritePng(path, img)) return nullptr;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Sprite::FromBytes("RedGreen", reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Texture coordinates come from the object's faces in metres: the same texture repeats every
// two metres on a wall eight metres wide, not once across it.
TEST_F(RenderTest, TexturesTileInMetresAcrossAWall) {
    MakeCamera();
    RenderSettings::ambientLight = Color::White();
    auto tex = RedGreenTexture();
    ASSERT_NE(tex, nullptr);
    MeshRenderer* wall = MakeBox({0, 0, 10}, Color::White());
    wall->gameObject()->node.SetLocalScale({8, 4, 0.2f});
    wall->GetMaterial().SetMainTexture(tex);
    wall->GetMaterial().SetFloat("_TileSize", 2);
    const ScreenCapture& cap = Frame();
    // Copies start at x = -4, -2, 0 and 2 m: red over their first metre, green over their second.
    Camera* cam = Camera::Main();
    for (int k = 0; k < 4; ++k) {
        const float start = -4.0f + 2.0f * static_cast<float>(k);
        const Vector3 red = cam->WorldToScreenPoint({start + 0.5f, 0, 9.9f}),
                      green = cam->WorldToScreenPoint({start + 1.5f, 0, 9.9f});
        if (red.x < 0 || green.x >= kW) continue;  // the outer metres lie beyond the view's edge
        ExpectPixel(cap, static_cast<int>(red.x), 120, 255, 0, 0, "first metre of a copy");
        ExpectPixel(cap, static_cast<int>(green.x), 120, 0, 255, 0, "second metre of a copy");
    }
}

// The sun's shadow map: a slab over the ground darkens the ground under it, unless it is
// marked to cast no shadow.
TEST_F(RenderTest, SunCastsShadowsFromCastersOnly) {
    Camera* cam = MakeCamera();
    cam->node().SetPosition({0, 6, -6});
    cam->node().SetEulerAngles({45, 0, 0});  // looking down at the origin
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
    SceneObject* sunObj = engine.CreateObject("Sun");
    sunObj->node.SetEulerAngles({90, 0, 0});  // straight down
    Light* sun = sunObj->AddComponent<Light>();
    sun->shadows = LightShadows::Hard;
    MeshRenderer* ground = MakeBox({0, -0.5f, 0}, Color::White());
    ground->gameObject()->node.SetLocalScale({20, 1, 20});
    ground->castShadows = false;
    MeshRenderer* slab = MakeBox({0, 2, 0}, Color::White());
    slab->gameObject()->node.SetLocalScale({2, 0.2f, 2});
    // Its shadow falls on x -1..1, z -1..1; the camera sees (0, 0, 0.5) past the slab's edge.
    auto ground_at = [&](Vector3 world, uint8_t out[4]) {
        const Vector3 p = cam->WorldToScreenPoint(world);
        renderer->LastCapture().Pixel(static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y), out);
    };
    uint8_t shade[4], lit[4];
    Frame();
    ground_at({0, 0, 0.5f}, shade);
    ground_at({3, 0, 0.5f}, lit);
    EXPECT_GT(lit[0], 200) << "the open ground is in the sun";
    EXPECT_LT(shade[0] + 80, lit[0]) << "the ground under the slab is in its shadow";
    slab->castShadows = false;
    Frame();
    ground_at({0, 0, 0.5f}, shade);
    EXPECT_NEAR(shade[0], lit[0], 8) << "a slab that casts no shadow leaves the ground lit";
}

// A caster that moves every frame (a bobbing pickup) is drawn into the map again on its own;
// the still ones' shadows stay from the map kept of them.
TEST_F(RenderTest, ShadowsStayWhileOnlySomeCastersMove) {
    Camera* cam = MakeCamera();
    cam->node().SetPosition({0, 6, -6});
    cam->node().SetEulerAngles({45, 0, 0});
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
    SceneObject* sunObj = engine.CreateObject("Sun");
    sunObj->node.SetEulerAngles({90, 0, 0});
    sunObj->AddComponent<Light>()->shadows = LightShadows::Hard;
    MeshRenderer* ground = MakeBox({0, -0.5f, 0}, Color::White());
    ground->gameObject()->node.SetLocalScale({20, 1, 20});
    ground->castShadows = false;
    MakeBox({0, 2, 0}, Color::White())->gameObject()->node.SetLocalScale({2, 0.2f, 2});
    SceneObject* ball = MakeBox({3, 1.5f, 0.5f}, Color::White(), "Sphere")->gameObject();
    auto shade = [&](Vector3 world) {
        const Vector3 p = cam->WorldToScreenPoint(world);
        uint8_t px[4];
        renderer->LastCapture().Pixel(static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y), px);
        return static_cast<int>(px[0]);
    };
    for (int i = 0; i < 4; ++i) {  // bobbing: a new place every frame
        ball->node.SetPosition({3, 1.5f + 0.01f * static_cast<float>(i), 0.5f});
        Frame();
    }
    const int lit = shade({-3, 0, 0.5f});
    EXPECT_GT(lit, 200) << "the open ground is in the sun";
    EXPECT_LT(shade({0, 0, 0.5f}) + 80, lit) << "the still slab's shadow stays";
    EXPECT_LT(shade({3, 0, 0.5f}) + 80, lit) << "the moving ball casts its shadow";
    for (int i = 0; i < 3; ++i) {
        ball->node.SetPosition({-3, 1.5f + 0.01f * static_cast<float>(i), 0.5f});
        Frame();
    }
    EXPECT_NEAR(shade({3, 0, 0.5f}), lit, 8) << "the ball's old shadow is gone";
    EXPECT_LT(shade({-3, 0, 0.5f}) + 80, lit) << "its shadow followed it";
    EXPECT_LT(shade({0, 0, 0.5f}) + 80, lit) << "the slab's shadow is still there";
}

// Lamps light what is near them; those for the dark only while the sun is dim.
TEST_F(RenderTest, LampsForTheDarkShineOnlyWhenTheSunIsDim) {
    MakeCamera();
    RenderSettings::ambientLight = Color::Black();
    SceneObject* sunObj = engine.CreateObject("Sun");
    sunObj->node.SetEulerAngles({0, 180, 0});  // shining at the camera: the wall's face is unlit
    Light* sun = sunObj->AddComponent<Light>();
    MeshRenderer* wall = MakeBox({0, 0, 10}, Color::White());
    wall->gameObject()->node.SetLocalScale({8, 6, 0.2f});
    SceneObject* lampObj = engine.CreateObject("Lamp");
    lampObj->node.SetPosition({0, 0, 8.5f});
    Light* lamp = lampObj->AddComponent<Light>();
    lamp->lightType = LightType::Point;
    lamp->range = 4;
    lamp->onlyWhenDark = true;

    uint8_t px[4];
    Frame().Pixel(160, 120, px);
    EXPECT_LT(px[0], 8) << "in daylight the lamp for the dark is off";
    sun->color = {0.1f, 0.1f, 0.12f, 1};
    Frame().Pixel(160, 120, px);
    EXPECT_GT(px[0], 150) << "with the sun down it lights the wall before it";
    uint8_t edge[4];
    renderer->LastCapture().Pixel(5, 120, edge);  // 3.8 m from the lamp's foot on the wall, near its range
    EXPECT_LT(edge[0] + 100, px[0]) << "its light fades with distance";
    sun->color = Color::White();
    lamp->onlyWhenDark = false;
    Frame().Pixel(160, 120, px);
    EXPECT_GT(px[0], 150) << "an ordinary lamp shines by day too";
}

// A camera clearing to a sky material shows the gradient: pale at the horizon, deeper above;
// the night sky is dark with stars.
TEST_F(RenderTest, SkyGradientByDayStarsByNight) {
    Camera* cam = MakeCamera();
    cam->clearFlags = CameraClearFlags::Skybox;
    cam->node().SetEulerAngles({-30, 0, 0});  // looking up a little: horizon low in the picture
    RenderSettings::skybox = RenderSettings::DaySky();
    SceneObject* sunObj = engine.CreateObject("Sun");
    sunObj->node.SetEulerAngles({40, 0, 0});  // behind the camera
    sunObj->AddComponent<Light>();
    const Color top = RenderSettings::DaySky()->GetColor("_SkyTint"),
                horizon = RenderSettings::DaySky()->GetColor("_HorizonColor");
    const ScreenCapture& day = Frame();
    uint8_t high[4], low[4];
    day.Pixel(160, 2, high);
    day.Pixel(160, kH - 3, low);
    EXPECT_LT(std::abs(low[0] - horizon.r * 255), std::abs(low[0] - top.r * 255)) << "pale near the horizon";
    EXPECT_LT(high[0] + 20, low[0]) << "deeper blue higher up";
    EXPECT_GT(high[2], high[0] + 60);

    RenderSettings::skybox = RenderSettings::NightSky();
    const ScreenCapture& night = Frame();
    int dark = 0, stars = 0, total = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t p[4];
            night.Pixel(x, y, p);
            ++total;
            if (p[0] + p[1] + p[2] < 90) ++dark;
            if (p[0] > 120 && p[1] > 120 && p[2] > 120) ++stars;
        }
    EXPECT_GT(dark * 10, total * 9) << "the night sky is dark";
    EXPECT_GT(stars, 3) << "with stars in it";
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
