#include "platform/render/ProgramWarmUp.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/graphics/Font.h"
#include "platform/render/FlatDrawing.h"
#include "platform/render/Light.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBatches.h"
#include "platform/render/MeshPrograms.h"
#include "platform/render/OutlinePass.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/TextureCache.h"

namespace qm {
namespace {

// Not a power of two either way, as the world's pictures seldom are: the driver samples such a
// picture with code of its own when it is stretched onto the screen.
constexpr int kPictureWidth = 6, kPictureHeight = 5;

using Step = ProgramWarmUp::Step;
using Pass = ProgramWarmUp::Pass;

// A clear day's first: its mesh programs, what the rest of its frame draws with, then the
// night's (fog, lamps) and the rest.
std::vector<Step> MakeSteps() {
    static constexpr int kFeatureOrder[kFeatureCombinations] = {
        kShadowed | kTextured,           kShadowed,          kTextured, 0, kFogged | kTextured, kFogged,
        kFogged | kShadowed | kTextured, kFogged | kShadowed};
    std::vector<Step> steps;
    for (int f : kFeatureOrder) steps.push_back({Pass::SolidMesh, f, 0});
    for (int f : {0, static_cast<int>(kFogged)}) steps.push_back({Pass::OutlineGlow, f, 0});
    steps.push_back({Pass::Particles});
    steps.push_back({Pass::Text});
    for (int t : {0, 1, 2}) steps.push_back({Pass::Interface, 0, 0, t});
    for (int shape : {0, 1, 2, 3}) steps.push_back({Pass::Stretch, 0, 0, shape});
    for (int l = 1; l <= kMaxLamps; ++l)
        for (int f : kFeatureOrder) steps.push_back({Pass::SolidMesh, f, l});
    return steps;
}

const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = MakeSteps();
    return steps;
}

// Whether the step draws into the world's pictures too (the interface is drawn only on the screen's).
bool DrawnInTheWorld(Pass pass) {
    return pass != Pass::Interface && pass != Pass::Stretch;
}

}  // namespace

int ProgramWarmUp::StepCount() {
    return static_cast<int>(Steps().size());
}

bool ProgramWarmUp::Pending(const ShadowMap& shadowMap) const {
    return next_ < StepCount() || (shadowMap.Filter() && shadowMap.Filter() != filter_);
}

RenderTarget& ProgramWarmUp::Picture() {
    EnsureTarget(picture_, kPictureWidth, kPictureHeight);
    return picture_;
}

void ProgramWarmUp::WarmNext(MeshPrograms& programs, MeshBatches& meshes, ShadowMap& shadowMap,
                             FlatDrawing& flat, TextureCache& textures, uint64_t stamp, uint32_t into, int w,
                             int h) {
    if (shadowMap.Filter() && shadowMap.Filter() != filter_ && next_ >= StepCount()) next_ = 0;
    if (next_ >= StepCount()) return;
    const Step& s = Steps()[static_cast<size_t>(next_++)];
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    glViewport(0, 0, w, h);
    if (DrawnInTheWorld(s.pass)) {
        RenderTarget& picture = Picture();
        glBindFramebuffer(GL_FRAMEBUFFER, picture.fbo);
        glViewport(0, 0, picture.w, picture.h);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Draw(s, programs, meshes, shadowMap, flat, textures, stamp);
        glBindFramebuffer(GL_FRAMEBUFFER, into);
        glViewport(0, 0, w, h);
    }
    if (s.pass == Pass::Stretch) {
        // Black onto the black it covers, scaled as the world's picture is onto the screen; each
        // side a power of two or not (the driver samples those differently; 1024 is a share's width).
        EnsureTarget(stretched_, s.texture & 1 ? 8 : kPictureWidth, s.texture & 2 ? 4 : kPictureHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, stretched_.fbo);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, stretched_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
        glBlitFramebuffer(0, 0, stretched_.w, stretched_.h, 0, 0, 2, 2, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, into);
    } else {
        Draw(s, programs, meshes, shadowMap, flat, textures, stamp);
    }
    if (next_ == StepCount()) filter_ = shadowMap.Filter();
}

void ProgramWarmUp::Draw(const Step& s, MeshPrograms& programs, MeshBatches& meshes, ShadowMap& shadowMap,
                         FlatDrawing& flat, TextureCache& textures, uint64_t stamp) {
    if (s.pass == Pass::SolidMesh || s.pass == Pass::OutlineGlow)
        DrawMesh(s, programs, meshes, shadowMap, textures, stamp);
    else
        DrawFlat(s, flat, textures);
}

// One instance on the far plane, which fails the depth test whatever the depth buffer holds.
void ProgramWarmUp::DrawMesh(const Step& s, MeshPrograms& programs, MeshBatches& meshes, ShadowMap& shadowMap,
                             const TextureCache& textures, uint64_t stamp) {
    RenderView v;
    v.stamp = stamp;
    v.viewProj.At(2, 2) = 0;
    v.viewProj.At(2, 3) = 1;  // z = w: everything on the far plane
    v.lampCount = s.lamps;
    for (int k = 0; k < s.lamps; ++k) v.lamps[k][3] = 1;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (s.features & kShadowed) {
        const Light* sun = Light::Main();
        GLint bound = 0;  // making the map binds its framebuffer
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
        shadowMap.Ensure(sun && sun->shadows != LightShadows::None ? sun->shadows : LightShadows::Hard);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap.DepthTexture());
        glActiveTexture(GL_TEXTURE0);
    }
    glBindTexture(GL_TEXTURE_2D, textures.TiledWhite());
    programs.Use(v, s.features, static_cast<uint16_t>((1u << s.lamps) - 1));
    MeshInstance inst{};  // a few pixels across, should the depth test ever let it through
    for (int i = 0; i < 3; ++i) inst.m[i * 5] = 0.01f;
    inst.m[15] = 1;
    inst.color[3] = 1;
    inst.params[0] = s.features & kTextured ? 1.0f : 0.0f;
    Mesh& cube = *Mesh::Get("Cube");
    glEnable(GL_CULL_FACE);
    if (s.pass == Pass::OutlineGlow) OutlinePass::Begin(OutlinePass::Layer::Glow);
    DrawCounts uncounted;
    meshes.DrawOne(cube, inst, uncounted);
    if (s.pass == Pass::OutlineGlow) OutlinePass::End();
    glDisable(GL_CULL_FACE);
}

// A transparent point-sized triangle with the blending and depth of the pass it stands for.
void ProgramWarmUp::DrawFlat(const Step& s, FlatDrawing& flat, TextureCache& textures) {
    if (!pictureTexture_) {
        const uint32_t black[4] = {0, 0, 0, 0};
        glGenTextures(1, &pictureTexture_);
        glBindTexture(GL_TEXTURE_2D, pictureTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, black);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    Font* font = Font::Default();
    const bool glyphs = s.pass == Pass::Text || (s.pass == Pass::Interface && s.texture == 2);
    const uint32_t tex = glyphs && font                                ? textures.Bind(&font->Atlas())
                         : s.pass == Pass::Interface && s.texture == 1 ? pictureTexture_
                                                                       : textures.White();
    flat.vertices.assign(3, FlatVertex{0, 0, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0});
    flat.Upload();
    if (s.pass == Pass::Interface)
        glDisable(GL_DEPTH_TEST);
    else
        glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    flat.Draw(Matrix4x4{}, tex, 0, 3);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace qm
