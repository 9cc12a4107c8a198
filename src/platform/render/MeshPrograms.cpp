/*
 * Compiles variants of one vertex and fragment source pair on demand and keeps their uniforms
 * current. Init has to load the sources before the first Use, since Make builds from them. Use
 * picks a slot by lamp count and feature bits, has Make fill it while its id is 0, binds it and
 * uploads what changed. Each slot remembers the view and lamp set it last received, so further
 * draws with the same ones upload nothing.
 */
#include "platform/render/MeshPrograms.h"

#include <epoxy/gl.h>

#include <bit>
#include <cstring>

#include "platform/core/Assert.h"
#include "platform/render/ShaderProgram.h"

namespace qm {

void MeshPrograms::Init() {
    vertex_ = ShaderSource("Mesh.vert");
    fragment_ = ShaderSource("Mesh.frag");
}

void MeshPrograms::Make(MeshProgram& mp, int features, int lamps) const {
    std::string defines;
    if (features & kTextured) defines += "#define TEXTURED\n";
    if (features & kShadowed) defines += "#define SHADOW\n";
    if (lamps > 0) defines += "#define LAMPS " + std::to_string(lamps) + "\n";
    if (features & kFogged) defines += "#define FOG\n";
    const GLuint id = LinkProgram("Mesh", WithDefines(vertex_, defines), WithDefines(fragment_, defines));
    mp.id = id;
    // A variant without some uniform gets -1 here, which the glUniform calls silently ignore, so
    // Use can set most of them unchecked.
    mp.viewProj = glGetUniformLocation(id, "uViewProj");
    mp.outline = glGetUniformLocation(id, "uOutline");
    mp.outlineColor = glGetUniformLocation(id, "uOutlineColor");
    mp.lightDir = glGetUniformLocation(id, "uLightDir");
    mp.lightColor = glGetUniformLocation(id, "uLightColor");
    mp.ambient = glGetUniformLocation(id, "uAmbient");
    mp.fog = glGetUniformLocation(id, "uFog");
    mp.fogColor = glGetUniformLocation(id, "uFogColor");
    mp.camPos = glGetUniformLocation(id, "uCamPos");
    mp.tex = glGetUniformLocation(id, "uTex");
    mp.groundAmbient = glGetUniformLocation(id, "uGroundAmbient");
    mp.shadowMatrix = glGetUniformLocation(id, "uShadowMatrix");
    mp.shadowBias = glGetUniformLocation(id, "uShadowBias");
    mp.shadowMap = glGetUniformLocation(id, "uShadowMap");
    mp.pointPos = glGetUniformLocation(id, "uPointPos");
    mp.pointColor = glGetUniformLocation(id, "uPointColor");
}

// Made when first asked for, given the view's uniforms once per view and the lamps' when they change.
MeshProgram& MeshPrograms::Use(const RenderView& v, int features, uint16_t lampMask) {
    // Only the number of lamps picks the program: masks 0b0011 and 0b0101 share the two-lamp one
    // and differ in the uniforms.
    const int lamps = std::popcount(lampMask);
    QM_ASSERT(features >= 0 && features < kFeatureCombinations && lamps <= kMaxLamps,
              "a mesh program has the features of MeshFeature and at most kMaxLamps lamps: cull the rest");
    MeshProgram& mp = programs_[lamps][features];
    if (!mp.id) Make(mp, features, lamps);
    glUseProgram(mp.id);
    // Uniform values stay with their program while others are in use, so one upload per stamp is
    // enough. Stamps must be unique and not 0, the value a new slot holds.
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
            glUniform2fv(mp.shadowBias, 1, v.shadowBias);
            glUniform1i(mp.shadowMap, 1);
        }
    }
    // The mask fills the low 16 bits, the stamp those above: stamp 3 with mask 0b101 gives
    // 0x30005. A new view thus uploads again even for the same mask, as positions are relative to
    // its camera.
    const uint64_t lampSet = v.stamp << 16 | lampMask;
    if (lamps > 0 && mp.lampSet != lampSet) {
        mp.lampSet = lampSet;
        float pos[kMaxLamps][4], col[kMaxLamps][3];
        // Packs the chosen lamps to the front: mask 0b101 puts lamp 0 in slot 0 and lamp 2 in slot
        // 1. Set bits must lie below v.lampCount, or fewer than `lamps` slots are filled.
        for (int k = 0, n = 0; k < v.lampCount; ++k) {
            if (!(lampMask & (1u << k))) continue;
            // From the camera, as the fragment's position is.
            pos[n][0] = v.lamps[k][0] - v.camPos.x;
            pos[n][1] = v.lamps[k][1] - v.camPos.y;
            pos[n][2] = v.lamps[k][2] - v.camPos.z;
            // Squared distance times this is 1 at the lamp's range (range 5 gives 0.04); the range
            // must not be 0.
            pos[n][3] = 1 / (v.lamps[k][3] * v.lamps[k][3]);
            std::memcpy(col[n], v.lampColors[k], sizeof col[n]);
            ++n;
        }
        glUniform4fv(mp.pointPos, lamps, &pos[0][0]);
        glUniform3fv(mp.pointColor, lamps, &col[0][0]);
    }
    return mp;
}

}  // namespace qm
