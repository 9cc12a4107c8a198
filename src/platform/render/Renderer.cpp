#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <unordered_map>

#include "platform/core/EngineSystems.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/Log.h"
#include "platform/graphics/Overlay.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/ShelfPacker.h"
#include "platform/render/BoxDistance.h"
#include "platform/render/Camera.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlinePass.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Window.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace qm {
namespace {

// Sunlight and the ambient light are worked out per vertex (exact for flat faces) as two colours,
// so the fragment does one texture read (none when untextured), one shadow-map read (with
// shadows) and one multiply-add. What is the same all over an instance (its glow, its colour
// under the lamps) is passed flat, not interpolated; untextured, the glow rides on the ambient. Lamps are per
// fragment, as a lamp's pool of light is smaller than the faces it falls on; a program without lamps has no
// loop at all. Textures tile in metres on the object's faces: the face's two axes, scaled by the object, pick
// the texture coordinates, so a brick is the same size on every wall. Fog is branch-free: f = clamp(x + y d,
// 0, 1) * exp(-(z d + w d^2)) covers off, linear, exponential and exponential squared; it stays per fragment,
// as large faces (the ground, the minimap's whole yard) would smear it, and a view without fog uses programs
// without it.
const char* kMeshVs = R"(
layout(location=0) in vec3 aPos; layout(location=1) in vec3 aNrm; layout(location=2) in vec2 aUV;
layout(location=3) in vec4 iM0; layout(location=4) in vec4 iM1; layout(location=5) in vec4 iM2;
layout(location=6) in vec4 iM3; layout(location=7) in vec4 iColor; layout(location=8) in vec4 iEmis;
layout(location=9) in vec4 iParams;
uniform mat4 uViewProj; uniform float uOutline; uniform vec3 uOutlineColor;
uniform vec3 uLightDir; uniform vec3 uLightColor; uniform vec3 uAmbient; uniform vec3 uGroundAmbient;
uniform vec3 uCamPos;
out vec2 vUV; out vec3 vAmb; out vec3 vSun; out vec3 vView;
#ifdef TEXTURED
flat out vec3 vAdd;
#endif
#ifdef SHADOW
uniform mat4 uShadowMatrix; uniform float uShadowBias; out vec3 vShadow;
#endif
#ifdef LAMPS
out vec3 vNormal; flat out vec3 vBase;
#endif
void main() {
  mat4 M = mat4(iM0, iM1, iM2, iM3);
  vec3 n = normalize(mat3(M) * aNrm);
  vec4 w = M * vec4(aPos, 1.0);
  w.xyz += n * (uOutline * iEmis.w * max(0.035, 0.0065 * length(w.xyz - uCamPos)));
  float ndl = max(dot(n, -uLightDir), 0.0);
  float keep = 1.0 - uOutline;
  vAmb = iColor.rgb * mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5) * keep;
  vSun = iColor.rgb * uLightColor * ndl * keep;
#ifdef TEXTURED
  vAdd = mix(iEmis.rgb, uOutlineColor, uOutline);
#else
  vAmb += mix(iEmis.rgb, uOutlineColor, uOutline);
#endif
  vView = w.xyz - uCamPos;
  if (iParams.x > 0.0) {
    vec3 p = aPos * vec3(length(iM0.xyz), length(iM1.xyz), length(iM2.xyz));
    vec3 a = abs(aNrm);
    vec2 t = a.x >= a.y && a.x >= a.z ? vec2(p.z, p.y) : (a.y >= a.z ? vec2(p.x, p.z) : vec2(p.x, p.y));
    vUV = t * iParams.x;
  } else {
    vUV = vec2(aUV.x, 1.0 - aUV.y);
  }
#ifdef SHADOW
  vShadow = (uShadowMatrix * vec4(w.xyz + n * uShadowBias, 1.0)).xyz;
#endif
#ifdef LAMPS
  vNormal = n; vBase = iColor.rgb * keep;
#endif
  gl_Position = uViewProj * w;
})";

const char* kMeshFs = R"(
in vec2 vUV; in vec3 vAmb; in vec3 vSun; in vec3 vView;
#ifdef TEXTURED
flat in vec3 vAdd;
#endif
uniform sampler2D uTex; uniform vec4 uFog; uniform vec3 uFogColor;
#ifdef SHADOW
uniform sampler2DShadow uShadowMap; in vec3 vShadow;
#endif
#ifdef LAMPS
uniform vec4 uPointPos[LAMPS]; uniform vec3 uPointColor[LAMPS];
uniform vec3 uCamPos;
in vec3 vNormal; flat in vec3 vBase;
#endif
out vec4 oColor;
void main() {
#ifdef SHADOW
  vec3 c = vAmb + vSun * texture(uShadowMap, vShadow);
#else
  vec3 c = vAmb + vSun;
#endif
#ifdef LAMPS
  // A fixed count unrolls the loop with constant indices: no gathers, no branches. The
  // interpolated normal is left unnormalised (flat faces keep its length; on round ones it
  // shrinks by a few per cent at most).
  vec3 wp = vView + uCamPos;
  vec3 lamp = vec3(0.0);
  for (int i = 0; i < LAMPS; ++i) {
    vec3 l = uPointPos[i].xyz - wp;
    float dd = dot(l, l);
    float fall = max(1.0 - dd * uPointPos[i].w, 0.0);
    lamp += uPointColor[i] * (fall * fall * max(dot(vNormal, l), 0.0) * inversesqrt(dd + 1e-4));
  }
  c += vBase * lamp;
#endif
#ifdef TEXTURED
  c = c * texture(uTex, vUV).rgb + vAdd;
#endif
#ifdef FOG
  float d = length(vView);
  float f = clamp(uFog.x + uFog.y * d, 0.0, 1.0) * exp(-(uFog.z * d + uFog.w * d * d));
  oColor = vec4(mix(uFogColor, c, f), 1.0);
#else
  oColor = vec4(c, 1.0);
#endif
})";

// Depth only, from the sun: the shadow map.
const char* kShadowVs = R"(#version 330 core
layout(location=0) in vec3 aPos;
layout(location=3) in vec4 iM0; layout(location=4) in vec4 iM1; layout(location=5) in vec4 iM2;
layout(location=6) in vec4 iM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0)); })";

const char* kShadowFs = R"(#version 330 core
void main() {})";

// The sky behind everything drawn, at the far plane so only the pixels nothing covers are
// shaded: a coarse grid over the screen whose corners work out the gradient and the glow round
// the sun (it changes slowly across the sky), so a pixel only passes its colour on. Each corner
// carries its far point (homogeneous) for the direction of view.
const char* kSkyVs = R"(#version 330 core
layout(location=0) in vec2 aPos;
uniform mat4 uInvViewProj; uniform vec3 uCamPos;
uniform vec3 uTop; uniform vec3 uHorizon; uniform vec3 uSun; uniform vec3 uSunDir;
uniform vec3 uFogColor; uniform float uHaze;
out vec3 vColor;
void main() {
  vec4 far = uInvViewProj * vec4(aPos, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCamPos);
  float h = dir.y;
  vec3 c = mix(uHorizon, uTop, sqrt(clamp(h, 0.0, 1.0)));
  c = mix(c, uHorizon * 0.8, clamp(-h * 4.0, 0.0, 1.0));
  float s = max(dot(dir, -uSunDir), 0.0);
  c += uSun * (0.3 * pow(s, 24.0));
  vColor = mix(c, uFogColor, uHaze * (1.0 - smoothstep(0.0, 0.25, h)));
  gl_Position = vec4(aPos, 1.0, 1.0);
})";

const char* kSkyFs = R"(#version 330 core
in vec3 vColor; out vec4 oColor;
void main() { oColor = vec4(vColor, 1.0); })";

// Round dots on the sky, added to it: the sun's (or moon's) disc and the stars. Each is a
// direction and a size in pixels; the view's rotation alone places it, at the far plane.
const char* kSkyDotVs = R"(#version 330 core
layout(location=0) in vec4 aDir;
layout(location=1) in vec3 aColor;
uniform mat4 uViewProj; uniform float uPixelScale;
out vec3 vColor;
void main() {
  vec4 p = uViewProj * vec4(aDir.xyz, 0.0);
  gl_Position = p.xyww;
  gl_PointSize = aDir.w * uPixelScale;
  vColor = aColor;
})";

const char* kSkyDotFs = R"(#version 330 core
in vec3 vColor; out vec4 oColor;
void main() {
  float r = length(gl_PointCoord - vec2(0.5));
  oColor = vec4(vColor * smoothstep(0.5, 0.3, r), 1.0);
})";

const char* kFlatVs = R"(#version 330 core
layout(location=0) in vec3 aPos; layout(location=1) in vec2 aUV; layout(location=2) in vec4 aColor;
uniform mat4 uProj; out vec2 vUV; out vec4 vColor;
void main() { vUV = aUV; vColor = aColor; gl_Position = uProj * vec4(aPos, 1.0); })";

// The interface, particles and 3D text: a colour times a texture. A texture of coverage only
// (fonts) reads as white with that alpha through its swizzle, so one branch-free program serves
// both.
const char* kFlatFs = R"(#version 330 core
in vec2 vUV; in vec4 vColor; uniform sampler2D uTex; out vec4 oColor;
void main() { oColor = vColor * texture(uTex, vUV); })";

// Round primitives whose bounding sphere is narrower than this radius on the screen are drawn
// with their coarse meshes: at that size eight segments around look as round as twelve.
constexpr float kCoarsePixels = 12;

// The bit of a layer in a camera's culling mask.
uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0;
}

struct Instance {
    float m[16];
    float color[4];
    float emission[4];  // rgb, outline width
    float params[4];    // texture copies per metre (0: the mesh's coordinates), casts a shadow (1)
};
constexpr int kInstanceVec4s = sizeof(Instance) / 16;

// What a mesh program does besides sunlight and lamps; one compiled program per combination
// and number of lamps.
enum MeshFeature { kTextured = 1, kShadowed = 2, kFogged = 4, kFeatureCombinations = 8 };

// The sun's shadow covers a square this many metres across around the camera, in a map of
// this many texels a side: about 4 cm a texel, softened by comparing four.
constexpr float kShadowSpan = 40;
constexpr int kShadowMapSize = 1024;
// Below this brightness the sun casts no shadow worth a pass and lamps marked for the dark shine.
constexpr float kDarkSun = 0.35f;
constexpr int kMaxLamps = 4;      // on one instance; a view may hold more
constexpr int kViewLamps = 8;     // the nearest that reach into a view
constexpr float kLampReach = 25;  // metres from the camera to the edge of a lamp's light
constexpr int kSkyCols = 24, kSkyRows = 14;

struct FlatVertex {
    float x, y, z, u, v;
    float r, g, b, a;
};

GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("shader: ") + log);
    }
    return s;
}

GLuint Program(const char* vs, const char* fs) {
    GLuint p = glCreateProgram();
    GLuint a = Compile(GL_VERTEX_SHADER, vs), b = Compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, a);
    glAttachShader(p, b);
    glLinkProgram(p);
    glDeleteShader(a);
    glDeleteShader(b);
    return p;
}

}  // namespace

// A mesh program and where its uniforms live.
struct MeshProgram {
    GLuint id = 0;
    GLint viewProj = -1, outline = -1, outlineColor = -1, lightDir = -1, lightColor = -1, ambient = -1,
          groundAmbient = -1, fog = -1, fogColor = -1, camPos = -1, tex = -1, shadowMatrix = -1,
          shadowBias = -1, shadowMap = -1, pointPos = -1, pointColor = -1;
    uint64_t view = 0;     // the view its per-view uniforms were last set for
    uint64_t lampSet = 0;  // the view and lamp mask its lamp uniforms were last set for
    void Make(int features, int lamps) {
        std::string defines = "#version 330 core\n";
        if (features & kTextured) defines += "#define TEXTURED\n";
        if (features & kShadowed) defines += "#define SHADOW\n";
        if (lamps > 0) defines += "#define LAMPS " + std::to_string(lamps) + "\n";
        if (features & kFogged) defines += "#define FOG\n";
        id = Program((defines + kMeshVs).c_str(), (defines + kMeshFs).c_str());
        viewProj = glGetUniformLocation(id, "uViewProj");
        outline = glGetUniformLocation(id, "uOutline");
        outlineColor = glGetUniformLocation(id, "uOutlineColor");
        lightDir = glGetUniformLocation(id, "uLightDir");
        lightColor = glGetUniformLocation(id, "uLightColor");
        ambient = glGetUniformLocation(id, "uAmbient");
        fog = glGetUniformLocation(id, "uFog");
        fogColor = glGetUniformLocation(id, "uFogColor");
        camPos = glGetUniformLocation(id, "uCamPos");
        tex = glGetUniformLocation(id, "uTex");
        groundAmbient = glGetUniformLocation(id, "uGroundAmbient");
        shadowMatrix = glGetUniformLocation(id, "uShadowMatrix");
        shadowBias = glGetUniformLocation(id, "uShadowBias");
        shadowMap = glGetUniformLocation(id, "uShadowMap");
        pointPos = glGetUniformLocation(id, "uPointPos");
        pointColor = glGetUniformLocation(id, "uPointColor");
    }
};

struct Renderer::Impl {
    // By lamp count and features, each compiled when first used.
    MeshProgram programs[kMaxLamps + 1][kFeatureCombinations];
    GLuint flatProg = 0, shadowProg = 0, skyProg = 0, skyDotProg = 0;
    GLuint skyVao = 0, skyVbo = 0, skyIbo = 0, dotVao = 0, dotVbo = 0;
    std::vector<float> skyGrid;  // the grid's corners in clip space, x y pairs
    std::vector<uint32_t> skyCells;
    int starCount = 0;
    GLint shadowViewProj = -1;
    // The sun's shadow map, drawn once a frame around the main camera.
    GLuint shadowFbo = 0, shadowDepth = 0;
    GLenum shadowFilter = 0;
    // What the map was last drawn from, byte for byte: the sun's view and each caster drawn.
    std::vector<uint8_t> shadowDrawn, shadowNext;
    bool shadowKept = false;  // this frame's map is the last one's
    GLuint instanceVbo = 0, flatVao = 0, flatVbo = 0;
    GLuint white = 0;
    GLuint fbo = 0, fboColor = 0, fboDepth = 0;
    int fboW = 0, fboH = 0;
    struct Tex {
        GLuint id;
        uint64_t version;
        bool tiled;  // set up for tiling on meshes: repeating, with mipmaps
    };
    std::unordered_map<uint64_t, Tex> textures;
    // Instances of one mesh with one texture: all of them, then those in view (nearest first) in
    // four lists: mirrored ones (negative scale) apart as their winding flips, and those only a
    // few pixels wide apart, drawn with the mesh's coarse version when it has one.
    struct Batch {
        Mesh* mesh = nullptr;
        const Sprite* texture = nullptr;
        std::vector<Instance> all;
        std::vector<uint32_t> bits;  // of each instance in `all`: its object's layer bit
        // [coarse * 2 + mirrored]; each in lists by the mask of the view's lamps that reach them
        std::vector<Instance> view[4];
        std::vector<uint16_t> masks[4];
        float nearest = 0;      // squared distance of the nearest instance in view
        bool shadowed = false;  // some instance in view reaches into the shadow map's square
        bool Empty() const {
            return view[0].empty() && view[1].empty() && view[2].empty() && view[3].empty();
        }
    };
    std::map<std::pair<Mesh*, const Sprite*>, Batch> batches;
    std::map<Mesh*, Batch> outlines;
    std::vector<Batch*> drawOrder;
    std::vector<std::shared_ptr<Mesh>> keepMeshes;
    std::vector<FlatVertex> flat;
    std::vector<std::pair<float, uint32_t>> order;
    UIDrawList ui;
    // The interface's pictures packed into one texture, so that a run of its batches is one
    // draw call: a software rasteriser pays far more for each draw than for its few pixels.
    // Each picture keeps a border of its own edge pixels against its neighbours' filtering.
    struct AtlasSlot {
        int x = 0, y = 0, w = 0, h = 0;
        uint64_t version = 0;
    };
    static constexpr int kAtlasSize = 2048, kAtlasBorder = 1, kAtlasLargest = 1024;
    GLuint atlas = 0;
    ShelfPacker atlasPacker{kAtlasSize, kAtlasSize};
    std::unordered_map<uint64_t, AtlasSlot> atlasSlots;
    AtlasSlot atlasWhite;       // for plain-colour batches
    bool atlasFull = false;     // something did not fit: start over, at most every few seconds
    uint64_t atlasStarted = 0;  // the frame it last started over
    std::vector<uint8_t> atlasPixels;
    enum class UiDraw { Atlas, OwnTexture, CameraPicture };
    std::vector<UiDraw> uiDraws;
    std::vector<GlyphQuad> glyphs;
    bool warnedNoCamera = false;
    // The pictures that cameras with a target texture draw, by name; an interface image shows them.
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        int w = 0, h = 0;
        uint64_t frame = 0;  // the last frame drawn into
    };
    std::unordered_map<std::string, Target> targets;
    Target world;  // the world at a share of the resolution, under dynamic resolution
    uint64_t frame = 0;
    int drawCalls = 0, instances = 0;  // of the frame being drawn

    // What the cameras of a frame draw, gathered once.
    struct Lamp {
        Vector3 position;
        Color color;  // times intensity
        float range;
    };
    struct FrameScene {
        std::vector<ParticleSystem*> particles;
        std::vector<TextMesh*> texts;
        Vector3 lightDir;
        Quaternion lightRotation;
        Color lightColor;
        float lightIntensity = 0;
        LightShadows shadows = LightShadows::None;
        std::vector<Lamp> lamps;
        bool shadowed = false;  // the shadow map was drawn this frame
        Matrix4x4 shadowMatrix;
        float shadowBias = 0;
    };
    // One camera's view being drawn.
    struct View {
        Camera* cam = nullptr;
        Matrix4x4 viewProj;
        float planes[6][4] = {};
        Vector3 camPos;
        float pixelsPerUnit = 0;
        uint32_t mask = ~0u;
        bool masked = false;
        bool castersOnly = false;  // the shadow pass: instances that cast no shadow are left out
        int features = 0;          // kShadowed and kFogged as this view uses them
        uint64_t stamp = 0;        // this view among all views drawn
        Matrix4x4 shadowMatrix;    // world into the shadow map's texture space, when kShadowed
        // The lamps that reach into the view, nearest first: position and range, colour.
        int lampCount = 0;
        float lamps[kViewLamps][4] = {};
        float lampColors[kViewLamps][3] = {};
        // The uniforms every mesh program of the view shares.
        float lightDir[3] = {}, lightColor[3] = {}, ambient[3] = {}, groundAmbient[3] = {}, fog[4] = {},
              fogColor[3] = {};
        float shadowBias = 0;
    };

    // The passes of a frame, in the order Renderer::Draw runs them.
    void GatherScene(Engine* engine, FrameScene& scene);
    bool DrawRenderTextureCameras(const std::vector<Camera*>& cameras, const FrameScene& scene);
    void DrawScreenCameras(const std::vector<Camera*>& cameras, bool anyOnScreen, int sw, int sh, GLuint into,
                           const FrameScene& scene);
    void StretchWorld(int ww, int wh, GLuint into, int sw, int sh);
    void DrawInterface(int sw, int sh);
    void ResetAtlas();
    const AtlasSlot* AtlasSlotFor(const TextureImage* img);
    void UploadToAtlas(const TextureImage& img, const AtlasSlot& slot);
    bool IntoAtlas(const UIBatch& b);
    void DrawShadowMap(const std::vector<Camera*>& cameras, FrameScene& scene);
    void DrawSky(const View& v, const FrameScene& scene);
    void SetLamps(View& v, const FrameScene& scene);
    void PresentScaled(int sw, int sh);
    // A camera's view: its set-up, then opaque meshes, outlines, particles and text.
    void DrawCamera(Camera* cam, int vh, bool clearAll, const FrameScene& scene);
    View BeginView(Camera* cam, int vh, bool clearAll, const FrameScene& scene);
    void DrawOutlines(const View& v);
    void DrawOpaque(const View& v);
    void DrawParticlesAndText(const View& v, const FrameScene& scene);
    void Cull(Batch& b, const View& v);
    // The mesh program for these features and lamps, made on first use, in use and set up for the view.
    MeshProgram& Use(const View& v, int features, uint16_t lampMask);
    static void SetPlanes(View& v);
    static bool HasSky(const Camera* cam);
    // With a view: each run of instances lit by the same lamps with its own program; without,
    // all with the program in use.
    void DrawBatch(Batch& b, const View* v = nullptr, int features = 0);
    void DrawList(Mesh& mesh, bool mirrored, const Instance* first, size_t count);
    uint64_t views = 0;

    // Passes timed exactly (SetPassesTimedExactly): the driver finished after each.
    bool passesTimedExactly = false;
    // Times `draw` into the frame profile as `name`.
    template <typename Draw>
    void TimedPass(const char* name, Draw&& draw) {
        FrameProfile::Scope timed(name);
        draw();
        if (passesTimedExactly) glFinish();
    }

    void Init() {
        flatProg = Program(kFlatVs, kFlatFs);
        shadowProg = Program(kShadowVs, kShadowFs);
        shadowViewProj = glGetUniformLocation(shadowProg, "uViewProj");
        skyProg = Program(kSkyVs, kSkyFs);
        skyDotProg = Program(kSkyDotVs, kSkyDotFs);
        MakeSkyGrid();
        MakeStars();
        glGenBuffers(1, &instanceVbo);
        glGenVertexArrays(1, &flatVao);
        glGenBuffers(1, &flatVbo);
        glBindVertexArray(flatVao);
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(20));
        glBindVertexArray(0);
        const uint32_t px = 0xffffffffu;
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }

    // The image's texture, bound; `tiled` sets it up to repeat across meshes, with mipmaps
    // (nearest level, linear within it: cheap in software and free of far-off shimmer).
    GLuint Texture(const TextureImage* img, bool tiled = false) {
        if (!img) return white;
        Tex& t = textures[img->Id()];
        if (!t.id) glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        if (t.version != img->Version() || (tiled && !t.tiled)) {
            t.version = img->Version();
            t.tiled = tiled;
            const bool alpha = img->Channels() == 1;
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, img->Width(), img->Height(), 0,
                         alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, img->Pixels().data());
            // Coverage only: white with that alpha.
            const GLint coverage[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            const GLint plain[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, alpha ? coverage : plain);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            if (tiled) {
                glGenerateMipmap(GL_TEXTURE_2D);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            }
        }
        return t.id;
    }

    // The screen in 24 x 14 cells for the sky (kSkyCols x kSkyRows).
    void MakeSkyGrid() {
        constexpr int kCols = kSkyCols, kRows = kSkyRows;
        std::vector<float> xy;
        for (int r = 0; r <= kRows; ++r)
            for (int c = 0; c <= kCols; ++c) {
                xy.push_back(-1 + 2.0f * c / kCols);
                xy.push_back(-1 + 2.0f * r / kRows);
            }
        skyGrid = xy;
        glGenVertexArrays(1, &skyVao);
        glGenBuffers(1, &skyVbo);
        glGenBuffers(1, &skyIbo);
        glBindVertexArray(skyVao);
        glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(xy.size() * 4), xy.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo);
        glBindVertexArray(0);
    }

    // The stars: the same sky every night, most of them faint, none right at the horizon. The
    // buffer's first dot is left for the sun (or moon), written each frame.
    void MakeStars() {
        constexpr int kStars = 700;
        std::vector<float> dots(8);  // the sun's slot
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < kStars; ++i) {
            const float y = 0.08f + 0.92f * next(), a = next() * 2 * Mathf::PI, r = std::sqrt(1 - y * y);
            const float bright = 0.25f + 0.75f * next() * next();
            const float warm = next() * 0.15f;
            dots.insert(dots.end(), {r * std::cos(a), y, r * std::sin(a), 1.5f + 2.0f * bright, bright,
                                     bright * (1 - warm * 0.5f), bright * (1 - warm)});
            dots.push_back(0);  // padding to eight floats
        }
        starCount = kStars;
        glGenVertexArrays(1, &dotVao);
        glGenBuffers(1, &dotVbo);
        glBindVertexArray(dotVao);
        glBindBuffer(GL_ARRAY_BUFFER, dotVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dots.size() * 4), dots.data(), GL_DYNAMIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 32, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));
        glBindVertexArray(0);
    }

    void EnsureShadowMap(LightShadows kind) {
        if (!shadowFbo) {
            shadowDrawn.clear();
            glGenFramebuffers(1, &shadowFbo);
            glGenTextures(1, &shadowDepth);
            glBindTexture(GL_TEXTURE_2D, shadowDepth);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                         GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
            // Beyond the map's edge everything is lit.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
            const float border[4] = {1, 1, 1, 1};
            glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
            glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth, 0);
            glDrawBuffer(GL_NONE);
            glReadBuffer(GL_NONE);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                Log::Error("the shadow map's framebuffer is not complete");
        }
        // Soft: the four nearest texels compared and blended.
        const GLenum filter =
            kind == LightShadows::Soft && RenderSettings::softShadows ? GL_LINEAR : GL_NEAREST;
        if (filter != shadowFilter) {
            shadowFilter = filter;
            glBindTexture(GL_TEXTURE_2D, shadowDepth);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
        }
    }

    void Upload(Mesh& m) {
        if (m.glVao && m.glContext == Window::ContextGeneration()) return;
        m.glContext = Window::ContextGeneration();
        glGenVertexArrays(1, &m.glVao);
        glGenBuffers(1, &m.glVbo);
        glGenBuffers(1, &m.glIbo);
        glBindVertexArray(m.glVao);
        glBindBuffer(GL_ARRAY_BUFFER, m.glVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(Mesh::Vertex)),
                     m.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex), reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex), reinterpret_cast<void*>(24));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.glIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * 4), m.indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
    }

    // Meshes are shared by every renderer that ever lived; each draw points them at this one's instances.
    void BindInstances(Mesh& m) {
        glBindVertexArray(m.glVao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (int i = 0; i < kInstanceVec4s; ++i) {
            glEnableVertexAttribArray(3 + i);
            glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(i * 16));
            glVertexAttribDivisor(3 + i, 1);
        }
    }

    GLuint ScreenFbo(int w, int h) {
        EnsureFbo(w, h);
        return fbo;
    }
    void EnsureFbo(int w, int h) {
        if (fbo && fboW == w && fboH == h) return;
        if (!fbo) {
            glGenFramebuffers(1, &fbo);
            glGenTextures(1, &fboColor);
            glGenRenderbuffers(1, &fboDepth);
        }
        fboW = w;
        fboH = h;
        glBindTexture(GL_TEXTURE_2D, fboColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindRenderbuffer(GL_RENDERBUFFER, fboDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fboColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fboDepth);
    }

    void EnsureTarget(Target& t, int w, int h) {
        if (t.fbo && t.w == w && t.h == h) return;
        if (!t.fbo) {
            glGenFramebuffers(1, &t.fbo);
            glGenTextures(1, &t.color);
            glGenRenderbuffers(1, &t.depth);
        }
        t.w = w;
        t.h = h;
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("render texture " + std::to_string(w) + "x" + std::to_string(h) + " is not complete");
    }

    void DrawFlat(const Matrix4x4& proj, GLuint tex, size_t first, size_t count) {
        glUseProgram(flatProg);
        glUniformMatrix4fv(glGetUniformLocation(flatProg, "uProj"), 1, GL_FALSE, proj.m);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
        glBindVertexArray(flatVao);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    }
    void UploadFlat() {
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(flat.size() * sizeof(FlatVertex)), flat.data(),
                     GL_STREAM_DRAW);
    }
};

void Renderer::SetPassesTimedExactly(bool exact) {
    impl_->passesTimedExactly = exact;
}

void ScreenCapture::Pixel(int x, int y, uint8_t out[4]) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        std::memset(out, 0, 4);
        return;
    }
    std::memcpy(out, &rgba[(static_cast<size_t>(y) * width + x) * 4], 4);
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
    return impl_->flatProg == 0;
}

void Renderer::RequestCapture(std::string path) {
    captureNext_ = true;
    capturePath_ = std::move(path);
    if (Headless()) Log::Warn("no window: the screen capture " + capturePath_ + " cannot be taken");
}

bool Renderer::WritePng(const std::string& path, const ScreenCapture& c) {
    if (c.rgba.empty() || !stbi_write_png(path.c_str(), c.width, c.height, 4, c.rgba.data(), c.width * 4)) {
        Log::Error("screenshot not written: " + path);
        return false;
    }
    Log::Info("screenshot written: " + path);
    return true;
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

// Gathers the scene once: instances by mesh and texture, outlines by mesh, and what is drawn flat.
void Renderer::Impl::GatherScene(Engine* engine, FrameScene& scene) {
    for (auto& [k, b] : batches) b.all.clear(), b.bits.clear();
    for (auto& [k, b] : outlines) b.all.clear(), b.bits.clear();
    auto add = [&](Mesh* mesh, const Sprite* tex, const Matrix4x4& m, Color c, Color e, float outline,
                   uint32_t bit, float tileSize, bool casts) {
        Instance inst;
        std::memcpy(inst.m, m.m, sizeof inst.m);
        inst.color[0] = c.r, inst.color[1] = c.g, inst.color[2] = c.b, inst.color[3] = c.a;
        inst.emission[0] = e.r, inst.emission[1] = e.g, inst.emission[2] = e.b, inst.emission[3] = outline;
        inst.params[0] = tex && tileSize > 0 ? 1 / tileSize : 0;
        inst.params[1] = casts ? 1.0f : 0.0f;
        inst.params[2] = inst.params[3] = 0;
        Batch& b = batches[{mesh, tex}];
        b.mesh = mesh;
        b.texture = tex;
        b.all.push_back(inst);
        b.bits.push_back(bit);
        if (outline > 0) {
            Batch& o = outlines[mesh];
            o.mesh = mesh;
            o.all.push_back(inst);
            o.bits.push_back(bit);
        }
    };
    if (engine) {
        for (auto& o : engine->Objects()) {
            if (!o->ActiveInHierarchy() || o->IsDestroyPending()) continue;
            const uint32_t bit = LayerBit(o->layer);
            for (auto& c : o->Components()) {
                if (!c->IsActiveAndEnabled()) continue;
                if (auto* mr = dynamic_cast<MeshRenderer*>(c.get())) {
                    Material& mat = mr->GetMaterial();
                    Mesh* mesh = mr->GetMesh().get();
                    const Matrix4x4 m =
                        Matrix4x4::TRS(o->node.Position(), o->node.Rotation(), o->node.LossyScale());
                    add(mesh, mat.MainTexture().get(), m, mat.color, mat.emissionColor, mat.OutlineWidth(),
                        bit, mat.TileSize(), mr->castShadows);
                } else if (auto* fig = dynamic_cast<CharacterFigure*>(c.get())) {
                    const Matrix4x4 base =
                        Matrix4x4::TRS(o->node.Position(), o->node.Rotation(), o->node.LossyScale());
                    for (const auto& part : fig->Pose()) {
                        auto mesh = Mesh::Get(part.mesh);
                        add(mesh.get(), nullptr, base * part.local, part.color, part.emission, 0, bit, 0,
                            true);
                    }
                } else if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) {
                    scene.particles.push_back(ps);
                } else if (auto* tm = dynamic_cast<TextMesh*>(c.get())) {
                    scene.texts.push_back(tm);
                }
            }
        }
    }
    Light* light = Light::Main();
    scene.lightDir = light ? light->node().Forward() : Vector3{0, -1, 0};
    scene.lightRotation = light ? light->node().Rotation() : Quaternion::Euler(90, 0, 0);
    scene.lightColor = light ? light->color : Color::Black();
    scene.lightIntensity = light ? light->intensity : 0;
    const float sun = light ? light->Brightness() : 0;
    scene.shadows = light && sun >= kDarkSun ? light->shadows : LightShadows::None;
    for (Light* l : Light::Points()) {
        if (l->onlyWhenDark && sun >= kDarkSun) continue;
        if (l->intensity <= 0 || l->range <= 0) continue;
        const Color c = l->color;
        const float k = l->intensity * RenderSettings::exposure;
        scene.lamps.push_back({l->node().Position(), {c.r * k, c.g * k, c.b * k, 1}, l->range});
    }
}

// The sun's shadow map over a square around the main camera, a little ahead of it, so the
// shadows in view are near the middle. The square moves in whole texels, so shadow edges stay
// put while the camera moves.
void Renderer::Impl::DrawShadowMap(const std::vector<Camera*>& cameras, FrameScene& scene) {
    scene.shadowed = false;
    if (scene.shadows == LightShadows::None) return;
    Camera* cam = Camera::Main();
    if (!cam || cam->HasTarget() || std::find(cameras.begin(), cameras.end(), cam) == cameras.end()) return;
    EnsureShadowMap(scene.shadows);
    const Vector3 forward = cam->node().Forward();
    const Vector3 flat = Vector3{forward.x, 0, forward.z}.Normalized();
    const Vector3 centre = cam->node().Position() + flat * (kShadowSpan * 0.3f);
    const Matrix4x4 lightView = Matrix4x4::View({0, 0, 0}, scene.lightRotation);
    const float texel = kShadowSpan / kShadowMapSize;
    Vector3 c = lightView.MultiplyPoint(centre);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    constexpr float kReach = 80;  // metres from the sun's eye to the square's middle
    Matrix4x4 shift;
    shift.At(0, 3) = -c.x;
    shift.At(1, 3) = -c.y;
    shift.At(2, 3) = -c.z - kReach;
    const Matrix4x4 viewProj =
        Matrix4x4::Orthographic(kShadowSpan / 2, kShadowSpan / 2, 1, 2 * kReach) * shift * lightView;
    Matrix4x4 toTexture;  // clip space [-1, 1] into texture space [0, 1]
    for (int i = 0; i < 3; ++i) {
        toTexture.At(i, i) = 0.5f;
        toTexture.At(i, 3) = 0.5f;
    }
    scene.shadowMatrix = toTexture * viewProj;
    scene.shadowBias = texel * 1.5f;

    View v;
    v.cam = cam;
    v.viewProj = viewProj;
    v.camPos = centre;
    v.mask = static_cast<uint32_t>(cam->cullingMask);
    v.masked = v.mask != ~0u;
    v.castersOnly = true;
    SetPlanes(v);
    scene.shadowed = true;
    // The map from the same sun's view over the same casters is the map already drawn.
    shadowNext.clear();
    auto note = [this](const void* p, size_t n) {
        const size_t at = shadowNext.size();
        shadowNext.resize(at + n);
        if (n) std::memcpy(shadowNext.data() + at, p, n);
    };
    note(viewProj.m, sizeof viewProj.m);
    for (auto& [key, b] : batches) {
        if (b.all.empty()) continue;
        Cull(b, v);
        if (b.Empty()) continue;
        const Mesh* mesh = b.mesh;
        note(&mesh, sizeof mesh);
        note(&mesh->glVao, sizeof mesh->glVao);
        for (const std::vector<Instance>& list : b.view) {
            const size_t n = list.size();
            note(&n, sizeof n);
            note(list.data(), n * sizeof(Instance));
        }
    }
    shadowKept = shadowNext == shadowDrawn;
    if (shadowKept) return;
    shadowDrawn.swap(shadowNext);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3);
    glUseProgram(shadowProg);
    glUniformMatrix4fv(shadowViewProj, 1, GL_FALSE, viewProj.m);
    for (auto& [key, b] : batches)
        if (!b.all.empty() && !b.Empty()) DrawBatch(b);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
}

// The lamps that reach into the view, nearest first. A lamp whose light ends far from the
// camera is left out: its pool is a few pixels across there and lit fragments cost the same
// for every pixel on the screen. Each instance is then lit by those of them that reach it.
void Renderer::Impl::SetLamps(View& v, const FrameScene& scene) {
    std::vector<std::pair<float, const Lamp*>> near;
    for (const Lamp& l : scene.lamps) {
        bool inside = true;
        for (const auto& pl : v.planes)
            if (pl[0] * l.position.x + pl[1] * l.position.y + pl[2] * l.position.z + pl[3] < -l.range) {
                inside = false;
                break;
            }
        const float gap = Vector3::Distance(l.position, v.camPos) - l.range;
        if (inside && gap < kLampReach) near.push_back({gap, &l});
    }
    std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    v.lampCount = std::min(static_cast<int>(near.size()), kViewLamps);
    for (int i = 0; i < v.lampCount; ++i) {
        const Lamp& l = *near[static_cast<size_t>(i)].second;
        v.lamps[i][0] = l.position.x, v.lamps[i][1] = l.position.y, v.lamps[i][2] = l.position.z;
        v.lamps[i][3] = l.range;
        v.lampColors[i][0] = l.color.r, v.lampColors[i][1] = l.color.g, v.lampColors[i][2] = l.color.b;
    }
}

bool Renderer::Impl::HasSky(const Camera* cam) {
    const std::shared_ptr<Material>& sky = RenderSettings::skybox;
    return cam->clearFlags == CameraClearFlags::Skybox && sky && sky->HasFloat("_Stars");
}

// The sky as the view's background, for a camera that clears to a sky material: the gradient,
// then the sun's disc and, on a starry sky, the stars. Drawn first over the whole view in
// place of a clear (filling every pixel once costs less in software than testing each against
// the scene's depth afterwards).
void Renderer::Impl::DrawSky(const View& v, const FrameScene& scene) {
    if (!HasSky(v.cam)) return;
    const std::shared_ptr<Material>& sky = RenderSettings::skybox;
    glUseProgram(skyProg);
    const Matrix4x4 inv = v.viewProj.Inverse();
    glUniformMatrix4fv(glGetUniformLocation(skyProg, "uInvViewProj"), 1, GL_FALSE, inv.m);
    auto set3 = [&](const char* name, Color c) {
        const float e = RenderSettings::exposure;
        glUniform3f(glGetUniformLocation(skyProg, name), c.r * e, c.g * e, c.b * e);
    };
    const Color sun = sky->GetColor("_SunColor");
    set3("uTop", sky->GetColor("_SkyTint"));
    set3("uHorizon", sky->GetColor("_HorizonColor"));
    set3("uSun", sun);
    set3("uFogColor", RenderSettings::fogColor);
    glUniform3f(glGetUniformLocation(skyProg, "uCamPos"), v.camPos.x, v.camPos.y, v.camPos.z);
    glUniform3f(glGetUniformLocation(skyProg, "uSunDir"), scene.lightDir.x, scene.lightDir.y,
                scene.lightDir.z);
    glUniform1f(glGetUniformLocation(skyProg, "uHaze"), RenderSettings::fog ? 1.0f : 0.0f);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Only the cells with a corner above the horizon: below it the clear colour is the sky's.
    std::vector<char> above(skyGrid.size() / 2);
    for (size_t i = 0; i < above.size(); ++i) {
        const float x = skyGrid[i * 2], y = skyGrid[i * 2 + 1];
        float far[4];
        for (int r = 0; r < 4; ++r)
            far[r] = inv.At(r, 0) * x + inv.At(r, 1) * y + inv.At(r, 2) + inv.At(r, 3);
        const Vector3 dir = Vector3{far[0] / far[3], far[1] / far[3], far[2] / far[3]} - v.camPos;
        above[i] = dir.y > -0.03f * dir.Magnitude();
    }
    skyCells.clear();
    for (int r = 0; r < kSkyRows; ++r)
        for (int c = 0; c < kSkyCols; ++c) {
            const uint32_t a = static_cast<uint32_t>(r * (kSkyCols + 1) + c), b = a + 1, d = a + kSkyCols + 1,
                           e = d + 1;
            if (above[a] || above[b] || above[d] || above[e])
                skyCells.insert(skyCells.end(), {a, b, e, a, e, d});
        }
    glBindVertexArray(skyVao);
    if (!skyCells.empty()) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyCells.size() * 4), skyCells.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(skyCells.size()), GL_UNSIGNED_INT, nullptr);
        ++drawCalls;
    }

    // The disc where the light comes from, about two and a half degrees wide.
    const float pixelScale = v.pixelsPerUnit / 540.0f;
    const float disc[8] = {
        -scene.lightDir.x, -scene.lightDir.y, -scene.lightDir.z, 40, sun.r, sun.g, sun.b, 0};
    glBindBuffer(GL_ARRAY_BUFFER, dotVbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof disc, disc);
    glUseProgram(skyDotProg);
    glUniformMatrix4fv(glGetUniformLocation(skyDotProg, "uViewProj"), 1, GL_FALSE, v.viewProj.m);
    glUniform1f(glGetUniformLocation(skyDotProg, "uPixelScale"), std::max(pixelScale, 0.25f));
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindVertexArray(dotVao);
    const float stars = sky->GetFloat("_Stars");
    glDrawArrays(GL_POINTS, 0, stars > 0 ? 1 + static_cast<GLsizei>(starCount * std::min(stars, 1.0f)) : 1);
    ++drawCalls;
    glDisable(GL_BLEND);
    glDisable(GL_PROGRAM_POINT_SIZE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// Clears for a camera and sets the mesh programs up for its view; `clearAll` clears colour
// whatever the camera's clear flags (the first view of a frame into a framebuffer).
Renderer::Impl::View Renderer::Impl::BeginView(Camera* cam, int vh, bool clearAll, const FrameScene& scene) {
    View v;
    v.cam = cam;
    v.mask = static_cast<uint32_t>(cam->cullingMask);
    v.masked = v.mask != ~0u;
    Color clear = cam->backgroundColor;
    if (cam->clearFlags == CameraClearFlags::Skybox && RenderSettings::skybox)
        clear = RenderSettings::skybox->color;
    if (HasSky(cam)) {
        // Below the horizon the sky is one colour (the haze when there is fog); above it the sky
        // draws over this.
        const Color h = RenderSettings::skybox->GetColor("_HorizonColor");
        const Color below =
            RenderSettings::fog ? RenderSettings::fogColor : Color{h.r * 0.8f, h.g * 0.8f, h.b * 0.8f, 1};
        glClearColor(below.r, below.g, below.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam->clearFlags != CameraClearFlags::Depth || clearAll) {
        glClearColor(clear.r, clear.g, clear.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const Matrix4x4 view = cam->ViewMatrix();
    v.viewProj = cam->ProjectionMatrix() * view;
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    v.camPos = cam->node().Position();
    const Color amb = RenderSettings::ambientLight, fc = RenderSettings::fogColor;
    // Fog factor f = clamp(x + y d, 0, 1) * exp(-(z d + w d^2)) at distance d.
    float fog[4] = {1, 0, 0, 0};
    if (RenderSettings::fog) {
        const float density = RenderSettings::fogDensity;
        switch (RenderSettings::fogMode) {
            case FogMode::Linear: {
                const float span =
                    std::max(RenderSettings::fogEndDistance - RenderSettings::fogStartDistance, 0.001f);
                fog[0] = RenderSettings::fogEndDistance / span;
                fog[1] = -1 / span;
                break;
            }
            case FogMode::Exponential:
                fog[2] = density;
                break;
            default:
                fog[3] = density * density;
                break;
        }
    }
    const Color lc = scene.lightColor;
    const float li = scene.lightIntensity;
    const Vector3 lightDir = scene.lightDir;
    const float g = RenderSettings::ambientGroundShade;
    // The shadow map is the main camera's: other views (the map, a picture in a picture) go without.
    const bool shadowed = scene.shadowed && cam == Camera::Main();
    v.stamp = ++views;
    auto set3 = [](float* out, float r, float g, float b) { out[0] = r, out[1] = g, out[2] = b; };
    set3(v.lightDir, lightDir.x, lightDir.y, lightDir.z);
    const float e = RenderSettings::exposure;
    set3(v.lightColor, lc.r * li * e, lc.g * li * e, lc.b * li * e);
    set3(v.ambient, amb.r * e, amb.g * e, amb.b * e);
    set3(v.groundAmbient, amb.r * g * e, amb.g * g * e, amb.b * g * e);
    set3(v.fogColor, fc.r * e, fc.g * e, fc.b * e);
    std::memcpy(v.fog, fog, sizeof fog);
    v.shadowBias = scene.shadowBias;
    if (RenderSettings::fog) v.features |= kFogged;  // a clear day's program skips the fog's sums
    if (shadowed) {
        v.features |= kShadowed;
        v.shadowMatrix = scene.shadowMatrix;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowDepth);
    }
    glActiveTexture(GL_TEXTURE0);

    SetPlanes(v);
    if (!cam->HasTarget()) SetLamps(v, scene);
    // How many pixels a unit at unit distance covers, for the coarse meshes.
    v.pixelsPerUnit = cam->ProjectionMatrix().At(1, 1) * static_cast<float>(vh) / 2;
    return v;
}

// Frustum planes (Gribb-Hartmann) for culling instances by their bounding spheres.
void Renderer::Impl::SetPlanes(View& v) {
    const Matrix4x4& vp = v.viewProj;
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        const float sign = (i % 2) ? -1.0f : 1.0f;
        float len = 0;
        for (int c = 0; c < 4; ++c) {
            v.planes[i][c] = vp.At(3, c) + sign * vp.At(row, c);
            if (c < 3) len += v.planes[i][c] * v.planes[i][c];
        }
        len = std::sqrt(len);
        for (float& p : v.planes[i]) p /= len;
    }
}

// Culls a batch to the view, nearest first so that the depth test turns away hidden
// fragments before they are shaded.
void Renderer::Impl::Cull(Batch& b, const View& v) {
    order.clear();
    const Vector3 cp = v.camPos;
    const float radius = b.mesh->radius;
    for (size_t i = 0; i < b.all.size(); ++i) {
        if (v.masked && !(b.bits[i] & v.mask)) continue;
        if (v.castersOnly && b.all[i].params[1] == 0) continue;
        const float* m = b.all[i].m;
        const float sx = m[0] * m[0] + m[1] * m[1] + m[2] * m[2],
                    sy = m[4] * m[4] + m[5] * m[5] + m[6] * m[6],
                    sz = m[8] * m[8] + m[9] * m[9] + m[10] * m[10];
        const float r = radius * std::sqrt(std::max({sx, sy, sz})) + 0.1f;
        bool inside = true;
        for (const auto& pl : v.planes)
            if (pl[0] * m[12] + pl[1] * m[13] + pl[2] * m[14] + pl[3] < -r) {
                inside = false;
                break;
            }
        if (!inside) continue;
        const float dx = m[12] - cp.x, dy = m[13] - cp.y, dz = m[14] - cp.z;
        order.push_back({dx * dx + dy * dy + dz * dz, static_cast<uint32_t>(i)});
    }
    std::sort(order.begin(), order.end());
    for (auto& list : b.view) list.clear();
    b.nearest = order.empty() ? 0 : order.front().first;
    // Far beyond the shadow map's square everything is lit: a batch wholly out there is drawn
    // without reading the map.
    b.shadowed = false;
    if (v.features & kShadowed) {
        const Matrix4x4& s = v.shadowMatrix;
        const float reach = 1 / kShadowSpan;  // metres into texture units
        for (const auto& [d2, i] : order) {
            const float* m = b.all[i].m;
            const float sx = m[0] * m[0] + m[1] * m[1] + m[2] * m[2],
                        sy = m[4] * m[4] + m[5] * m[5] + m[6] * m[6],
                        sz = m[8] * m[8] + m[9] * m[9] + m[10] * m[10];
            const float r = radius * std::sqrt(std::max({sx, sy, sz})) * reach;
            const float u = s.At(0, 0) * m[12] + s.At(0, 1) * m[13] + s.At(0, 2) * m[14] + s.At(0, 3);
            const float w = s.At(1, 0) * m[12] + s.At(1, 1) * m[13] + s.At(1, 2) * m[14] + s.At(1, 3);
            if (u > -r && u < 1 + r && w > -r && w < 1 + r) {
                b.shadowed = true;
                break;
            }
        }
    }
    for (auto& list : b.masks) list.clear();
    const Mesh::Box& box = b.mesh->Bounds();
    for (const auto& [d2, i] : order) {
        const float* m = b.all[i].m;
        const float det = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[4] * (m[1] * m[10] - m[2] * m[9]) +
                          m[8] * (m[1] * m[6] - m[2] * m[5]);
        const float sx = m[0] * m[0] + m[1] * m[1] + m[2] * m[2],
                    sy = m[4] * m[4] + m[5] * m[5] + m[6] * m[6],
                    sz = m[8] * m[8] + m[9] * m[9] + m[10] * m[10];
        const float r = radius * std::sqrt(std::max({sx, sy, sz}));
        const bool coarse =
            b.mesh->coarse && r * r * v.pixelsPerUnit * v.pixelsPerUnit < kCoarsePixels * kCoarsePixels * d2;
        // The lamps whose light reaches the instance's box (its sphere when it is no box), the
        // nearest to the camera first.
        uint16_t mask = 0;
        for (int k = 0, n = 0; k < v.lampCount && n < kMaxLamps; ++k) {
            const float range = v.lamps[k][3];
            const Vector3 lamp{v.lamps[k][0], v.lamps[k][1], v.lamps[k][2]};
            const float toBox = SquaredDistanceToPlacedBox(m, box, lamp);
            const float reach = r + range;
            const float dx = m[12] - lamp.x, dy = m[13] - lamp.y, dz = m[14] - lamp.z;
            const bool lit = toBox >= 0 ? toBox < range * range : dx * dx + dy * dy + dz * dz < reach * reach;
            if (lit) mask |= static_cast<uint16_t>(1u << k), ++n;
        }
        const int list = (coarse ? 2 : 0) + (det < 0 ? 1 : 0);
        b.view[list].push_back(b.all[i]);
        b.masks[list].push_back(mask);
    }
    if (v.lampCount == 0) return;
    // Instances lit alike together (nearest first among them), each run drawn with its lamps.
    for (int k = 0; k < 4; ++k) {
        std::vector<uint16_t>& masks = b.masks[k];
        if (std::adjacent_find(masks.begin(), masks.end(), std::not_equal_to<>()) == masks.end()) continue;
        std::vector<uint32_t> idx(masks.size());
        for (uint32_t i = 0; i < idx.size(); ++i) idx[i] = i;
        std::stable_sort(idx.begin(), idx.end(), [&](uint32_t x, uint32_t y) { return masks[x] < masks[y]; });
        std::vector<Instance> list(idx.size());
        std::vector<uint16_t> sorted(idx.size());
        for (size_t i = 0; i < idx.size(); ++i) list[i] = b.view[k][idx[i]], sorted[i] = masks[idx[i]];
        b.view[k].swap(list);
        masks.swap(sorted);
    }
}

void Renderer::Impl::DrawList(Mesh& mesh, bool mirrored, const Instance* first, size_t count) {
    Upload(mesh);
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Instance)), first, GL_STREAM_DRAW);
    BindInstances(mesh);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++drawCalls;
    instances += static_cast<int>(count);
}

// Draws a culled batch: one instanced call per list, or per run of a list lit by the same lamps.
void Renderer::Impl::DrawBatch(Batch& b, const View* v, int features) {
    if (b.mesh->closed)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    for (int k = 0; k < 4; ++k) {
        const std::vector<Instance>& list = b.view[k];
        if (list.empty()) continue;
        Mesh& mesh = k >= 2 ? *b.mesh->coarse : *b.mesh;
        if (!v) {
            DrawList(mesh, k % 2, list.data(), list.size());
            continue;
        }
        const std::vector<uint16_t>& masks = b.masks[k];
        for (size_t i = 0; i < list.size();) {
            size_t end = i + 1;
            while (end < list.size() && masks[end] == masks[i]) ++end;
            Use(*v, features, masks[i]);
            DrawList(mesh, k % 2, &list[i], end - i);
            i = end;
        }
    }
    glFrontFace(GL_CCW);
}

// The program for these features lit by the view's lamps in `lampMask`: made when first asked
// for, given the view's uniforms once per view and the lamps' when they change.
MeshProgram& Renderer::Impl::Use(const View& v, int features, uint16_t lampMask) {
    const int lamps = std::popcount(lampMask);
    MeshProgram& mp = programs[lamps][features];
    if (!mp.id) mp.Make(features, lamps);
    glUseProgram(mp.id);
    if (mp.view != v.stamp) {
        mp.view = v.stamp;
        glUniformMatrix4fv(mp.viewProj, 1, GL_FALSE, v.viewProj.m);
        glUniform3fv(mp.lightDir, 1, v.lightDir);
        glUniform3fv(mp.lightColor, 1, v.lightColor);
        glUniform3fv(mp.ambient, 1, v.ambient);
        glUniform3fv(mp.groundAmbient, 1, v.groundAmbient);
        glUniform4fv(mp.fog, 1, v.fog);
        glUniform3fv(mp.fogColor, 1, v.fogColor);
        glUniform3f(mp.camPos, v.camPos.x, v.camPos.y, v.camPos.z);
        glUniform1f(mp.outline, 0);
        glUniform3f(mp.outlineColor, 1.0f, 0.85f, 0.2f);
        glUniform1i(mp.tex, 0);
        if (features & kShadowed) {
            glUniformMatrix4fv(mp.shadowMatrix, 1, GL_FALSE, v.shadowMatrix.m);
            glUniform1f(mp.shadowBias, v.shadowBias);
            glUniform1i(mp.shadowMap, 1);
        }
    }
    const uint64_t lampSet = v.stamp << 16 | lampMask;
    if (lamps > 0 && mp.lampSet != lampSet) {
        mp.lampSet = lampSet;
        float pos[kMaxLamps][4], col[kMaxLamps][3];
        for (int k = 0, n = 0; k < v.lampCount; ++k) {
            if (!(lampMask & (1u << k))) continue;
            std::memcpy(pos[n], v.lamps[k], sizeof pos[n]);
            pos[n][3] = 1 / (v.lamps[k][3] * v.lamps[k][3]);
            std::memcpy(col[n], v.lampColors[k], sizeof col[n]);
            ++n;
        }
        glUniform4fv(mp.pointPos, lamps, &pos[0][0]);
        glUniform3fv(mp.pointColor, lamps, &col[0][0]);
    }
    return mp;
}

// Outlines after the solid meshes: each object's swollen hull, inside out for its rim, then
// its front faces faintly over the object itself.
void Renderer::Impl::DrawOutlines(const View& v) {
    const MeshProgram& plain = Use(v, v.features & kFogged, 0);
    glUniform1f(plain.outline, OutlinePass::Strength());
    for (const OutlinePass::Layer layer : {OutlinePass::Layer::Rim, OutlinePass::Layer::Glow}) {
        OutlinePass::Begin(layer);
        for (auto& [mesh, b] : outlines) {
            if (b.all.empty()) continue;
            Cull(b, v);
            DrawBatch(b);
        }
    }
    OutlinePass::End();
    glUniform1f(plain.outline, 0);
}

// The solid meshes: the batches whose nearest instance is nearest first.
void Renderer::Impl::DrawOpaque(const View& v) {
    drawOrder.clear();
    for (auto& [key, b] : batches) {
        if (b.all.empty()) continue;
        Cull(b, v);
        if (!b.Empty()) drawOrder.push_back(&b);
    }
    // Open meshes (the planes the ground is laid in) lie under what stands on them: drawn after
    // the rest, their hidden pixels are turned away by the depth test before they are shaded.
    std::stable_sort(drawOrder.begin(), drawOrder.end(), [](const Batch* a, const Batch* b) {
        if (a->mesh->closed != b->mesh->closed) return a->mesh->closed;
        return a->nearest < b->nearest;
    });
    for (Batch* b : drawOrder) {
        int features = b->shadowed ? v.features : v.features & ~kShadowed;
        if (b->texture) {
            features |= kTextured;
            glBindTexture(GL_TEXTURE_2D, Texture(&b->texture->Image(), b->all.front().params[0] > 0));
        }
        DrawBatch(*b, &v, features);
    }
    glDisable(GL_CULL_FACE);
}

// Particles and 3D text: flat, blended, facing the camera (particles) or their object (text).
void Renderer::Impl::DrawParticlesAndText(const View& v, const FrameScene& scene) {
    flat.clear();
    const Vector3 right = v.cam->node().Right(), up = v.cam->node().Up();
    for (ParticleSystem* ps : scene.particles) {
        if (v.masked && !(LayerBit(ps->gameObject()->layer) & v.mask)) continue;
        const float h = ps->startSize / 2;
        for (const auto& pt : ps->Particles()) {
            const Color c = ps->ColorOf(pt);
            const Vector3 q[4] = {pt.position - right * h - up * h, pt.position + right * h - up * h,
                                  pt.position + right * h + up * h, pt.position - right * h + up * h};
            for (int i : {0, 1, 2, 0, 2, 3})
                flat.push_back({q[i].x, q[i].y, q[i].z, 0.5f, 0.5f, c.r, c.g, c.b, c.a});
        }
    }
    const size_t particleCount = flat.size();
    Font* textFont = nullptr;
    for (TextMesh* tm : scene.texts) {
        if (v.masked && !(LayerBit(tm->gameObject()->layer) & v.mask)) continue;
        Font* f = Font::ForText(tm->text);
        if (!f || tm->text.empty()) continue;
        if (textFont && f != textFont) continue;  // one atlas per pass; mixed fonts are rare
        textFont = f;
        glyphs.clear();
        const float px = 64;
        f->Layout(tm->text, px, 0, 0, 0, 0, tm->anchor, false, glyphs);
        const float k = tm->characterSize / f->LineHeight(px);
        const Matrix4x4 m =
            Matrix4x4::TRS(tm->node().Position(), tm->node().Rotation(), tm->node().LossyScale());
        const Color c = tm->color;
        for (const GlyphQuad& g : glyphs) {
            const Vector3 q[4] = {
                m.MultiplyPoint({g.x0 * k, g.y0 * k, 0}), m.MultiplyPoint({g.x1 * k, g.y0 * k, 0}),
                m.MultiplyPoint({g.x1 * k, g.y1 * k, 0}), m.MultiplyPoint({g.x0 * k, g.y1 * k, 0})};
            const float uv[4][2] = {{g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}, {g.u0, g.v1}};
            for (int i : {0, 1, 2, 0, 2, 3})
                flat.push_back({q[i].x, q[i].y, q[i].z, uv[i][0], uv[i][1], c.r, c.g, c.b, c.a});
        }
    }
    if (flat.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    UploadFlat();
    if (particleCount) {
        DrawFlat(v.viewProj, white, 0, particleCount);
        ++drawCalls;
    }
    if (flat.size() > particleCount && textFont) {
        DrawFlat(v.viewProj, Texture(&textFont->Atlas()), particleCount, flat.size() - particleCount);
        ++drawCalls;
    }
    glDepthMask(GL_TRUE);
}

// One camera's view into the bound framebuffer, `vh` pixels high.
void Renderer::Impl::DrawCamera(Camera* cam, int vh, bool clearAll, const FrameScene& scene) {
    // A target camera's passes are counted as one, that camera's.
    const bool profiled = !cam->HasTarget();
    auto pass = [&](const char* name, auto&& draw) {
        if (profiled)
            TimedPass(name, draw);
        else
            draw();
    };
    const View v = BeginView(cam, vh, clearAll, scene);
    pass("render: clear and sky", [&] { DrawSky(v, scene); });
    pass("render: solid meshes", [&] { DrawOpaque(v); });
    pass("render: outlines", [&] { DrawOutlines(v); });
    pass("render: particles and text", [&] { DrawParticlesAndText(v, scene); });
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
        Target& t = targets[cam->targetTexture];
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

// The interface over everything.
void Renderer::Impl::ResetAtlas() {
    if (!atlas) {
        glGenTextures(1, &atlas);
        glBindTexture(GL_TEXTURE_2D, atlas);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    atlasPacker.Reset();
    atlasSlots.clear();
    atlasFull = false;
    PackedRect at;
    atlasPacker.Place(4, 4, at);
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    atlasWhite = {at.x, at.y, 2, 2, 0};
}

// The picture's place in the atlas, uploaded when it is new or has changed; null when it is
// too large for the atlas or no room is left (it is then drawn with its own texture).
const Renderer::Impl::AtlasSlot* Renderer::Impl::AtlasSlotFor(const TextureImage* img) {
    if (!img) return &atlasWhite;
    if (img->Width() > kAtlasLargest || img->Height() > kAtlasLargest || img->Pixels().empty())
        return nullptr;
    auto it = atlasSlots.find(img->Id());
    if (it != atlasSlots.end() && it->second.version == img->Version()) return &it->second;
    AtlasSlot slot;
    if (it != atlasSlots.end() && it->second.w == img->Width() && it->second.h == img->Height()) {
        slot = it->second;  // new pixels in the same place
    } else {
        PackedRect at;
        if (!atlasPacker.Place(img->Width() + 2 * kAtlasBorder, img->Height() + 2 * kAtlasBorder, at)) {
            atlasFull = true;
            return nullptr;
        }
        slot = {at.x, at.y, img->Width(), img->Height(), 0};
    }
    slot.version = img->Version();
    UploadToAtlas(*img, slot);
    return &(atlasSlots[img->Id()] = slot);
}

void Renderer::Impl::UploadToAtlas(const TextureImage& img, const AtlasSlot& slot) {
    const int w = slot.w + 2 * kAtlasBorder, h = slot.h + 2 * kAtlasBorder, channels = img.Channels();
    atlasPixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - kAtlasBorder, 0, slot.w - 1),
                      sy = std::clamp(y - kAtlasBorder, 0, slot.h - 1);
            const uint8_t* from = &img.Pixels()[(static_cast<size_t>(sy) * slot.w + sx) * channels];
            uint8_t* to = &atlasPixels[(static_cast<size_t>(y) * w + x) * 4];
            if (channels == 1) {  // coverage only: white with that alpha, as the alpha path draws it
                to[0] = to[1] = to[2] = 255;
                to[3] = from[0];
            } else {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
                to[3] = channels == 4 ? from[3] : 255;
            }
        }
    glBindTexture(GL_TEXTURE_2D, atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x, slot.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, atlasPixels.data());
}

// Points the batch's texture coordinates into the atlas; false (nothing changed) when its
// picture is not there or it repeats its picture.
bool Renderer::Impl::IntoAtlas(const UIBatch& b) {
    const AtlasSlot* slot = AtlasSlotFor(b.texture);
    if (!slot) return false;
    constexpr float kSlack = 1e-4f;
    for (size_t i = b.first; i < b.first + b.count; ++i)
        if (flat[i].u < -kSlack || flat[i].u > 1 + kSlack || flat[i].v < -kSlack || flat[i].v > 1 + kSlack)
            return false;
    const float scale = 1.0f / kAtlasSize;
    for (size_t i = b.first; i < b.first + b.count; ++i) {
        flat[i].u = (slot->x + kAtlasBorder + flat[i].u * slot->w) * scale;
        flat[i].v = (slot->y + kAtlasBorder + flat[i].v * slot->h) * scale;
    }
    return true;
}

void Renderer::Impl::DrawInterface(int sw, int sh) {
    Engine* engine = Engine::Current();
    const Overlay* overlay = engine ? engine->GetSystem<Overlay>() : nullptr;
    if (!overlay) return;
    overlay->BuildDrawList(ui);
    if (ui.Vertices().empty()) return;
    flat.clear();
    for (const UIVertex& v : ui.Vertices())
        flat.push_back({v.x, v.y, 0, v.u, v.v, v.color.r, v.color.g, v.color.b, v.color.a});
    constexpr uint64_t kAtlasRestartFrames =
        300;  // a screen with more than fits does not re-upload every frame
    if (!atlas || (atlasFull && frame - atlasStarted > kAtlasRestartFrames)) {
        ResetAtlas();
        atlasStarted = frame;
    }
    const std::vector<UIBatch>& batches = ui.Batches();
    uiDraws.assign(batches.size(), UiDraw::OwnTexture);
    for (size_t i = 0; i < batches.size(); ++i)
        uiDraws[i] = !batches[i].renderTexture.empty() ? UiDraw::CameraPicture
                     : IntoAtlas(batches[i])           ? UiDraw::Atlas
                                                       : UiDraw::OwnTexture;
    UploadFlat();
    Matrix4x4 ortho;
    ortho.At(0, 0) = 2.0f / sw;
    ortho.At(1, 1) = 2.0f / sh;
    ortho.At(0, 3) = -1;
    ortho.At(1, 3) = -1;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    auto sameClip = [](const UIBatch& a, const UIBatch& b) {
        return a.clipped == b.clipped &&
               (!a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.width == b.clip.width &&
                               a.clip.height == b.clip.height));
    };
    for (size_t i = 0; i < batches.size();) {
        const UIBatch& b = batches[i];
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(b.clip.x), static_cast<GLint>(b.clip.y),
                      static_cast<GLsizei>(b.clip.width + 0.5f), static_cast<GLsizei>(b.clip.height + 0.5f));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        size_t next = i + 1;
        if (uiDraws[i] == UiDraw::Atlas) {
            // The batches are consecutive runs of the vertices: a run in the atlas is one draw.
            size_t count = b.count;
            for (; next < batches.size() && uiDraws[next] == UiDraw::Atlas && sameClip(batches[next], b);
                 ++next)
                count += batches[next].count;
            DrawFlat(ortho, atlas, b.first, count);
        } else if (uiDraws[i] == UiDraw::CameraPicture) {
            auto t = targets.find(b.renderTexture);
            if (t == targets.end() || !t->second.color) {  // no camera has drawn it yet
                i = next;
                continue;
            }
            DrawFlat(ortho, t->second.color, b.first, b.count);
        } else {
            DrawFlat(ortho, Texture(b.texture), b.first, b.count);
        }
        ++drawCalls;
        i = next;
    }
    glDisable(GL_SCISSOR_TEST);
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
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, Window::Width(), Window::Height(), GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Draw() {
    Impl& im = *impl_;
    im.drawCalls = im.instances = 0;
    ++im.frame;
    const int sw = Screen::Width(), sh = Screen::Height();
    const bool scaled = sw != Window::Width() || sh != Window::Height();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);

    auto pass = [&](const char* name, auto&& draw) { im.TimedPass(name, draw); };
    Impl::FrameScene scene;
    pass("render: gather", [&] { im.GatherScene(Engine::Current(), scene); });
    const auto cameras = Camera::AllEnabled();
    // Under an opaque full-screen panel only the pictures the interface may show are drawn.
    const Overlay* overlay = Engine::Current() ? Engine::Current()->GetSystem<Overlay>() : nullptr;
    const bool hidden = overlay && overlay->HidesScreen();
    if (!hidden) pass("render: shadow map", [&] { im.DrawShadowMap(cameras, scene); });
    bool anyOnScreen = false;
    pass("render: target cameras", [&] { anyOnScreen = im.DrawRenderTextureCameras(cameras, scene); });
    const std::vector<Camera*> onScreen = hidden ? std::vector<Camera*>{} : cameras;
    pass("render: screen cameras", [&] {
        worldShare_ = dynamicOn_ ? dynamic_.Share() : 1;
        const int ww = std::max(1, static_cast<int>(std::lround(static_cast<float>(sw) * worldShare_))),
                  wh = std::max(1, static_cast<int>(std::lround(static_cast<float>(sh) * worldShare_)));
        if (ww == sw && wh == sh) {
            im.DrawScreenCameras(onScreen, anyOnScreen || hidden, sw, sh, scaled ? im.ScreenFbo(sw, sh) : 0,
                                 scene);
        } else {
            im.EnsureTarget(im.world, ww, wh);
            im.DrawScreenCameras(onScreen, anyOnScreen || hidden, ww, wh, im.world.fbo, scene);
            im.StretchWorld(ww, wh, scaled ? im.ScreenFbo(sw, sh) : 0, sw, sh);
        }
    });
    pass("render: interface", [&] { im.DrawInterface(sw, sh); });
    if (scaled) pass("render: scale up", [&] { im.PresentScaled(sw, sh); });
    glBindVertexArray(0);
    drawCalls_ = im.drawCalls;
    instances_ = im.instances;
    FrameProfile::AddCount("render: draw calls", im.drawCalls);
    FrameProfile::AddCount("render: instances", im.instances);
}

// The window's back buffer as it is now, top row first, written out when asked.
void Renderer::CaptureScreen() {
    const int w = Window::Width(), h = Window::Height();
    capture_.width = w;
    capture_.height = h;
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    capture_.rgba.resize(raw.size());
    for (int y = 0; y < h; ++y)  // GL reads bottom row first
        std::memcpy(&capture_.rgba[static_cast<size_t>(y) * w * 4],
                    &raw[static_cast<size_t>(h - 1 - y) * w * 4], static_cast<size_t>(w) * 4);
    if (!capturePath_.empty()) WritePng(capturePath_, capture_);
}

}  // namespace qm
