#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "platform/core/Assert.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/Log.h"
#include "platform/graphics/Overlay.h"
#include "platform/graphics/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/FlatDrawing.h"
#include "platform/render/FrameCapture.h"
#include "platform/render/InterfaceDrawing.h"
#include "platform/render/MeshBatches.h"
#include "platform/render/MeshPrograms.h"
#include "platform/render/ParticlesAndText.h"
#include "platform/render/ProgramWarmUp.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/SceneGather.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/SkyPass.h"
#include "platform/render/TextureCache.h"
#include "platform/render/ViewSetup.h"
#include "platform/render/Window.h"

namespace qm {

namespace {
// What a frame that shows no world spends on making the world's meshes and textures ready, and
// how long the frame may have run before it, or it does not (the frame that built a level).
constexpr double kWarmUpMs = 4, kWarmUpAfterMs = 8;
// A step of the programs' warm-up may cost the driver 100 ms on a first start (nothing compiled
// is kept yet): it is taken only on frames that did next to nothing before and have nothing
// waiting for their end, never on the one that wakes a level.
constexpr double kWarmUpStepAfterMs = 2;
// The corner of the screen the world is drawn into under an opaque panel.
constexpr int kUnseenWidth = 64, kUnseenHeight = 36;
}  // namespace

// The renderer's parts, one file each; this file holds the order a frame is drawn in.
struct Renderer::Impl {
    bool ready = false;    // a window was open when the renderer was made
    uint32_t context = 0;  // the GL context it was made in (Window::ContextGeneration)
    bool warnedContext = false;
    MeshPrograms programs;
    TextureCache textures;
    FlatDrawing flat;
    MeshBatches meshes;
    ShadowMap shadowMap;
    SkyPass sky;
    ParticlesAndText particlesAndText;
    ProgramWarmUp warmUp;
    bool spareTime = false;  // this frame shows no world and has time to warm up
    InterfaceDrawing interface;
    // The pictures that cameras with a target texture draw, by name; an interface image shows them.
    std::unordered_map<std::string, RenderTarget> targets;
    RenderTarget world;   // the world at a share of the resolution, under dynamic resolution
    RenderTarget screen;  // the picture of the screen at the quality's resolution, when it is scaled
    uint64_t frame = 0;
    uint64_t views = 0;  // every camera view ever begun, so a program knows when its uniforms are stale
    DrawCounts counts;   // of the frame being drawn
    bool warnedNoCamera = false;
    // Passes timed exactly (SetPassesTimedExactly): the driver finished after each.
    bool passesTimedExactly = false;

    void Init() {
        programs.Init();
        textures.Init();
        flat.Init();
        meshes.Init();
        shadowMap.Init();
        sky.Init();
        context = Window::ContextGeneration();
        ready = true;
    }

    // Times `draw` into the frame profile as `name`.
    template <typename Draw>
    void TimedPass(const char* name, Draw&& draw) {
        FrameProfile::Scope timed(name);
        draw();
        if (passesTimedExactly) glFinish();
    }

    // The passes of a frame, in the order Renderer::Draw runs them.
    bool DrawRenderTextureCameras(const std::vector<Camera*>& cameras, const FrameScene& scene);
    void DrawScreenCameras(const std::vector<Camera*>& cameras, bool anyOnScreen, int sw, int sh, GLuint into,
                           const FrameScene& scene);
    void DrawCamera(Camera* cam, int vh, bool clearAll, const FrameScene& scene);
    void StretchWorld(int ww, int wh, GLuint into, int sw, int sh);
    void PresentScaled(int sw, int sh);
    bool ReadyUnderPanel();
    void DrawUnseenPicture(const std::vector<Camera*>& cameras, const FrameScene& scene);
};

void Renderer::SetPassesTimedExactly(bool exact) {
    impl_->passesTimedExactly = exact;
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {
    if (Window::IsOpen()) impl_->Init();
}
Renderer::~Renderer() = default;

REGISTER_ENGINE_SYSTEM(Render, [](Engine& e, Devices) { InstallSystem<Renderer>(e); });

Renderer* Renderer::Get() {
    return RequireSystem<Renderer>("Renderer");
}
Renderer* Renderer::GetOrNull() {
    return FindSystem<Renderer>();
}

bool Renderer::Headless() const {
    return !impl_->ready;
}

void Renderer::RequestCapture(std::string path) {
    captureNext_ = true;
    capturePath_ = std::move(path);
    if (Headless()) Log::Warn("no window: the screen capture " + capturePath_ + " cannot be taken");
}

bool Renderer::WritePng(const std::string& path, const ScreenCapture& c) {
    return WriteCapturePng(path, c);
}

namespace {
int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

void Renderer::SetDynamicResolution(bool on, DynamicResolution::Limits limits) {
    dynamicOn_ = on;
    dynamic_ = DynamicResolution(limits);
}

void Renderer::BeginFrame() {
    if (Headless()) return;
    frameStartNs_ = NowNs();
    Window::Sync();
}

void Renderer::Render() {
    drewThisFrame_ = false;
    if (Headless() || (drawOnlyCaptures_ && !captureNext_)) return;
    // Its programs, buffers and textures live in that context: in another, or none, every name is dangling.
    const bool sameContext = Window::IsOpen() && Window::ContextGeneration() == impl_->context;
    QM_ASSERT(
        sameContext,
        "the renderer draws in the window it was made with: make a new engine after closing or reopening it");
    if (!sameContext) {
        if (!impl_->warnedContext)
            Log::Error("the window the renderer was made with is gone: nothing is drawn");
        impl_->warnedContext = true;
        return;
    }
    drewThisFrame_ = true;
    Draw();
    if (captureNext_) {
        captureNext_ = false;
        CaptureScreen();
    }
}

// The frame's time runs from its start to the picture handed over, so the share follows what
// the whole frame costs, the game's own work included.
void Renderer::EndFrame() {
    if (!drewThisFrame_) return;
    {
        FrameProfile::Scope timed("render: swap");
        Window::Swap();
    }
    if (dynamicOn_) dynamic_.AddFrame(static_cast<double>(NowNs() - frameStartNs_) / 1e6);
}

// ---- the frame's passes ----------------------------------------------------

// One camera's view into the bound framebuffer, `vh` pixels high: its clear and sky, the
// solid meshes, the highlight outlines over them, then particles and 3D text.
void Renderer::Impl::DrawCamera(Camera* cam, int vh, bool clearAll, const FrameScene& scene) {
    // A target camera's passes are counted as one, that camera's.
    const bool profiled = !cam->HasTarget();
    auto pass = [&](const char* name, auto&& draw) {
        if (profiled)
            TimedPass(name, draw);
        else
            draw();
    };
    const RenderView v = BeginView(cam, vh, clearAll, scene, shadowMap.DepthTexture(), ++views);
    pass("render: clear and sky", [&] { sky.Draw(v, scene, counts); });
    pass("render: solid meshes", [&] { meshes.DrawSolid(v, programs, textures, counts); });
    pass("render: outlines", [&] { meshes.DrawOutlines(v, programs, counts); });
    pass("render: particles and text", [&] { particlesAndText.Draw(v, scene, flat, textures, counts); });
}

// Cameras with a target texture, each into its own picture, so the screen can show them.
// True when some camera draws to the screen.
bool Renderer::Impl::DrawRenderTextureCameras(const std::vector<Camera*>& cameras, const FrameScene& scene) {
    bool anyOnScreen = false;
    for (Camera* cam : cameras) {
        if (!cam->HasTarget()) {
            anyOnScreen = true;
            continue;
        }
        RenderTarget& t = targets[cam->targetTexture];
        const int w = cam->PixelWidth(), h = cam->PixelHeight();
        const bool first = t.frame != frame;
        EnsureTarget(t, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glViewport(0, 0, w, h);
        DrawCamera(cam, h, first, scene);
        t.frame = frame;
    }
    return anyOnScreen;
}

// The cameras that draw to the screen (or to a scaled picture of it), in order, into `into`
// (0: the window) `sw` x `sh` pixels large.
void Renderer::Impl::DrawScreenCameras(const std::vector<Camera*>& cameras, bool anyOnScreen, int sw, int sh,
                                       GLuint into, const FrameScene& scene) {
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    glViewport(0, 0, sw, sh);
    if (!anyOnScreen || cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (!anyOnScreen && !warnedNoCamera) Log::Warn("no camera is rendering");
        warnedNoCamera = warnedNoCamera || !anyOnScreen;
    }
    bool first = true;
    for (Camera* cam : cameras)
        if (!cam->HasTarget()) {
            DrawCamera(cam, sh, first, scene);
            first = false;
        }
}

// Under a panel (a level's opening curtain, an advert) the world's meshes and textures are
// uploaded a few milliseconds a frame; true after the last new one, when the world is drawn once
// under the panel, so the driver has compiled what it draws with before the first frame that
// shows it.
bool Renderer::Impl::ReadyUnderPanel() {
    bool finished = false;
    TimedPass("render: warm up",
              [&] { finished = meshes.Prepare(textures, kWarmUpMs) == MeshBatches::Preparing::Finished; });
    return finished;
}

// The world drawn once into the warm-up's small picture, made as the world's pictures are, so
// that what its passes draw with is compiled for those too (dynamic resolution lowers the
// share on the first slow frames that show the level).
void Renderer::Impl::DrawUnseenPicture(const std::vector<Camera*>& cameras, const FrameScene& scene) {
    TimedPass("render: warm up", [&] {
        RenderTarget& picture = warmUp.Picture();
        DrawScreenCameras(cameras, true, picture.w, picture.h, picture.fbo, scene);
    });
}

// The world drawn at a share of the resolution (dynamic resolution) stretched onto the picture
// of the screen, which stays bound for the interface.
void Renderer::Impl::StretchWorld(int ww, int wh, GLuint into, int sw, int sh) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, world.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    glBlitFramebuffer(0, 0, ww, wh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    glViewport(0, 0, sw, sh);
}

// The scaled picture of the screen (graphics quality) stretched onto the window.
void Renderer::Impl::PresentScaled(int sw, int sh) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, Window::Width(), Window::Height(), GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A frame: the scene gathered once, the sun's shadow map, the cameras into pictures (the
// minimap), the cameras on the screen (not under an opaque full-screen panel), the interface,
// and the picture scaled up to the window when the quality draws it smaller.
void Renderer::Draw() {
    Impl& im = *impl_;
    im.counts = {};
    ++im.frame;
    const int sw = Screen::Width(), sh = Screen::Height();
    const bool scaled = sw != Window::Width() || sh != Window::Height();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);

    auto pass = [&](const char* name, auto&& draw) { im.TimedPass(name, draw); };
    FrameScene scene;
    pass("render: gather", [&] { GatherScene(Engine::Current(), im.meshes, scene); });
    const auto cameras = Camera::AllEnabled();
    // Under an opaque full-screen panel only the pictures the interface may show are drawn, and
    // the world is made ready instead.
    const Overlay* overlay = Engine::Current() ? Engine::Current()->GetSystem<Overlay>() : nullptr;
    const bool hidden = overlay && overlay->HidesScreen();
    const double elapsedMs = static_cast<double>(NowNs() - frameStartNs_) / 1e6;
    im.spareTime = elapsedMs < kWarmUpAfterMs;
    const bool drawWorld = !hidden || (im.spareTime && im.ReadyUnderPanel());
    if (drawWorld)
        pass("render: shadow map", [&] { im.shadowMap.Draw(cameras, scene, im.meshes, im.counts); });
    bool anyOnScreen = false;
    pass("render: target cameras", [&] { anyOnScreen = im.DrawRenderTextureCameras(cameras, scene); });
    const std::vector<Camera*> onScreen = drawWorld ? cameras : std::vector<Camera*>{};
    if (hidden && drawWorld) im.DrawUnseenPicture(cameras, scene);
    if (scaled) EnsureTarget(im.screen, sw, sh);
    const GLuint into = scaled ? im.screen.fbo : 0;
    pass("render: screen cameras", [&] {
        worldShare_ = dynamicOn_ ? dynamic_.Share() : 1;
        const int ww = std::max(1, static_cast<int>(std::lround(static_cast<float>(sw) * worldShare_))),
                  wh = std::max(1, static_cast<int>(std::lround(static_cast<float>(sh) * worldShare_)));
        if (hidden) {
            // Under the panel the world is drawn only for the driver to compile what it draws
            // with: a corner of the picture is as good as all of it, and far cheaper.
            im.DrawScreenCameras(onScreen, true, std::min(sw, kUnseenWidth), std::min(sh, kUnseenHeight),
                                 into, scene);
        } else if (ww == sw && wh == sh) {
            im.DrawScreenCameras(onScreen, anyOnScreen, sw, sh, into, scene);
        } else {
            EnsureTarget(im.world, ww, wh);
            im.DrawScreenCameras(onScreen, anyOnScreen, ww, wh, im.world.fbo, scene);
            im.StretchWorld(ww, wh, into, sw, sh);
        }
    });
    // A frame that shows no world (a loading screen, a curtain, an advert card) has time to
    // spare: one more step of the warm-up before a level's first frames need it.
    const bool showsWorld =
        std::any_of(onScreen.begin(), onScreen.end(), [](const Camera* c) { return !c->HasTarget(); });
    const bool quietFrame =
        elapsedMs < kWarmUpStepAfterMs && !(Engine::Current() && Engine::Current()->WorkAtFrameEnd());
    if (!showsWorld && quietFrame && im.warmUp.Pending(im.shadowMap))
        pass("render: warm up", [&] {
            im.warmUp.WarmNext(im.programs, im.meshes, im.shadowMap, im.flat, im.textures, ++im.views, into,
                               sw, sh);
        });
    pass("render: interface", [&] {
        if (overlay)
            im.interface.Draw(*overlay, sw, sh, im.frame, im.flat, im.textures, im.targets, im.counts);
    });
    if (scaled) pass("render: scale up", [&] { im.PresentScaled(sw, sh); });
    glBindVertexArray(0);
    drawCalls_ = im.counts.drawCalls;
    instances_ = im.counts.instances;
    FrameProfile::AddCount("render: draw calls", im.counts.drawCalls);
    FrameProfile::AddCount("render: instances", im.counts.instances);
}

// The window's back buffer as it is now, written out when asked.
void Renderer::CaptureScreen() {
    ReadBackBuffer(Window::Width(), Window::Height(), capture_);
    if (!capturePath_.empty()) WritePng(capturePath_, capture_);
}

}  // namespace qm
