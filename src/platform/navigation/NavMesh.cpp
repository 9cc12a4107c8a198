#include "platform/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Assert.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/navigation/NavMeshTileBuilder.h"
#include "platform/navigation/OffMeshLink.h"
#include "platform/storage/DataFolder.h"

namespace qm {
namespace {

constexpr unsigned short kWalk = 1;
constexpr unsigned short kLinkOpen = 2;
constexpr unsigned short kLinkClosed = 4;
constexpr unsigned char kAreaGround = 0;
constexpr unsigned char kAreaLink = 1;
constexpr int kMaxPolys = 512;

Vector3 V(const float* f) {
    return {f[0], f[1], f[2]};
}

}  // namespace

struct NavMesh::Impl : dtTileCacheMeshProcess {
    NavMesh* owner = nullptr;
    NavMeshSettings settings;  // values only
    dtTileCacheAlloc alloc;
    CopyCompressor comp;
    dtNavMesh* mesh = nullptr;
    dtTileCache* cache = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    dtQueryFilter walkFilter;             // the surface without the links
    std::vector<Ref<OffMeshLink>> links;  // by id
    std::vector<float> conVerts, conRads;
    std::vector<unsigned short> conFlags;
    std::vector<unsigned char> conAreas, conDirs;
    std::vector<unsigned int> conIds;
    float orig[3] = {0, 0, 0};
    float tileWorld = 1;
    int tw = 0, th = 0;
    bool baked = false;

    Impl() {
        filter.setIncludeFlags(kWalk | kLinkOpen);
        filter.setExcludeFlags(0);
        walkFilter.setIncludeFlags(kWalk);
        walkFilter.setExcludeFlags(kLinkOpen | kLinkClosed);
    }
    ~Impl() override { Free(); }

    void Free() {
        if (query) dtFreeNavMeshQuery(query);
        if (cache) dtFreeTileCache(cache);
        if (mesh) dtFreeNavMesh(mesh);
        query = nullptr;
        cache = nullptr;
        mesh = nullptr;
        baked = false;
    }

    static bool Open(OffMeshLink* l) { return l && l->IsActiveAndEnabled() && l->Activated(); }

    void GatherLinks() {
        conVerts.clear(), conRads.clear(), conFlags.clear(), conAreas.clear(), conDirs.clear(),
            conIds.clear();
        for (size_t i = 0; i < links.size(); ++i) {
            OffMeshLink* l = links[i].Get();
            if (!l || !l->startTransform || !l->endTransform) continue;
            Vector3 a = l->startTransform->Position(), b = l->endTransform->Position();
            conVerts.insert(conVerts.end(), {a.x, a.y, a.z, b.x, b.y, b.z});
            conRads.push_back(settings.agentRadius + settings.cellSize * 2);
            conFlags.push_back(Open(l) ? kLinkOpen : kLinkClosed);
            conAreas.push_back(kAreaLink);
            conDirs.push_back(l->biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
            conIds.push_back(static_cast<unsigned int>(i));
        }
    }

    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = kAreaGround;
            polyFlags[i] = kWalk;
        }
        GatherLinks();
        params->offMeshConVerts = conVerts.data();
        params->offMeshConRad = conRads.data();
        params->offMeshConFlags = conFlags.data();
        params->offMeshConAreas = conAreas.data();
        params->offMeshConDir = conDirs.data();
        params->offMeshConUserID = conIds.data();
        params->offMeshConCount = static_cast<int>(conIds.size());
    }

    dtTileCacheParams CacheParams(const NavMeshGeometry& g) const {
        dtTileCacheParams p{};
        rcVcopy(p.orig, g.bmin);
        p.cs = settings.cellSize;
        p.ch = settings.cellHeight;
        p.width = settings.tileSize;
        p.height = settings.tileSize;
        p.walkableHeight = settings.agentHeight;
        p.walkableRadius = settings.agentRadius;
        p.walkableClimb = settings.agentClimb;
        p.maxSimplificationError = 1.3f;
        p.maxTiles = tw * th * kMaxLayersPerTile;
        p.maxObstacles = 256;
        return p;
    }

    bool Init(const NavMeshGeometry& g) {
        Free();
        int gw = 0, gh = 0;
        rcCalcGridSize(g.bmin, g.bmax, settings.cellSize, &gw, &gh);
        tw = (gw + settings.tileSize - 1) / settings.tileSize;
        th = (gh + settings.tileSize - 1) / settings.tileSize;
        tileWorld = settings.tileSize * settings.cellSize;
        rcVcopy(orig, g.bmin);
        dtTileCacheParams tcp = CacheParams(g);
        cache = dtAllocTileCache();
        if (!cache || dtStatusFailed(cache->init(&tcp, &alloc, &comp, this))) return false;
        dtNavMeshParams np{};
        rcVcopy(np.orig, g.bmin);
        np.tileWidth = tileWorld;
        np.tileHeight = tileWorld;
        int tileBits =
            std::min(static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tcp.maxTiles)))), 14);
        np.maxTiles = 1 << tileBits;
        np.maxPolys = 1 << (22 - tileBits);
        mesh = dtAllocNavMesh();
        if (!mesh || dtStatusFailed(mesh->init(&np))) return false;
        query = dtAllocNavMeshQuery();
        return query && dtStatusSucceed(query->init(mesh, 2048));
    }

    bool AddTiles(const std::vector<std::vector<unsigned char>>& tiles) {
        for (const auto& t : tiles) {
            auto* data = static_cast<unsigned char*>(dtAlloc(t.size(), DT_ALLOC_PERM));
            std::memcpy(data, t.data(), t.size());
            dtCompressedTileRef ref = 0;
            if (dtStatusFailed(
                    cache->addTile(data, static_cast<int>(t.size()), DT_COMPRESSEDTILE_FREE_DATA, &ref))) {
                dtFree(data);
                return false;
            }
        }
        for (int ty = 0; ty < th; ++ty)
            for (int tx = 0; tx < tw; ++tx)
                if (dtStatusFailed(cache->buildNavMeshTilesAt(tx, ty, mesh))) return false;
        return true;
    }

    // The walker to bake for, kept within what Recast can build.
    void UseSettings(const NavMeshSettings* s) {
        NavMeshSettings defaults;
        if (!s) s = &defaults;
        settings.agentRadius = std::max(s->agentRadius, 0.01f);
        settings.agentHeight = std::max(s->agentHeight, 0.1f);
        settings.agentClimb = std::max(s->agentClimb, 0.0f);
        settings.agentSlope = Mathf::Clamp(s->agentSlope, 0.0f, 89.0f);
        settings.cellSize = std::max(s->cellSize, 0.02f);
        settings.cellHeight = std::max(s->cellHeight, 0.01f);
        settings.tileSize = Mathf::Clamp(s->tileSize, 16, 255);
    }

    enum class CacheUse { Loaded, Missing, Unusable };
    // Takes the bake kept at `path` when it is there and good; a bad one is moved aside.
    CacheUse LoadCached(uint64_t key, const std::string& path) {
        NavMeshCache::Loaded c = NavMeshCache::Load(path, key, tw, th);
        if (c.status == NavMeshCache::Status::Missing) return CacheUse::Missing;
        if (c.status == NavMeshCache::Status::Loaded && AddTiles(c.layers)) {
            baked = true;
            return CacheUse::Loaded;
        }
        const std::string why = c.status == NavMeshCache::Status::Loaded ? "tiles rejected" : c.why;
        Log::Error("NavMesh: cache " + path + " is " + why + "; rebuilding");
        DataFolder::MoveAside(path, why);
        return CacheUse::Unusable;
    }

    // Builds every tile from the geometry; `tiles` gets the layers for the cache.
    bool Build(const NavMeshGeometry& g, NavTileLayers& tiles) {
        rcContext ctx(false);
        for (int ty = 0; ty < th; ++ty)
            for (int tx = 0; tx < tw; ++tx) BuildTileLayers(g, settings, tx, ty, comp, ctx, tiles);
        if (!AddTiles(tiles)) {
            Log::Error("NavMesh: building the tiles failed");
            Free();
            return false;
        }
        baked = true;
        return true;
    }

    void SetLinkFlags(int id, unsigned short flags) {
        if (!mesh) return;
        const dtNavMesh* cm = mesh;
        for (int i = 0; i < cm->getMaxTiles(); ++i) {
            const dtMeshTile* tile = cm->getTile(i);
            if (!tile || !tile->header) continue;
            for (int k = 0; k < tile->header->offMeshConCount; ++k) {
                const dtOffMeshConnection& con = tile->offMeshCons[k];
                if (static_cast<int>(con.userId) != id) continue;
                mesh->setPolyFlags(mesh->getPolyRefBase(tile) | static_cast<dtPolyRef>(con.poly), flags);
            }
        }
    }
};

// ---------------------------------------------------------------------------

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
}
NavMesh::~NavMesh() = default;

REGISTER_ENGINE_SYSTEM(Navigation, [](Engine& e, Devices) { InstallSystem<NavMesh>(e); });

NavMesh* NavMesh::Get() {
    return RequireSystem<NavMesh>("NavMesh");
}
NavMesh* NavMesh::GetOrNull() {
    return FindSystem<NavMesh>();
}

bool NavMesh::IsBaked() const {
    return impl_->baked;
}

void NavMesh::EnsureBaked() {
    if (!impl_->baked) Bake();
}

void NavMesh::OnSceneLoaded(Scene&) {
    Bake();
}

void NavMesh::OnSceneUnloading() {
    impl_->Free();
    impl_->links.clear();
    ++version_;
}

// Gathers the walkable geometry, then loads the bake kept for it or builds and keeps one.
bool NavMesh::Bake() {
    Impl& m = *impl_;
    Engine* engine = Engine::Current();
    m.Free();
    ++version_;
    fromCache_ = false;
    tookPrepared_ = false;
    cachePath_.clear();
    if (!engine) return false;
    m.UseSettings(engine->FindObjectOfType<NavMeshSettings>());
    const NavMeshGeometry g = NavMeshGeometry::Gather(*engine);
    for (OffMeshLink* l : engine->FindObjectsOfType<OffMeshLink>(true)) AddLink(*l);
    if (g.tris.empty()) {
        prepared_.reset();
        Log::Warn("NavMesh: no walkable geometry (no colliders below a NavMeshStatic)");
        return false;
    }
    const uint64_t key = NavMeshCache::Key(g, m.settings);
    cachePath_ = NavMeshCache::PathFor(key);
    if (TakePrepared(key)) return true;
    return LoadOrBuild(m, g, key, cachePath_, fromCache_);
}

bool NavMesh::LoadOrBuild(Impl& m, const NavMeshGeometry& g, uint64_t key, const std::string& path,
                          bool& fromCache) {
    fromCache = false;
    if (!m.Init(g)) {
        Log::Error("NavMesh: could not set up the navigation mesh");
        m.Free();
        return false;
    }
    switch (m.LoadCached(key, path)) {
        case Impl::CacheUse::Loaded:
            fromCache = true;
            return true;
        case Impl::CacheUse::Unusable:
            if (!m.Init(g)) return false;  // it may have taken some tiles
            break;
        case Impl::CacheUse::Missing:
            break;
    }
    NavTileLayers tiles;
    if (!m.Build(g, tiles)) return false;
    NavMeshCache::Store(path, key, m.tw, m.th, tiles);
    return true;
}

namespace {

// Whether `o` and all above it are shown and its root is one of `roots`.
bool ShownBelow(const SceneObject& o, const std::vector<SceneObject*>& roots) {
    const SceneObject* top = &o;
    for (const SceneObject* p = &o; p; p = p->Parent()) {
        if (!p->ActiveSelf()) return false;
        top = p;
    }
    return std::find(roots.begin(), roots.end(), top) != roots.end();
}

void CollectShownLinks(SceneObject& o, std::vector<Ref<OffMeshLink>>& out) {
    if (!o.ActiveSelf()) return;
    for (OffMeshLink* l : o.GetComponents<OffMeshLink>())
        if (l->Enabled()) out.emplace_back(l);
    for (Node* c : o.node.Children()) CollectShownLinks(c->Owner(), out);
}

// The links of the dormant scene in the order its wake registers them: the shown ones as they
// are enabled, parents first, then the rest as the bake finds them.
std::vector<Ref<OffMeshLink>> DormantLinks(const Engine& engine, const std::vector<SceneObject*>& roots) {
    std::vector<Ref<OffMeshLink>> links;
    for (SceneObject* r : roots) CollectShownLinks(*r, links);
    for (const auto& up : engine.Objects()) {
        const SceneObject* top = up.get();
        while (top->Parent()) top = top->Parent();
        if (up->IsDestroyPending() || std::find(roots.begin(), roots.end(), top) == roots.end()) continue;
        for (OffMeshLink* l : up->GetComponents<OffMeshLink>())
            if (std::none_of(links.begin(), links.end(),
                             [l](const Ref<OffMeshLink>& k) { return k.Get() == l; }))
                links.emplace_back(l);
    }
    return links;
}

}  // namespace

void NavMesh::PrepareScene(const std::vector<SceneObject*>& roots) {
    prepared_.reset();
    Engine* engine = Engine::Current();
    if (!engine) return;
    auto p = std::make_unique<Impl>();
    p->owner = this;
    const NavMeshSettings* settings = nullptr;
    for (const auto& up : engine->Objects())
        if (!settings && !up->IsDestroyPending() && ShownBelow(*up, roots))
            settings = up->GetComponent<NavMeshSettings>();
    p->UseSettings(settings);
    const NavMeshGeometry g = NavMeshGeometry::GatherDormant(*engine, roots);
    if (g.tris.empty()) return;
    p->links = DormantLinks(*engine, roots);
    const uint64_t key = NavMeshCache::Key(g, p->settings);
    bool fromCache = false;
    if (!LoadOrBuild(*p, g, key, NavMeshCache::PathFor(key), fromCache)) return;
    p->GatherLinks();  // what the tiles were built with, for TakePrepared to compare
    prepared_ = std::move(p);
    preparedKey_ = key;
    preparedFromCache_ = fromCache;
}

bool NavMesh::TakePrepared(uint64_t key) {
    std::unique_ptr<Impl> p = std::move(prepared_);
    if (!p || preparedKey_ != key || p->links.size() != impl_->links.size()) return false;
    for (size_t i = 0; i < p->links.size(); ++i)
        if (p->links[i].Get() != impl_->links[i].Get()) return false;
    // The links' ends and directions went into the tiles; whether each is open did not.
    impl_->GatherLinks();
    if (p->conVerts != impl_->conVerts || p->conDirs != impl_->conDirs) return false;
    impl_ = std::move(p);
    fromCache_ = preparedFromCache_;
    tookPrepared_ = true;
    for (const Ref<OffMeshLink>& l : impl_->links)
        if (OffMeshLink* link = l.Get()) LinkChanged(*link);
    return true;
}

void NavMesh::AddLink(OffMeshLink& link) {
    QM_ASSERT(link.gameObject(), "a link joins the mesh from its OnEnable: add it to an object first");
    if (!link.gameObject()) return;
    Impl& m = *impl_;
    if (link.id_ < 0 || static_cast<size_t>(link.id_) >= m.links.size() ||
        m.links[static_cast<size_t>(link.id_)].Get() != &link) {
        link.id_ = static_cast<int>(m.links.size());
        m.links.emplace_back(&link);
        if (m.baked && link.startTransform) {
            // Registered after the bake: rebuild the tile its start lies in.
            Vector3 p = link.startTransform->Position();
            int tx = static_cast<int>(std::floor((p.x - m.orig[0]) / m.tileWorld));
            int ty = static_cast<int>(std::floor((p.z - m.orig[2]) / m.tileWorld));
            if (tx >= 0 && ty >= 0 && tx < m.tw && ty < m.th) m.cache->buildNavMeshTilesAt(tx, ty, m.mesh);
        }
    }
    LinkChanged(link);
}

void NavMesh::LinkChanged(OffMeshLink& link) {
    if (link.id_ < 0) return;
    impl_->SetLinkFlags(link.id_, Impl::Open(&link) ? kLinkOpen : kLinkClosed);
    ++version_;
}

OffMeshLink* NavMesh::LinkById(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= impl_->links.size()) return nullptr;
    return impl_->links[static_cast<size_t>(id)].Get();
}

void NavMesh::PlaceObstacle(NavMeshObstacle& o) {
    QM_ASSERT(o.gameObject(), "an obstacle is placed from its OnEnable: add it to an object first");
    QM_ASSERT(o.center.IsFinite() && o.size.IsFinite() && o.size.x >= 0 && o.size.y >= 0 && o.size.z >= 0,
              "an obstacle's centre is finite and its size finite and 0 or more: give it a real box");
    if (!o.gameObject()) return;
    EnsureBaked();
    Impl& m = *impl_;
    if (o.placed_ && m.cache) m.cache->removeObstacle(o.ref_);
    o.placed_ = false;
    o.poseVersion_ = o.node().PoseVersion();
    o.placedCenter_ = o.center;
    o.placedSize_ = o.size;
    carvingDirty_ = true;
    if (!o.carving || !m.cache || !o.center.IsFinite() || !o.size.IsFinite()) return;
    Node& n = o.node();
    Vector3 c = n.TransformPoint(o.center);
    Vector3 half = Vector3::Scale(o.size, n.LossyScale()) * 0.5f;
    Vector3 fwd = n.Forward();
    // Detour turns the box the other way round the vertical axis.
    float yaw = std::atan2(fwd.x, fwd.z);
    float center[3] = {c.x, c.y, c.z}, ext[3] = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    dtObstacleRef ref = 0;
    if (dtStatusFailed(m.cache->addBoxObstacle(center, ext, -yaw, &ref))) {
        Log::Warn("NavMesh: obstacle on " + o.gameObject()->Path() +
                  " could not be added (too many at once)");
        return;
    }
    o.ref_ = ref;
    o.placed_ = true;
}

void NavMesh::RemoveObstacle(NavMeshObstacle& o) {
    if (o.placed_ && impl_->cache) impl_->cache->removeObstacle(o.ref_);
    o.placed_ = false;
    carvingDirty_ = true;
}

void NavMesh::UpdateCarving() {
    Impl& m = *impl_;
    if (!m.cache || !carvingDirty_) return;
    carvingDirty_ = false;
    bool upToDate = false;
    for (int i = 0; i < 256 && !upToDate; ++i)
        if (dtStatusFailed(m.cache->update(0, m.mesh, &upToDate))) break;
    {
        ++version_;
        // Rebuilt tiles start with the links' flags as baked; bring them up to date.
        for (size_t i = 0; i < m.links.size(); ++i)
            if (OffMeshLink* l = m.links[i].Get())
                m.SetLinkFlags(static_cast<int>(i), Impl::Open(l) ? kLinkOpen : kLinkClosed);
    }
}

void NavMesh::BeginFrame() {
    UpdateCarving();
}

// Obstacles moved or resized in LateUpdate carve before the next frame's agents move.
void NavMesh::EndFrame() {
    UpdateCarving();
}

bool NavMesh::FindNearest(Vector3 p, Vector3 halfExtents, uint64_t* poly, Vector3* nearest) const {
    QM_ASSERT(p.IsFinite(), "a point to find on the mesh is finite: check what it was computed from");
    QM_ASSERT(halfExtents.IsFinite() && halfExtents.x >= 0 && halfExtents.y >= 0 && halfExtents.z >= 0,
              "the box searched around a point is finite and 0 or more each way");
    Impl& m = *impl_;
    // Detour turns these into tile numbers: a NaN or an infinity there is undefined.
    if (!m.query || !p.IsFinite() || !halfExtents.IsFinite()) return false;
    float pos[3] = {p.x, p.y, p.z}, ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z}, out[3];
    dtPolyRef ref = 0;
    if (dtStatusFailed(m.query->findNearestPoly(pos, ext, &m.filter, &ref, out)) || !ref) return false;
    if (poly) *poly = ref;
    if (nearest) *nearest = V(out);
    return true;
}

Vector3 NavMesh::MoveAlongSurface(uint64_t& poly, Vector3 from, Vector3 to) const {
    QM_ASSERT(from.IsFinite() && to.IsFinite(), "a walk along the mesh goes between finite points");
    Impl& m = *impl_;
    if (!m.query || !poly || !from.IsFinite() || !to.IsFinite()) return from;
    float s[3] = {from.x, from.y, from.z}, e[3] = {to.x, to.y, to.z}, r[3];
    dtPolyRef visited[16];
    int n = 0;
    if (dtStatusFailed(
            m.query->moveAlongSurface(static_cast<dtPolyRef>(poly), s, e, &m.filter, r, visited, &n, 16)) ||
        n == 0)
        return from;
    poly = visited[n - 1];
    float h = r[1];
    if (dtStatusSucceed(m.query->getPolyHeight(visited[n - 1], r, &h))) r[1] = h;
    return V(r);
}

void NavMesh::PlanPath(Vector3 source, Vector3 target, NavMeshPath& path, std::vector<int>* linkAtCorner,
                       bool throughLinks) const {
    Impl& m = *impl_;
    const dtQueryFilter& filter = throughLinks ? m.filter : m.walkFilter;
    QM_ASSERT(source.IsFinite() && target.IsFinite(),
              "a path goes between finite points: check what they were computed from");
    path.ClearCorners();
    if (linkAtCorner) linkAtCorner->clear();
    if (!m.query || !source.IsFinite() || !target.IsFinite()) return;
    const float r = m.settings.agentRadius;
    dtPolyRef startRef = 0, endRef = 0;
    float sp[3] = {source.x, source.y, source.z}, tp[3] = {target.x, target.y, target.z};
    float ns[3], ne[3];
    float extNear[3] = {r * 2 + 0.5f, m.settings.agentHeight, r * 2 + 0.5f};
    float extFar[3] = {20, 20, 20};
    m.query->findNearestPoly(sp, extNear, &filter, &startRef, ns);
    if (!startRef) return;  // invalid
    bool reachableEnd = true;
    m.query->findNearestPoly(tp, extNear, &filter, &endRef, ne);
    if (!endRef) {
        reachableEnd = false;
        m.query->findNearestPoly(tp, extFar, &filter, &endRef, ne);
        if (!endRef) return;
    }
    dtPolyRef polys[kMaxPolys];
    int np = 0;
    dtStatus st = m.query->findPath(startRef, endRef, ns, ne, &filter, polys, &np, kMaxPolys);
    if (dtStatusFailed(st) || np == 0) return;
    bool partial = !reachableEnd || dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[np - 1] != endRef;
    float ep[3];
    rcVcopy(ep, ne);
    if (polys[np - 1] != endRef) m.query->closestPointOnPoly(polys[np - 1], ne, ep, nullptr);
    float straight[kMaxPolys * 3];
    unsigned char flags[kMaxPolys];
    dtPolyRef refs[kMaxPolys];
    int ns2 = 0;
    m.query->findStraightPath(ns, ep, polys, np, straight, flags, refs, &ns2, kMaxPolys, 0);
    if (ns2 == 0) return;
    for (int i = 0; i < ns2; ++i) {
        path.corners.push_back(V(&straight[i * 3]));
        if (!linkAtCorner) continue;
        int id = -1;
        if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)
            if (const dtOffMeshConnection* con = m.mesh->getOffMeshConnectionByRef(refs[i]))
                id = static_cast<int>(con->userId);
        linkAtCorner->push_back(id);
    }
    // Planned from a link's very start, Detour folds the link's start into the path's start
    // and drops its flag; the first polygon after the start then is the link.
    if (linkAtCorner && !linkAtCorner->empty() && (*linkAtCorner)[0] < 0 && np > 1)
        if (const dtOffMeshConnection* con = m.mesh->getOffMeshConnectionByRef(polys[1])) {
            const Vector3 at = path.corners[0];
            auto near = [&](const float* p) { return std::hypot(p[0] - at.x, p[2] - at.z) < 0.05f; };
            const int id = static_cast<int>(con->userId);
            const bool listed =
                std::find(linkAtCorner->begin(), linkAtCorner->end(), id) != linkAtCorner->end();
            if (!listed && (near(&con->pos[0]) || near(&con->pos[3]))) (*linkAtCorner)[0] = id;
        }
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    NavMesh* n = Get();
    path.ClearCorners();
    if (!n) return false;
    n->EnsureBaked();
    n->PlanPath(source, target, path, nullptr, (areaMask & (1 << kAreaLink)) != 0);
    return path.status != NavMeshPathStatus::PathInvalid;
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int) {
    QM_ASSERT(std::isfinite(maxDistance),
              "SamplePosition searches a finite distance: give the farthest it may be");
    hit = NavMeshHit{};
    NavMesh* n = Get();
    if (!n || !(maxDistance > 0) || !std::isfinite(maxDistance)) return false;
    n->EnsureBaked();
    Vector3 nearest;
    if (!n->FindNearest(sourcePosition, Vector3::One() * maxDistance, nullptr, &nearest)) return false;
    float d = Vector3::Distance(nearest, sourcePosition);
    if (d > maxDistance) return false;
    hit.position = nearest;
    hit.distance = d;
    hit.hit = true;
    return true;
}

}  // namespace qm
