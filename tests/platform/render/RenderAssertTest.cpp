// What a caller can hand the renderer that would make the driver read past a buffer or use a
// dead context: checked builds stop and say what to do instead; release builds refuse it with a
// logged error and draw the rest.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/Log.h"
#include "platform/graphics/Overlay.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "support/TestWindow.h"

namespace qm::test {
namespace {

constexpr int kW = 160, kH = 120;

// Both a system the engine owns and the overlay it draws. The list is copied out when a frame is
// built, so a case must fill it before the engine steps.
class PictureOverlay : public EngineSystem, public Overlay {
public:
    UIDrawList list;
    void BuildDrawList(UIDrawList& out) const override { out = list; }
};

struct Scene {
    Engine& engine;
    PictureOverlay& overlay;
};

// A triangle of the given indices over three vertices, in front of the camera.
void AddTriangle(Scene& s, std::vector<uint32_t> indices, bool vertices = true) {
    std::string error;
    std::shared_ptr<Mesh> mesh = Mesh::FromObj("Broken", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", &error);
    ASSERT_TRUE(mesh) << error;
    // The OBJ text is well formed, so loading succeeds and the damage is done only afterwards;
    // this way the bad indices reach the renderer rather than the parser.
    mesh->indices = std::move(indices);
    if (!vertices) mesh->vertices.clear();
    SceneObject* o = s.engine.CreateObject("Triangle");
    o->node.SetPosition({0, 0, 4});
    o->AddComponent<MeshRenderer>()->SetMesh(mesh);
}

// The make function is a plain pointer, so the lambdas below can capture nothing and reach the
// engine and overlay only through Scene. EXPECT_DEATH searches the child's stderr for the stops
// text as a regular expression.
struct BrokenInput {
    const char* name;
    void (*make)(Scene&);
    const char* stops;   // what a checked build says
    const char* logged;  // what a release build logs
};

const BrokenInput kBrokenInputs[] = {
    {"mesh index past its vertices",
     [](Scene& s) {
         AddTriangle(s, {0, 1, 7});
     },
     "make whole triangles of its own vertices", "mesh Broken has index 7 past its 3 vertices: not drawn"},
    {"mesh without vertices",
     [](Scene& s) {
         AddTriangle(s, {0, 1, 2}, false);
     },
     "make whole triangles of its own vertices", "mesh Broken has no vertices: not drawn"},
    {"mesh of part of a triangle",
     [](Scene& s) {
         AddTriangle(s, {0, 1});
     },
     "make whole triangles of its own vertices", "mesh Broken has 2 indices, not whole triangles: not drawn"},
    {"picture with fewer pixels than its size",
     [](Scene& s) {
         // Static because the rectangle is given only its address, and the frame is drawn after
         // this lambda has returned.
         static TextureImage picture(1100, 8, 4);  // wider than the atlas takes: its own texture
         // 1100 x 8 x 4 needs 35200 bytes; 16 are left.
         picture.Pixels().resize(16);
         s.overlay.list.AddRect(&picture, {0, 0, 20, 20}, 0, 0, 1, 1, Color::White());
     },
     "keep its pixels width x height x channels bytes", "texture image 1100x8x4 holds 16 bytes: drawn white"},
    {"picture with three channels",
     [](Scene& s) {
         // Its 4 x 4 x 3 = 48 bytes do match its size, so only the channel count is refused.
         static TextureImage picture(4, 4, 3);
         s.overlay.list.AddRect(&picture, {0, 0, 20, 20}, 0, 0, 1, 1, Color::White());
     },
     "with 1 or 4 channels", "texture image 4x4x3 holds 48 bytes: drawn white"},
};

class RenderAssertTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { noDisplay = !Window::Open(kW, kH, "render assert test", false); }
    static void TearDownTestSuite() { Window::Close(); }
    void SetUp() override {
        if (noDisplay) return SkipOrFailWithoutWindow();
        Window::SetRenderScale(1);
        RenderSettings::Reset();
    }

    // A fresh engine with a camera clearing to blue, `make` added, one frame drawn and captured.
    static ScreenCapture DrawWith(void (*make)(Scene&)) {
        Engine engine;
        InstallEngineSystems(engine);
        auto overlay = std::make_unique<PictureOverlay>();
        // The reference is taken before the pointer is moved into the engine; the move hands over
        // ownership but leaves the overlay at the same address.
        Scene scene{engine, *overlay};
        engine.AddSystem(std::move(overlay));
        SceneObject* o = engine.CreateObject("Camera");
        o->tag = "MainCamera";
        auto* cam = o->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = {0, 0, 1, 1};
        make(scene);
        // The capture must be asked for before the step that draws the frame. The result is
        // returned by value, so it outlives the engine destroyed on return.
        Renderer::Get()->RequestCapture();
        engine.Step();
        return Renderer::Get()->LastCapture();
    }

    static inline bool noDisplay = false;
};

#if QM_ASSERTS_ON
TEST_F(RenderAssertTest, BrokenInputStopsWithWhatToDoInstead) {
    // This style runs the test binary again for each death check, so the child goes through the
    // suite's set-up itself and opens its own window.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const BrokenInput& b : kBrokenInputs) EXPECT_DEATH(DrawWith(b.make), b.stops) << b.name;
}

TEST_F(RenderAssertTest, DrawingAfterItsWindowClosedStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The window is closed in the child process only; the parent's stays open for the tests that
    // follow.
    EXPECT_DEATH(
        {
            Engine engine;
            InstallEngineSystems(engine);
            Window::Close();
            engine.Step();
        },
        "the renderer draws in the window it was made with");
}

TEST(CaptureDeathTest, PixelOfACaptureShorterThanItsSizeStops) {
    // 4 x 4 rgba needs 64 bytes and 8 are given; pixel (3, 3) would start at byte (3 * 4 + 3) * 4
    // = 60.
    ScreenCapture c{4, 4, std::vector<uint8_t>(8)};
    uint8_t px[4];
    EXPECT_DEATH(c.Pixel(3, 3, px), "size rgba with its width and height");
}
#else
TEST_F(RenderAssertTest, ReleaseBuildRefusesBrokenInputAndDrawsTheRest) {
    for (const BrokenInput& b : kBrokenInputs) {
        // Without this, a message left by an earlier case could satisfy the check, as the log is
        // searched by text.
        Log::ClearRecent();
        const ScreenCapture c = DrawWith(b.make);
        EXPECT_TRUE(Log::RecentContains(b.logged)) << b.name;
        uint8_t px[4];
        // A pixel near the top right corner, clear of both the triangle and the 20 x 20 picture,
        // so only the camera's blue can be there.
        c.Pixel(kW - 5, 5, px);
        EXPECT_EQ(px[2], 255) << b.name << ": the camera's clear is drawn";
    }
}

TEST_F(RenderAssertTest, ReleaseBuildDrawsNothingAfterItsWindowClosed) {
    Log::ClearRecent();
    {
        // The inner block destroys the engine before the suite's window is opened again below for
        // later tests.
        Engine engine;
        InstallEngineSystems(engine);
        Window::Close();
        engine.StepFrames(2);
    }
    EXPECT_TRUE(Log::RecentContains("the window the renderer was made with is gone: nothing is drawn"));
    ASSERT_TRUE(Window::Open(kW, kH, "render assert test", false));
}

TEST(CaptureTest, PixelOfACaptureShorterThanItsSizeIsBlank) {
    ScreenCapture c{4, 4, std::vector<uint8_t>(8, 255)};
    // Starts at ones so that a call leaving px untouched fails too; the sum is taken as int, so it
    // is zero only when all four bytes are.
    uint8_t px[4] = {1, 1, 1, 1};
    c.Pixel(3, 3, px);
    EXPECT_EQ(px[0] + px[1] + px[2] + px[3], 0);
}
#endif

}  // namespace
}  // namespace qm::test
