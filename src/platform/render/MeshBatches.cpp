#include "platform/render/MeshBatches.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/graphics/Sprite.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshPrograms.h"
#include "platform/render/OutlinePass.h"
#include "platform/render/TextureCache.h"
#include "platform/render/Window.h"

namespace qm {
namespace {

// Why the mesh cannot be drawn, or empty when it can: the driver would read past its buffers.
std::string BrokenMesh(const Mesh& m) {
    if (m.vertices.empty()) return "has no vertices";
    if (m.indices.empty() || m.indices.size() % 3 != 0)
        return "has " + std::to_string(m.indices.size()) + " indices, not whole triangles";
    const auto last = std::max_element(m.indices.begin(), m.indices.end());
    if (*last >= m.vertices.size())
        return "has index " + std::to_string(*last) + " past its " + std::to_string(m.vertices.size()) +
               " vertices";
    return {};
}

}  // namespace

void MeshBatches::Init() {
    glGenBuffers(1, &instanceVbo_);
}

void MeshBatches::Clear() {
    for (auto& [k, b] : batches) b.all.clear(), b.bits.clear();
    for (auto& [k, b] : outlines) b.all.clear(), b.bits.clear();
}

void MeshBatches::Add(Mesh* mesh, const Sprite* texture, const MeshInstance& inst, uint32_t layerBit) {
    QM_ASSERT(mesh, "an instance draws a mesh: give its renderer one (Mesh::Get names the primitives)");
    if (!mesh) return;
    MeshBatch& b = batches[{mesh, texture}];
    b.mesh = mesh;
    b.texture = texture;
    b.all.push_back(inst);
    b.bits.push_back(layerBit);
    if (inst.emission[3] > 0) {
        MeshBatch& o = outlines[mesh];
        o.mesh = mesh;
        o.all.push_back(inst);
        o.bits.push_back(layerBit);
    }
}

bool MeshBatches::Upload(Mesh& m) {
    if (m.glVao && m.glContext == Window::ContextGeneration()) return true;
    if (const std::string broken = BrokenMesh(m); !broken.empty()) {
        QM_ASSERT(false, "mesh " + m.Name() + " " + broken + ": make whole triangles of its own vertices");
        if (refused_.insert(&m).second) Log::Error("mesh " + m.Name() + " " + broken + ": not drawn");
        return false;
    }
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
    return true;
}

MeshBatches::Preparing MeshBatches::Prepare(TextureCache& textures, double budgetMs) {
    const auto start = std::chrono::steady_clock::now();
    bool uploaded = false;
    // True once the time is spent: what is left waits for the next frame.
    auto spent = [&] {
        return uploaded &&
               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >=
                   budgetMs;
    };
    auto upload = [&](Mesh& m) {
        if (m.glVao && m.glContext == Window::ContextGeneration()) return;
        Upload(m);
        uploaded = true;
    };
    for (auto& [key, b] : batches) {
        if (b.all.empty()) continue;
        if (spent()) return Preparing::Pending;
        upload(*b.mesh);
        if (b.mesh->coarse) upload(*b.mesh->coarse);
        if (!b.texture) continue;
        const bool tiled = b.all.front().params[0] > 0;
        if (textures.Current(b.texture->Image(), tiled)) continue;
        if (spent()) return Preparing::Pending;
        textures.Bind(&b.texture->Image(), tiled);
        uploaded = true;
    }
    return uploaded ? Preparing::Finished : Preparing::Ready;
}

// Meshes are shared by every renderer that ever lived; each draw points them at this one's instances.
void MeshBatches::BindInstances(Mesh& m) {
    glBindVertexArray(m.glVao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (int i = 0; i < kInstanceVec4s; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(i * 16));
        glVertexAttribDivisor(3 + i, 1);
    }
}

void MeshBatches::DrawList(Mesh& mesh, bool mirrored, const MeshInstance* first, size_t count,
                           DrawCounts& counts) {
    if (!Upload(mesh)) return;
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(MeshInstance)), first,
                 GL_STREAM_DRAW);
    BindInstances(mesh);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++counts.drawCalls;
    counts.instances += static_cast<int>(count);
}

void MeshBatches::DrawOne(Mesh& mesh, const MeshInstance& inst, DrawCounts& counts) {
    DrawList(mesh, false, &inst, 1, counts);
}

void MeshBatches::DrawCulled(MeshBatch& b, DrawCounts& counts) {
    if (b.mesh->closed)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    for (int k = 0; k < 4; ++k) {
        const std::vector<MeshInstance>& list = b.view[k];
        if (!list.empty())
            DrawList(k >= 2 ? *b.mesh->coarse : *b.mesh, k % 2, list.data(), list.size(), counts);
    }
    glFrontFace(GL_CCW);
}

void MeshBatches::DrawLit(MeshBatch& b, const RenderView& v, int features, MeshPrograms& programs,
                          DrawCounts& counts) {
    if (b.mesh->closed)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    for (int k = 0; k < 4; ++k) {
        const std::vector<MeshInstance>& list = b.view[k];
        if (list.empty()) continue;
        Mesh& mesh = k >= 2 ? *b.mesh->coarse : *b.mesh;
        const std::vector<uint16_t>& masks = b.masks[k];
        for (size_t i = 0; i < list.size();) {
            size_t end = i + 1;
            while (end < list.size() && masks[end] == masks[i]) ++end;
            programs.Use(v, features, masks[i]);
            DrawList(mesh, k % 2, &list[i], end - i, counts);
            i = end;
        }
    }
    glFrontFace(GL_CCW);
}

void MeshBatches::DrawOutlines(const RenderView& v, MeshPrograms& programs, DrawCounts& counts) {
    const MeshProgram& plain = programs.Use(v, v.features & kFogged, 0);
    glUniform1f(plain.outline, OutlinePass::Strength());
    for (const OutlinePass::Layer layer : {OutlinePass::Layer::Rim, OutlinePass::Layer::Glow}) {
        OutlinePass::Begin(layer);
        for (auto& [mesh, b] : outlines) {
            if (b.all.empty()) continue;
            Cull(b, v);
            DrawCulled(b, counts);
        }
    }
    OutlinePass::End();
    glUniform1f(plain.outline, 0);
}

void MeshBatches::DrawSolid(const RenderView& v, MeshPrograms& programs, TextureCache& textures,
                            DrawCounts& counts) {
    drawOrder_.clear();
    for (auto& [key, b] : batches) {
        if (b.all.empty()) continue;
        Cull(b, v);
        if (!b.Empty()) drawOrder_.push_back(&b);
    }
    // Open meshes (the planes the ground is laid in) lie under what stands on them: drawn after
    // the rest, their hidden pixels are turned away by the depth test before they are shaded.
    // Among them the highest first: the road and the pavements lie on the lawn, which then
    // shades none of the pixels they cover.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const MeshBatch* a, const MeshBatch* b) {
        if (a->mesh->closed != b->mesh->closed) return a->mesh->closed;
        if (!a->mesh->closed && a->highest != b->highest) return a->highest > b->highest;
        return a->nearest < b->nearest;
    });
    for (MeshBatch* b : drawOrder_) {
        int features = b->shadowed ? v.features : v.features & ~kShadowed;
        if (b->texture) {
            features |= kTextured;
            glBindTexture(GL_TEXTURE_2D, textures.Bind(&b->texture->Image(), b->all.front().params[0] > 0));
        }
        DrawLit(*b, v, features, programs, counts);
    }
    glDisable(GL_CULL_FACE);
}

}  // namespace qm
