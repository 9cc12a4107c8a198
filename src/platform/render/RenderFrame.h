#pragma once
// What the renderer's passes share within a frame: an instance as the mesh programs read it,
// the scene gathered once, one camera's view and the frame's draw counts. Used only inside
// platform/render.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Light.h"
#include "platform/render/Matrix4x4.h"

namespace qm {

class Camera;
class ParticleSystem;
class TextMesh;

// One drawn copy of a mesh, read by the mesh programs as four vec4 attributes per instance and more.
struct MeshInstance {
    float m[16];
    float color[4];
    float emission[4];  // rgb, outline width
    float params[4];    // texture copies per metre (0: the mesh's coordinates), casts a shadow (1)
};
constexpr int kInstanceVec4s = sizeof(MeshInstance) / 16;

// What a mesh program does besides sunlight and lamps; one compiled program per combination
// and number of lamps.
enum MeshFeature { kTextured = 1, kShadowed = 2, kFogged = 4, kFeatureCombinations = 8 };

constexpr int kMaxLamps = 4;   // on one instance; a view may hold more
constexpr int kViewLamps = 8;  // the nearest that reach into a view
// The sun's shadow covers a square this many metres across around the camera.
constexpr float kShadowSpan = 40;

// The bit of a layer in a camera's culling mask.
inline uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0;
}

struct Lamp {
    Vector3 position;
    Color color;  // times intensity
    float range;
};

// What the cameras of a frame draw, gathered once.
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
    float shadowBias[2] = {};  // along the normal (metres), per unit of a face's slope (map depth)
};

// One camera's view being drawn.
struct RenderView {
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
    float shadowBias[2] = {};
};

// Of the frame being drawn.
struct DrawCounts {
    int drawCalls = 0;
    int instances = 0;
};

}  // namespace qm
