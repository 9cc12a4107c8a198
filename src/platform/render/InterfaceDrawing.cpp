/*
 * Turns the overlay's draw list into as few draw calls as its order allows. Draw copies the
 * vertices, chooses a source for each batch, uploads once, then walks the batches in order,
 * joining neighbours that share the atlas and the clip. Choosing comes before the upload because
 * the atlas rewrites texture coordinates in the copied vertices. Blending is left on and the depth
 * test off at the end.
 */
#include "platform/render/InterfaceDrawing.h"

#include <epoxy/gl.h>

#include "platform/graphics/Overlay.h"
#include "platform/render/FlatDrawing.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/TextureCache.h"

namespace qm {
namespace {

// Two unclipped batches match whatever their rectangles hold, since SetClip does not read them.
bool SameClip(const UIBatch& a, const UIBatch& b) {
    return a.clipped == b.clipped &&
           (!a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.width == b.clip.width &&
                           a.clip.height == b.clip.height));
}

void SetClip(const UIBatch& b) {
    if (b.clipped) {
        glEnable(GL_SCISSOR_TEST);
        // The corner is cut down to a whole pixel and the size rounded to the nearest: x = 10.9
        // gives 10, a width of 99.6 gives 100.
        glScissor(static_cast<GLint>(b.clip.x), static_cast<GLint>(b.clip.y),
                  static_cast<GLsizei>(b.clip.width + 0.5f), static_cast<GLsizei>(b.clip.height + 0.5f));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

}  // namespace

void InterfaceDrawing::Draw(const Overlay& overlay, int sw, int sh, uint64_t frame, FlatDrawing& flatDrawing,
                            TextureCache& textures,
                            const std::unordered_map<std::string, RenderTarget>& targets,
                            DrawCounts& counts) {
    overlay.BuildDrawList(list_);
    if (list_.Vertices().empty()) return;
    std::vector<FlatVertex>& flat = flatDrawing.vertices;
    flat.clear();
    for (const UIVertex& v : list_.Vertices())
        flat.push_back({v.x, v.y, 0, v.u, v.v, v.color.r, v.color.g, v.color.b, v.color.a});
    atlas_.StartFrame(frame);
    const std::vector<UIBatch>& batches = list_.Batches();
    sources_.assign(batches.size(), Source::OwnTexture);
    // A camera's picture is tested first, so its coordinates are never moved into the atlas.
    // Covered batches are mapped too, which uploads their pictures ahead of need.
    for (size_t i = 0; i < batches.size(); ++i)
        sources_[i] = !batches[i].renderTexture.empty() ? Source::CameraPicture
                      : atlas_.Into(batches[i], flat)   ? Source::Atlas
                                                        : Source::OwnTexture;
    flatDrawing.Upload();
    Matrix4x4 ortho;
    // Pixels to clip space, with y = 0 at the bottom: for sw = 800, x = 0 gives -1, 400 gives 0
    // and 800 gives 1.
    ortho.At(0, 0) = 2.0f / sw;
    ortho.At(1, 1) = 2.0f / sh;
    ortho.At(0, 3) = -1;
    ortho.At(1, 3) = -1;
    glViewport(0, 0, sw, sh);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Under a panel over the whole screen only made ready, so the frame it goes costs no more.
    for (size_t i = 0; i < list_.CoveredBatches(); ++i)
        if (sources_[i] == Source::OwnTexture) textures.Bind(batches[i].texture);
    // No step in the header: each path moves on through `next`, which may jump over a whole run.
    for (size_t i = list_.CoveredBatches(); i < batches.size();) {
        const UIBatch& b = batches[i];
        SetClip(b);
        size_t next = i + 1;
        if (sources_[i] == Source::Atlas) {
            // The batches are consecutive runs of the vertices: a run in the atlas is one draw.
            size_t count = b.count;
            // Batches of 6, 12 and 6 vertices become one draw of 24 from the first one's start. A
            // different clip or source ends the run, which keeps the drawing order.
            for (; next < batches.size() && sources_[next] == Source::Atlas && SameClip(batches[next], b);
                 ++next)
                count += batches[next].count;
            flatDrawing.Draw(ortho, atlas_.Texture(), b.first, count);
        } else if (sources_[i] == Source::CameraPicture) {
            auto t = targets.find(b.renderTexture);
            if (t == targets.end() || !t->second.color) {  // no camera has drawn it yet
                i = next;
                continue;
            }
            flatDrawing.Draw(ortho, t->second.color, b.first, b.count);
        } else {
            flatDrawing.Draw(ortho, textures.Bind(b.texture), b.first, b.count);
        }
        ++counts.drawCalls;
        i = next;
    }
    // The last batch may have left its clip on, and the scissor would cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace qm
