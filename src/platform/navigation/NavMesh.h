#pragma once
// The navigation mesh of the running engine (Recast and Detour's tile cache behind a
// pimpl). Baked when a scene has loaded, or on first use, from the solid colliders
// below NavMeshStatic objects, for the walker of the scene's NavMeshSettings. The
// bake is cached in the data folder under a hash of the geometry and settings.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"

namespace qm {

class NavAgent;
class NavMeshObstacle;
class OffMeshLink;

class NavMesh : public EngineSystem {
public:
    static constexpr int AllAreas = -1;

    NavMesh();
    ~NavMesh() override;

    // The running engine's navigation mesh; a missing one is reported (InstallEngineSystems adds it).
    static NavMesh* Get();
    // The same, quietly null when there is none.
    static NavMesh* GetOrNull();

    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);

    // Bakes now from the active scene (or loads the cached bake); false when nothing is walkable.
    bool Bake();
    bool IsBaked() const;
    // Where the last bake came from.
    bool LoadedFromCache() const { return fromCache_; }
    const std::string& CachePath() const { return cachePath_; }
    // Bumped whenever the walkable surface or a link's state changed: agents replan.
    uint64_t Version() const { return version_; }

    void BeginFrame() override;
    void EndFrame() override;
    void OnSceneLoaded(Scene&) override;
    void OnSceneUnloading() override;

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
    void PlanPath(Vector3 source, Vector3 target, NavMeshPath& path, std::vector<int>* linkAtCorner) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool fromCache_ = false;
    std::string cachePath_;
    uint64_t version_ = 1;
    bool carvingDirty_ = false;
};

}  // namespace qm
