// Fixed-camera photographs of the world as a player sees it, in a 1280 x 720 window: the yard
// by day, the gate and the fence in sunlight, the street at night, the neighbour's living room and hall, the
// neighbour close up (the first level, with its HUD), the cellar and the laboratory (the room samples) and
// the second level's basement and laboratory. Each picture is checked for what a program can tell (it is not
// black or flat, known places have the colours they should, the HUD's centre dot is drawn) and kept as
// photos/<name>.png in the test's working folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/TestWindow.h"

using namespace qm;

namespace {

constexpr int kW = 1280, kH = 720;

struct Rgb {
    float r = 0, g = 0, b = 0;
    float Luma() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};

// A picture's average colour and how much its brightness varies, over a rectangle of it.
struct Stats {
    Rgb mean;
    float spread = 0;  // standard deviation of the brightness
    float brightest = 0;
};

Stats Measure(const ScreenCapture& c, int x0, int y0, int x1, int y1) {
    Stats s;
    double sum = 0, sum2 = 0, r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            uint8_t p[4];
            c.Pixel(x, y, p);
            const double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
            sum += l, sum2 += l * l, r += p[0], g += p[1], b += p[2];
            s.brightest = std::max(s.brightest, static_cast<float>(l));
            ++n;
        }
    s.mean = {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n)};
    s.spread = static_cast<float>(std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n))));
    return s;
}

Stats Whole(const ScreenCapture& c) {
    return Measure(c, 0, 0, c.width, c.height);
}

class PhotoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        noDisplay = !Window::Open(kW, kH, "photo test", false);
        std::error_code ec;
        std::filesystem::create_directories("photos", ec);
    }
    static void TearDownTestSuite() { Window::Close(); }

    void SetUp() override {
        if (noDisplay) return test::SkipOrFailWithoutWindow();
        ASSERT_TRUE(session.prefsOpen);
        Window::SetRenderScale(1);
        RenderSettings::Reset();
        renderer = &test::LevelSession::InstallSystemsForPictures(engine);
    }

    void Load(const char* scene, int frames) {
        ASSERT_TRUE(test::LoadScene(engine, scene));
        engine.StepFrames(frames);
    }

    // The photographer's camera takes over as the main camera (the shadows follow it); the
    // player's own is switched off.
    void Aim(Vector3 from, Vector3 at) {
        if (!photo) {
            for (Camera* c : Camera::AllEnabled())
                if (c->gameObject()->tag == "MainCamera") c->SetEnabled(false);
            SceneObject* o = engine.CreateObject("PhotoCamera");
            o->tag = "MainCamera";
            photo = o->AddComponent<Camera>();
            photo->clearFlags = CameraClearFlags::Skybox;
            photo->fieldOfView = 60;
            photo->cullingMask = ~(1 << 16);  // not the minimap's plans
        }
        photo->node().SetPosition(from);
        photo->node().SetRotation(Quaternion::LookRotation(at - from));
    }

    // What the change to night does to the level: a dim moon, dark ambient light, the starry sky,
    // the scene's fog on. The lamps marked for the dark come on by themselves.
    static void MakeNight() {
        Light* sun = Light::Main();
        ASSERT_NE(sun, nullptr);
        sun->color = {0.20f, 0.24f, 0.36f, 1};
        RenderSettings::ambientLight = {0.10f, 0.11f, 0.17f, 1};
        RenderSettings::skybox = RenderSettings::NightSky();
        RenderSettings::fog = true;
    }

    const ScreenCapture& Shoot(const std::string& name) {
        engine.StepFrames(2);
        renderer->RequestCapture("photos/" + name + ".png");
        engine.Step();
        const ScreenCapture& c = renderer->LastCapture();
        EXPECT_EQ(c.width, kW);
        EXPECT_EQ(c.height, kH);
        EXPECT_TRUE(std::filesystem::exists("photos/" + name + ".png")) << name;
        return c;
    }

    // The HUD's centre dot: white in the very middle of the screen.
    static void ExpectCentreDot(const ScreenCapture& c, const char* shot) {
        uint8_t p[4];
        c.Pixel(kW / 2, kH / 2, p);
        EXPECT_GT(std::min({p[0], p[1], p[2]}), 190) << shot << ": no centre dot";
    }

    static inline bool noDisplay = false;
    test::LevelSession session;
    Engine engine;
    Renderer* renderer = nullptr;
    Camera* photo = nullptr;
};

TEST_F(PhotoTest, YardByDay) {
    Load("SimpleGameLevel", 6 * 60);  // the opening curtain has cleared
    Aim({-7, 1.7f, -9}, {1, 2.5f, 28});
    const ScreenCapture& c = Shoot("yard-day");
    const Stats all = Whole(c);
    EXPECT_GT(all.mean.Luma(), 80) << "a sunny yard is bright";
    EXPECT_GT(all.spread, 20) << "the yard has shapes, not one flat colour";
    const Stats sky = Measure(c, 400, 0, 880, 60);
    EXPECT_GT(sky.mean.b, sky.mean.r + 30) << "the sky overhead is blue";
    const Stats lawn = Measure(c, 400, 640, 760, 720);
    EXPECT_GT(lawn.mean.g, lawn.mean.r + 15) << "the lawn underfoot is green";
    EXPECT_GT(lawn.mean.g, lawn.mean.b + 15) << "the lawn underfoot is green";
    ExpectCentreDot(c, "yard by day");
}

// The share of the pixels of a lit face, over the rectangle that world points `a` and `b` span on
// the screen, that are far darker than the face: the saw-tooth of a shadow map comparing a face
// against a caster a few centimetres before it.
float DarkShare(const ScreenCapture& c, const Camera& cam, Vector3 a, Vector3 b) {
    const Vector3 p = cam.WorldToScreenPoint(a), q = cam.WorldToScreenPoint(b);
    const int x0 = static_cast<int>(std::min(p.x, q.x)), x1 = static_cast<int>(std::max(p.x, q.x));
    const int y0 = kH - 1 - static_cast<int>(std::max(p.y, q.y)),
              y1 = kH - 1 - static_cast<int>(std::min(p.y, q.y));
    std::vector<float> luma;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            uint8_t px[4];
            c.Pixel(x, y, px);
            luma.push_back(0.3f * px[0] + 0.59f * px[1] + 0.11f * px[2]);
        }
    if (luma.empty()) return 1;
    std::vector<float> sorted = luma;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const float median = sorted[sorted.size() / 2];
    const auto dark = std::count_if(luma.begin(), luma.end(), [&](float l) { return l < median * 0.5f; });
    return static_cast<float>(dark) / static_cast<float>(luma.size());
}

// The gate and the fence by day, close up from the street: the padlock and the posts stand a few
// centimetres before the faces behind them, which stay evenly lit, without black teeth.
TEST_F(PhotoTest, GateInSunlightWithoutSawTooth) {
    Load("SimpleGameLevel", 6 * 60);
    Aim({0.8f, 1.4f, -16.5f}, {0, 1.1f, -14.1f});
    const ScreenCapture& lock = Shoot("gate-lock");
    // The gate's face between the padlock's foot and the night lock below it.
    EXPECT_LT(DarkShare(lock, *photo, {-0.1f, 1.0f, -14.04f}, {0.1f, 1.06f, -14.04f}), 0.02f)
        << "dark teeth under the padlock";
    Aim({1.5f, 1.6f, -19}, {0, 1.1f, -14});
    const ScreenCapture& fence = Shoot("gate-fence");
    // The boards beside the first fence post right of the gate, against boards as wide in the
    // middle of the panel (their grooves are dark too).
    const float besidePost = DarkShare(fence, *photo, {2.26f, 0.3f, -14.075f}, {2.4f, 1.9f, -14.075f});
    const float midPanel = DarkShare(fence, *photo, {3.56f, 0.3f, -14.075f}, {3.7f, 1.9f, -14.075f});
    EXPECT_LT(besidePost, midPanel + 0.02f) << "dark teeth along the fence post";
}

TEST_F(PhotoTest, StreetAtNight) {
    Load("SimpleGameLevel", 6 * 60);
    MakeNight();
    Aim({14, 1.7f, -24}, {-20, 2.5f, -19});
    const ScreenCapture& c = Shoot("street-night");
    const Stats sky = Measure(c, 0, 0, kW, 120);
    EXPECT_LT(sky.mean.Luma(), 40) << "the night sky is dark";
    EXPECT_GT(sky.brightest, 90) << "stars (or the moon) show in it";
    const Stats street = Measure(c, 0, 200, kW, kH);
    EXPECT_GT(street.brightest, 200) << "the street lamps glow";
    EXPECT_GT(street.spread, 12) << "the lamps light pools on the street";
    ExpectCentreDot(c, "street at night");
}

TEST_F(PhotoTest, NeighboursLivingRoom) {
    Load("SimpleGameLevel", 6 * 60);
    Aim({-1.5f, 1.6f, 25}, {-6, 1.0f, 31});
    const ScreenCapture& c = Shoot("living-room");
    const Stats all = Whole(c);
    EXPECT_GT(all.mean.Luma(), 35) << "the room is lit";
    EXPECT_GT(all.spread, 15) << "furniture, not a bare box";
    EXPECT_GT(all.mean.r, all.mean.b) << "wallpaper and wood: warm colours";
    ExpectCentreDot(c, "living room");
    // The hall behind the front door: plastered walls, the stairs, the doorways west.
    Aim({6.5f, 1.6f, 25}, {-3, 1.2f, 31});
    const ScreenCapture& h = Shoot("hall");
    const Stats hall = Whole(h);
    EXPECT_GT(hall.mean.Luma(), 35) << "the hall is lit";
    EXPECT_GT(hall.mean.r, hall.mean.b) << "plaster and wood: warm colours";
}

TEST_F(PhotoTest, NeighbourCloseUp) {
    Load("SimpleGameLevel", 6 * 60);
    SceneObject* n = engine.Find("Neighbour");
    ASSERT_NE(n, nullptr);
    const Vector3 p = n->node.Position();
    Aim(p + Vector3{0.4f, 1.5f, 2.4f}, p + Vector3{0, 1.1f, 0});
    const ScreenCapture& c = Shoot("neighbour");
    // His green vest is in the middle of the picture (nothing else in his house is green).
    int vest = 0, total = 0;
    for (int y = kH / 2 - 140; y < kH / 2 + 40; y += 3)
        for (int x = kW / 2 - 80; x < kW / 2 + 80; x += 3) {
            uint8_t q[4];
            c.Pixel(x, y, q);
            ++total;
            if (q[1] > q[0] * 1.2f + 4 && q[1] > q[2] * 1.2f + 4) ++vest;
        }
    EXPECT_GT(vest * 5, total) << "the neighbour's vest is not in the middle of the picture";
    EXPECT_GT(Whole(c).spread, 15);
}

TEST_F(PhotoTest, CellarAndLaboratory) {
    Load("RoomSamples", 10);
    struct Shot {
        const char* name;
        float x;
    } shots[] = {{"cellar", 48}, {"laboratory", 72}};
    for (const Shot& s : shots) {
        Aim({s.x + 2.6f, 1.7f, -2.6f}, {s.x - 1.5f, 0.9f, 1.5f});
        const ScreenCapture& c = Shoot(s.name);
        const Stats all = Whole(c);
        EXPECT_GT(all.mean.Luma(), 30) << s.name << " is lit by its lamp";
        EXPECT_GT(all.spread, 15) << s.name << " is furnished";
        if (std::string(s.name) == "cellar")
            EXPECT_GT(all.mean.r, all.mean.b + 5) << "brick and wood: a warm cellar";
        else
            EXPECT_GE(all.mean.b + 5, all.mean.r) << "steel and panels: a cool laboratory";
    }
}

// Under the neighbour's house (the second level): the basement at the foot of the cellar
// stairs and the laboratory with its gallery, each furnished and lit by its own lamps.
TEST_F(PhotoTest, SecondLevelRooms) {
    Load("Level_2", 6 * 60);  // the opening curtain has cleared
    struct Shot {
        const char* name;
        Vector3 from, at;
    } shots[] = {{"level2-basement", {3.5f, 1.7f, -4.8f}, {-3, 1.0f, 2.5f}},
                 {"level2-laboratory", {-4.5f, 2.0f, 7.5f}, {4, 1.2f, 18}}};
    for (const Shot& s : shots) {
        Aim(s.from, s.at);
        const ScreenCapture& c = Shoot(s.name);
        const Stats all = Whole(c);
        EXPECT_GT(all.mean.Luma(), 35) << s.name << " is lit";
        EXPECT_GT(all.spread, 15) << s.name << " is furnished, not a bare box";
        ExpectCentreDot(c, s.name);
    }
}

}  // namespace
