/*
 * Walks the engine's objects once and sorts what their active components draw. Mesh renderers and
 * the parts of posed figures become instances in the batches, filed by mesh, texture and layer
 * bit, while particle systems and 3D texts go into the scene as pointers. The batches are emptied
 * first, so last frame's instances do not linger, and the lights are gathered at the end even when
 * there is no engine.
 */
#include "platform/render/SceneGather.h"

#include <cstring>

#include "platform/core/Engine.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/Lamps.h"
#include "platform/render/MeshBatches.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"

namespace qm {
namespace {

MeshInstance MakeInstance(const Sprite* tex, const Matrix4x4& m, Color c, Color e, float outline,
                          float tileSize, bool casts) {
    MeshInstance inst;
    std::memcpy(inst.m, m.m, sizeof inst.m);
    inst.color[0] = c.r, inst.color[1] = c.g, inst.color[2] = c.b, inst.color[3] = c.a;
    inst.emission[0] = e.r, inst.emission[1] = e.g, inst.emission[2] = e.b, inst.emission[3] = outline;
    // The reciprocal of the tile size, so 4 gives 0.25; 0 with no texture or a size that is not
    // positive, which also keeps out a division by zero.
    inst.params[0] = tex && tileSize > 0 ? 1 / tileSize : 0;
    inst.params[1] = casts ? 1.0f : 0.0f;
    // The shadow map compares instances as raw bytes, so these need a steady value: leftovers
    // would make a still batch look moved.
    inst.params[2] = inst.params[3] = 0;
    return inst;
}

}  // namespace

void GatherScene(Engine* engine, MeshBatches& batches, FrameScene& scene) {
    batches.Clear();
    if (engine) {
        for (auto& o : engine->Objects()) {
            if (!o->ActiveInHierarchy() || o->IsDestroyPending()) continue;
            const uint32_t bit = LayerBit(o->layer);
            for (auto& c : o->Components()) {
                if (!c->IsActiveAndEnabled()) continue;
                if (auto* mr = dynamic_cast<MeshRenderer*>(c.get())) {
                    Material& mat = mr->GetMaterial();
                    Mesh* mesh = mr->GetMesh().get();
                    const Sprite* tex = mat.MainTexture().get();
                    const Matrix4x4 m =
                        Matrix4x4::TRS(o->node.Position(), o->node.Rotation(), o->node.LossyScale());
                    batches.Add(mesh, tex,
                                MakeInstance(tex, m, mat.color, mat.emissionColor, mat.OutlineWidth(),
                                             mat.TileSize(), mr->castShadows),
                                bit);
                } else if (auto* fig = dynamic_cast<CharacterFigure*>(c.get())) {
                    const Matrix4x4 base =
                        Matrix4x4::TRS(o->node.Position(), o->node.Rotation(), o->node.LossyScale());
                    // A part's matrix is relative to its figure, so it stands on the right: the
                    // part is placed first, then carried by the object's transform.
                    for (const auto& part : fig->Pose()) {
                        auto mesh = Mesh::Get(part.mesh);
                        batches.Add(
                            mesh.get(), nullptr,
                            MakeInstance(nullptr, base * part.local, part.color, part.emission, 0, 0, true),
                            bit);
                    }
                } else if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) {
                    // Borrowed pointer: the component has to outlive the scene's use of it.
                    scene.particles.push_back(ps);
                } else if (auto* tm = dynamic_cast<TextMesh*>(c.get())) {
                    scene.texts.push_back(tm);
                }
            }
        }
    }
    GatherLights(scene);
}

}  // namespace qm
