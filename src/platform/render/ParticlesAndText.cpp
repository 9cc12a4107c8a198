/*
 * Turns a view's particles and 3D texts into one vertex list, uploads it once and draws it in at
 * most two calls. Particles go in first and texts after them, so a single index splits the list
 * between the white texture and the font's atlas. In a masked view, objects whose layer is outside
 * the mask are left out.
 */
#include "platform/render/ParticlesAndText.h"

#include <epoxy/gl.h>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/FlatDrawing.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TextureCache.h"

namespace qm {

void ParticlesAndText::Draw(const RenderView& v, const FrameScene& scene, FlatDrawing& flatDrawing,
                            TextureCache& textures, DrawCounts& counts) {
    std::vector<FlatVertex>& flat = flatDrawing.vertices;
    flat.clear();
    const Vector3 right = v.cam->node().Right(), up = v.cam->node().Up();
    for (ParticleSystem* ps : scene.particles) {
        if (v.masked && !(LayerBit(ps->gameObject()->layer) & v.mask)) continue;
        const float h = ps->startSize / 2;
        for (const auto& pt : ps->Particles()) {
            const Color c = ps->ColorOf(pt);
            // Corners offset along the camera's axes keep the quad facing it: startSize 0.2 puts
            // them 0.1 to each side. They run round the edge, so 0-1-2 and 0-2-3 make the two
            // triangles.
            const Vector3 q[4] = {pt.position - right * h - up * h, pt.position + right * h - up * h,
                                  pt.position + right * h + up * h, pt.position - right * h + up * h};
            for (int i : {0, 1, 2, 0, 2, 3})
                flat.push_back({q[i].x, q[i].y, q[i].z, 0.5f, 0.5f, c.r, c.g, c.b, c.a});
        }
    }
    // Where the texts begin: 10 particles make 60 vertices, so the first glyph starts at 60.
    const size_t particleCount = flat.size();
    Font* textFont = nullptr;
    for (TextMesh* tm : scene.texts) {
        if (v.masked && !(LayerBit(tm->gameObject()->layer) & v.mask)) continue;
        Font* f = Font::ForText(tm->text);
        // An empty text is passed over here, before it can claim the pass's font.
        if (!f || tm->text.empty()) continue;
        if (textFont && f != textFont) continue;  // one atlas per pass; mixed fonts are rare
        textFont = f;
        glyphs_.clear();
        const float px = 64;
        f->Layout(tm->text, px, 0, 0, 0, 0, tm->anchor, false, glyphs_);
        // Scales the 64-pixel layout so that a line is characterSize units high before the
        // object's own scale: size 2 with a line height of 80 gives 0.025.
        const float k = tm->characterSize / f->LineHeight(px);
        const Matrix4x4 m =
            Matrix4x4::TRS(tm->node().Position(), tm->node().Rotation(), tm->node().LossyScale());
        const Color c = tm->color;
        for (const GlyphQuad& g : glyphs_) {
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
    // Blended quads still test against the depth buffer but do not write it, so they cannot cut
    // out others behind them that are drawn later. Writes must come back on afterwards, as
    // clearing the depth obeys this mask too.
    glDepthMask(GL_FALSE);
    flatDrawing.Upload();
    if (particleCount) {
        flatDrawing.Draw(v.viewProj, textures.White(), 0, particleCount);
        ++counts.drawCalls;
    }
    if (flat.size() > particleCount && textFont) {
        flatDrawing.Draw(v.viewProj, textures.Bind(&textFont->Atlas()), particleCount,
                         flat.size() - particleCount);
        ++counts.drawCalls;
    }
    glDepthMask(GL_TRUE);
}

}  // namespace qm
