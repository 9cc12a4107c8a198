#pragma once
// The navigation mesh of the running engine (Recast and Detour's tile cache behind a
// pimpl). Baked when a scene has loaded, or on first use, from the solid colliders
// below NavMeshStatic objects, for the walker of the scene's NavMeshSettings. The
// bake is cached in the data folder under a hash of the geometry and settings. A background
// load bakes (or loads the cached bake) for the scene it built dormant, and the scene's
// wake takes that bake when the geometry and links are still the same.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"

namespace qm {

class NavAgent;
struct NavMeshGeometry;
class NavMeshObstacle;
class OffMeshLink;

class NavMesh : public EngineSystem {
public:
    static constexpr int AllAreas = -1;
    // The walkable surface alone: a path that takes no off-mesh link (a walker who cannot jump
    // a window sill or a fence).
    static constexpr int WalkableArea = 1;

    NavMesh();
    ~NavMesh() override;

    // The running engine's navigation mesh; a missing one is reported (InstallEngineSystems adds it).
    static NavMesh* Get();
    // The same, quietly null when there is none.
    static NavMesh* GetOrNull();

    // `areaMask`: AllAreas, or WalkableArea to keep off the links.
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);

    // Bakes now from the active scene (or loads the cached bake); false when nothing is walkable.
    bool Bake();
    bool IsBaked() const;
    // Where the last bake came from.
    bool LoadedFromCache() const { return fromCache_; }
    // Whether the last bake was the one a background load made before the scene woke.
    bool TookPreparedBake() const { return tookPrepared_; }
    const std::string& CachePath() const { return cachePath_; }
    // Bumped whenever the walkable surface or a link's state changed: agents replan.
    uint64_t Version() const { return version_; }

    void BeginFrame() override;
    void EndFrame() override;
    void OnSceneLoaded(Scene&) override;
    void OnSceneUnloading() override;
    void PrepareScene(const std::vector<SceneObject*>& roots) override;

    // Called by the components.
    void AddLink(OffMeshLink& link);
    void LinkChanged(OffMeshLink& link);
    OffMeshLink* LinkById(int id) const;
    void PlaceObstacle(NavMeshObstacle& o);
    void RemoveObstacle(NavMeshObstacle& o);
    // Applies pending carving now.
    void UpdateCarving();

    // Bakes when nothing is baked yet.
    void EnsureBaked();

    // For agents: polygons as opaque numbers.
    bool FindNearest(Vector3 p, Vector3 halfExtents, uint64_t* poly, Vector3* nearest) const;
    // Walks from `from` toward `to` without leaving the surface; updates `poly`.
    Vector3 MoveAlongSurface(uint64_t& poly, Vector3 from, Vector3 to) const;
    // The path with, for each corner, whether an off-mesh link starts there (its link id, else -1).
    // `throughLinks` false keeps it to the walkable surface.
    void PlanPath(Vector3 source, Vector3 target, NavMeshPath& path, std::vector<int>* linkAtCorner,
                  bool throughLinks = true) const;

private:
    struct Impl;
    // Loads the bake kept for `g` into `m`, or builds and keeps one; false when that fails.
    bool LoadOrBuild(Impl& m, const NavMeshGeometry& g, uint64_t key, const std::string& path,
                     bool& fromCache);
    // Takes the bake made by PrepareScene when it was made for this key and these links.
    bool TakePrepared(uint64_t key);

    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Impl> prepared_;  // the next scene's bake, made while it was dormant
    uint64_t preparedKey_ = 0;
    bool preparedFromCache_ = false;
    bool tookPrepared_ = false;
    bool fromCache_ = false;
    std::string cachePath_;
    uint64_t version_ = 1;
    bool carvingDirty_ = false;
};

}  // namespace qm
