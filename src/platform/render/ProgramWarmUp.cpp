#include "platform/render/ProgramWarmUp.h"

#include <epoxy/gl.h>

#include <cstring>

#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBatches.h"
#include "platform/render/MeshPrograms.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/TextureCache.h"

namespace qm {

bool ProgramWarmUp::WarmNext(MeshPrograms& programs, MeshBatches& meshes, ShadowMap& shadowMap,
                             const TextureCache& textures, uint64_t stamp) {
    int features = 0, lamps = 0;
    if (!programs.NextUnmade(features, lamps)) return false;
    // The state the solid meshes are drawn with, so the driver's compiled variant is the one
    // they use.
    RenderView v;
    v.stamp = stamp;
    v.viewProj.At(2, 2) = 0;
    v.viewProj.At(2, 3) = 1;  // z = w: everything on the far plane
    v.lampCount = lamps;
    for (int k = 0; k < lamps; ++k) v.lamps[k][3] = 1;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (features & kShadowed) {
        const Light* sun = Light::Main();
        GLint into = 0;  // making the map binds its framebuffer
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &into);
        shadowMap.Ensure(sun && sun->shadows != LightShadows::None ? sun->shadows : LightShadows::Hard);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(into));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap.DepthTexture());
        glActiveTexture(GL_TEXTURE0);
    }
    glBindTexture(GL_TEXTURE_2D, textures.TiledWhite());
    programs.Use(v, features, static_cast<uint16_t>((1u << lamps) - 1));
    MeshInstance inst{};  // a few pixels across, should the depth test ever let it through
    for (int i = 0; i < 3; ++i) inst.m[i * 5] = 0.01f;
    inst.m[15] = 1;
    inst.color[3] = 1;
    inst.params[0] = features & kTextured ? 1.0f : 0.0f;
    Mesh& cube = *Mesh::Get("Cube");
    glEnable(GL_CULL_FACE);
    DrawCounts uncounted;
    meshes.DrawOne(cube, inst, uncounted);
    glDisable(GL_CULL_FACE);
    return true;
}

}  // namespace qm
