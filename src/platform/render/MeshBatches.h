#pragma once
// The frame's meshes, batched: every instance of one mesh with one texture in one batch (and
// those with a highlight outline again by mesh), culled to each view and drawn instanced.
#include <cstdint>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace qm {

class Mesh;
class MeshPrograms;
class Sprite;
class TextureCache;

// Instances of one mesh with one texture: all of them, then those in view (nearest first) in
// four lists: mirrored ones (negative scale) apart as their winding flips, and those only a
// few pixels wide apart, drawn with the mesh's coarse version when it has one.
struct MeshBatch {
    Mesh* mesh = nullptr;
    const Sprite* texture = nullptr;
    std::vector<MeshInstance> all;
    std::vector<uint32_t> bits;  // of each instance in `all`: its object's layer bit
    // [coarse * 2 + mirrored]; each in lists by the mask of the view's lamps that reach them
    std::vector<MeshInstance> view[4];
    std::vector<uint16_t> masks[4];
    float nearest = 0;      // squared distance of the nearest instance in view
    float highest = 0;      // the height of the highest instance in view
    bool shadowed = false;  // some instance in view reaches into the shadow map's square
    bool Empty() const { return view[0].empty() && view[1].empty() && view[2].empty() && view[3].empty(); }
};

class MeshBatches {
public:
    void Init();
    // Empties every batch for a new frame (the batches themselves are kept, with their storage).
    void Clear();
    // One instance of `mesh` with `texture` (null: none); an outline width over 0 outlines it too.
    void Add(Mesh* mesh, const Sprite* texture, const MeshInstance& inst, uint32_t layerBit);

    std::map<std::pair<Mesh*, const Sprite*>, MeshBatch> batches;
    std::map<Mesh*, MeshBatch> outlines;

    // What Prepare did.
    enum class Preparing {
        Ready,     // everything was uploaded already
        Finished,  // it uploaded the last of what was missing
        Pending    // it spent its time and left some for the next frames
    };
    // Uploads the meshes and textures of the gathered instances that are not uploaded yet, in
    // view or not, for about `budgetMs` (at least one).
    Preparing Prepare(TextureCache& textures, double budgetMs);

    // Culls a batch to the view (Culling.cpp).
    void Cull(MeshBatch& b, const RenderView& v);
    // Every list of a culled batch with the program in use (the shadow map, the outlines).
    void DrawCulled(MeshBatch& b, DrawCounts& counts);
    // A culled batch in a view: each run of instances lit by the same lamps with its own program.
    void DrawLit(MeshBatch& b, const RenderView& v, int features, MeshPrograms& programs, DrawCounts& counts);
    // One instance of `mesh` with the program in use.
    void DrawOne(Mesh& mesh, const MeshInstance& inst, DrawCounts& counts);

    // The highlight outlines, after the solid meshes: each hull inside out for its rim, then a faint glow.
    void DrawOutlines(const RenderView& v, MeshPrograms& programs, DrawCounts& counts);
    // The solid meshes: the batches whose nearest instance is nearest first.
    void DrawSolid(const RenderView& v, MeshPrograms& programs, TextureCache& textures, DrawCounts& counts);

private:
    // The mesh's buffers in this GL context, made on first draw; false for a mesh that cannot
    // be drawn (refused with a logged error).
    bool Upload(Mesh& m);
    void BindInstances(Mesh& m);
    void DrawList(Mesh& mesh, bool mirrored, const MeshInstance* first, size_t count, DrawCounts& counts);
    uint32_t instanceVbo_ = 0;
    std::vector<MeshBatch*> drawOrder_;
    std::vector<std::pair<float, uint32_t>> order_;  // the culling's scratch
    std::unordered_set<const Mesh*> refused_;        // broken meshes already reported
};

}  // namespace qm
