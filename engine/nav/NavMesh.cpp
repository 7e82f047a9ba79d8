/*
 * Bakes the scene's static colliders into a Detour navigation mesh and answers position, path and
 * ray queries on it. Build gathers collider triangles, rasterizes them tile by tile into layers
 * kept in a tile cache, turns those layers into mesh tiles, and then creates the path query and
 * the crowd on top. The results live in the single NavWorld, which Build releases and refills, so
 * queries fail until a Build has succeeded. Once built, the frame loop drives Step, which brings
 * obstacles, mesh tiles, crowd and agents up to date in that order.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ISystem.h"
#include "engine/scene/Transform.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine
{
namespace
{
// Cap on stacked floors baked in one tile column. RasterizeTile drops the layers past it, and
// Build sizes both the tile cache and the mesh by it, so these uses must agree.
constexpr int kLayersPerTile = 4;
// Polygon flags are 16 bits wide with one bit per area, so area numbers run from 0 to 15.
constexpr int kMaxAreas = 16;
// Reach used to snap path ends onto the mesh.
constexpr float kSnapReach[3] = {2.0f, 4.0f, 2.0f};

// Tiles are stored as they are: they are small and rebuilt from memory only when an obstacle changes.
struct PlainCompressor final : dtTileCacheCompressor
{
    // Output is as long as input, so this bound is exact and the buffer sized from it fits the
    // copy.
    int maxCompressedSize(const int pBufferSize) override { return pBufferSize; }
    dtStatus compress(const unsigned char* pBuffer, const int pSize, unsigned char* pOut, const int pMax,
                      int* pOutSize) override
    {
        // The size test has to come before the copy, since memcpy knows nothing of the room in
        // pOut.
        if (pSize > pMax) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(pOut, pBuffer, static_cast<std::size_t>(pSize));
        *pOutSize = pSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* pIn, const int pSize, unsigned char* pBuffer, const int pMax,
                        int* pOutSize) override
    {
        if (pSize > pMax) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(pBuffer, pIn, static_cast<std::size_t>(pSize));
        *pOutSize = pSize;
        return DT_SUCCESS;
    }
};

// Baked walkable voxels become area 0; each polygon's flags hold its area's bit, which query filters test.
struct AreaFlags final : dtTileCacheMeshProcess
{
    // The tile cache calls this each time it builds a mesh tile, so tiles rebuilt after an
    // obstacle change get their areas and flags again.
    void process(dtNavMeshCreateParams* pParams, unsigned char* pAreas, unsigned short* pFlags) override
    {
        for (int i = 0; i < pParams->polyCount; ++i)
        {
            // Detour's walkable constant is 63, beyond kMaxAreas; left as it is, the polygon would
            // get no flag below and every filter would refuse it.
            if (pAreas[i] == DT_TILECACHE_WALKABLE_AREA) pAreas[i] = NavMesh::kWalkableArea;
            // Area 0 gives flag 1 and area 3 gives flag 8. An area of 16 or more gets 0, which
            // matches no include mask, so nothing can walk there.
            pFlags[i] = pAreas[i] < kMaxAreas ? static_cast<unsigned short>(1u << pAreas[i]) : 0;
        }
    }
};

// The tile cache keeps pointers to these three objects rather than copies, so they must outlive
// every cache made by Build.
PlainCompressor gCompressor;
AreaFlags gAreaFlags;
dtTileCacheAlloc gAlloc;

// Cuts an area mask to the width of the polygon flags: -1 becomes 0xffff, which accepts all 16
// areas.
unsigned short IncludeFlags(int pAreaMask) { return static_cast<unsigned short>(pAreaMask & 0xffff); }

// Triangle soup in the layout Recast reads: three floats per vertex, three vertex indices per
// triangle. Vertices should go in through AddVertex, as it also grows the bounds that later fix
// the tile grid's origin and size.
struct Geometry
{
    std::vector<float> verts;
    std::vector<int> tris;
    // The bounds start inside out, so the first vertex sets both ends.
    float bmin[3] = {1e30f, 1e30f, 1e30f};
    float bmax[3] = {-1e30f, -1e30f, -1e30f};

    // Returns the new vertex's index: after the third vertex there are 9 floats, and 9 / 3 - 1 =
    // 2.
    int AddVertex(Vector3 pV)
    {
        verts.insert(verts.end(), {pV.x, pV.y, pV.z});
        bmin[0] = std::min(bmin[0], pV.x), bmin[1] = std::min(bmin[1], pV.y), bmin[2] = std::min(bmin[2], pV.z);
        bmax[0] = std::max(bmax[0], pV.x), bmax[1] = std::max(bmax[1], pV.y), bmax[2] = std::max(bmax[2], pV.z);
        return static_cast<int>(verts.size() / 3 - 1);
    }
    // The walkable test reads the normal from the winding, so each face is wound to face pOutward.
    void AddQuad(const int pCorner[4], Vector3 pOutward)
    {
        // Corners must run around the quad's edge, since it is split along the diagonal from
        // corner 0 to corner 2. The normal of the first three corners is compared with pOutward;
        // if it points the other way, both triangles swap their last two indices.
        auto at = [&](int i) { return Vector3(verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]); };
        const Vector3 n = Vector3::Cross(at(pCorner[1]) - at(pCorner[0]), at(pCorner[2]) - at(pCorner[0]));
        if (Vector3::Dot(n, pOutward) >= 0)
            tris.insert(tris.end(), {pCorner[0], pCorner[1], pCorner[2], pCorner[0], pCorner[2], pCorner[3]});
        else
            tris.insert(tris.end(), {pCorner[0], pCorner[2], pCorner[1], pCorner[0], pCorner[3], pCorner[2]});
    }
    void AddBox(Vector3 pCenter, Quaternion pRotation, Vector3 pHalf)
    {
        int c[8];
        for (int i = 0; i < 8; ++i)
        {
            // The bits of i pick the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
            // (binary 101) is therefore +x, -y, +z.
            const Vector3 local((i & 1) ? pHalf.x : -pHalf.x, (i & 2) ? pHalf.y : -pHalf.y, (i & 4) ? pHalf.z : -pHalf.z);
            c[i] = AddVertex(pCenter + pRotation * local);
        }
        // Each row walks around one face in the corner numbering above and pairs with the normal
        // at the same position. The rows do not share one winding direction; AddQuad settles that.
        const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
        const Vector3 normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
        for (int f = 0; f < 6; ++f)
        {
            const int quad[4] = {c[faces[f][0]], c[faces[f][1]], c[faces[f][2]], c[faces[f][3]]};
            AddQuad(quad, pRotation * normals[f]);
        }
    }
};

// Collects what stands still: enabled, solid colliders without a rigidbody, on a layer in
// pLayerMask. The result is in world space and is empty when nothing qualifies.
Geometry GatherStaticColliders(std::int32_t pLayerMask)
{
    Geometry geo;
    for (const Ref<Collider>& collider : Object::FindObjectsOfType<Collider>())
    {
        if (!collider->isActiveAndEnabled() || collider->isTrigger() || collider->attachedRigidbody()) continue;
        const GameObject& go = *collider->gameObject();
        if (((1 << go.layer()) & pLayerMask) == 0) continue;
        // An active obstacle is left out because baked shapes stay in the tiles until the next
        // Build, even after the obstacle moves away.
        if (auto obstacle = go.GetComponent<NavMeshObstacle>(); obstacle && obstacle->isActiveAndEnabled()) continue;

        if (auto* box = dynamic_cast<BoxCollider*>(collider.Get()))
        {
            Vector3 position, scale;
            Quaternion rotation;
            box->GetWorldPose(position, rotation, scale);
            // A mirrored scale is negative, and negative half sizes would swap opposite faces so
            // that AddQuad wound them inward. Size 2 at scale -3 gives a half size of 3.
            const Vector3 size = box->size();
            geo.AddBox(position, rotation,
                       {std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f, std::abs(size.z * scale.z) * 0.5f});
        }
        else if (auto* meshCollider = dynamic_cast<MeshCollider*>(collider.Get()); meshCollider && meshCollider->sharedMesh())
        {
            const Mesh& mesh = *meshCollider->sharedMesh();
            const Transform& t = *collider->transform();
            // Mesh indices start at 0, so they are shifted past the vertices already gathered:
            // with 8 present, index 2 becomes 10.
            const int base = static_cast<int>(geo.verts.size() / 3);
            for (const Vector3& v : mesh.vertices()) geo.AddVertex(t.TransformPoint(v));
            for (int index : mesh.triangles()) geo.tris.push_back(base + index);
        }
        else
        {
            // Round shapes stand as their bounding boxes: close enough for walking on and around.
            const Bounds b = collider->bounds();
            // A mesh collider that has no mesh assigned also ends up here.
            geo.AddBox(b.center, Quaternion::identity(), b.extents);
        }
    }
    return geo;
}

// The navigation step, after every Update.
class NavSystem final : public ISystem
{
public:
    void Update() override;
};

// One instance with one address, so that the registration check in EnsureHooked recognizes it on
// later builds.
NavSystem& System()
{
    static NavSystem system;
    return system;
}

void EnsureHooked()
{
    if (!FrameLoop::IsRegistered(&System())) FrameLoop::RegisterSystem(&System());
}

// Bakes one tile column into the tile cache; the mesh itself is not touched until Build has
// rasterized every column. Returns false on the first failing step, leaving earlier layers in the
// cache for Build to release.
bool RasterizeTile(NavWorld& pWorld, const Geometry& pGeo, const rcConfig& pBase, int pTx, int pTy)
{
    rcConfig cfg = pBase;
    // Tile indices count along x and z, and height keeps the full range. With 48 cells of 0.25 a
    // tile is 12 wide, so tile 2 starts 24 past the origin.
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    cfg.bmin[0] = pBase.bmin[0] + static_cast<float>(pTx) * tileWorld;
    cfg.bmin[2] = pBase.bmin[2] + static_cast<float>(pTy) * tileWorld;
    cfg.bmax[0] = cfg.bmin[0] + tileWorld;
    cfg.bmax[2] = cfg.bmin[2] + tileWorld;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The tile is widened on all sides so that erosion near its edge sees the neighbouring
    // geometry. Build has already counted the same border into width and height.
    cfg.bmin[0] -= border, cfg.bmin[2] -= border, cfg.bmax[0] += border, cfg.bmax[2] += border;

    rcContext ctx(false);
    // The Recast objects are held with their own free functions, so each early return below
    // releases them.
    std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)> solid(rcAllocHeightfield(), rcFreeHeightField);
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    const int ntris = static_cast<int>(pGeo.tris.size() / 3);
    const int nverts = static_cast<int>(pGeo.verts.size() / 3);
    // Triangles start as unwalkable; the marking step only raises those flatter than the slope
    // limit.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, pGeo.verts.data(), nverts, pGeo.tris.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, pGeo.verts.data(), nverts, pGeo.tris.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return false;
    // The order matters: this filter can make low steps walkable, while the next two only take
    // walkability away, at ledges and under low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> chf(rcAllocCompactHeightfield(),
                                                                              rcFreeCompactHeightfield);
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
    // Pulls the walkable area back from walls and edges by the agent radius, so that the mesh
    // describes where an agent's centre may be.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;

    std::unique_ptr<rcHeightfieldLayerSet, void (*)(rcHeightfieldLayerSet*)> layers(rcAllocHeightfieldLayerSet(),
                                                                                   rcFreeHeightfieldLayerSet);
    // Splits overlapping floors into separate layers and trims the border off again, so
    // neighbouring tiles meet without overlap.
    if (!layers || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *layers)) return false;

    for (int i = 0; i < std::min(layers->nlayers, kLayersPerTile); ++i)
    {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = pTx;
        header.ty = pTy;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // The header stores grid sizes in bytes, which holds because Build limits the tile size to
        // 128.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&gCompressor, &header, layer.heights, layer.areas, layer.cons,
                                                 &data, &dataSize)))
            return false;
        // On success the cache owns the data and frees it with the tile. On failure ownership
        // stays here, hence the dtFree.
        if (dtStatusFailed(pWorld.tileCache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
        {
            dtFree(data);
            return false;
        }
    }
    return true;
}

// Smallest power of two not below v: 24 gives 32, while 0 and 1 give 1.
unsigned int NextPow2(unsigned int v)
{
    unsigned int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Logarithm rounded down: 32 gives 5, and 0 gives 0.
unsigned int Log2(unsigned int v)
{
    unsigned int r = 0;
    while (v >>= 1) ++r;
    return r;
}

} // namespace

NavWorld& NavWorld::Get()
{
    static NavWorld world;
    return world;
}

// Maps an area mask to a slot in the crowd's filter table, reusing the slot of an equal mask.
// Slots are only ever appended, and Release keeps them, so a slot number stays valid across
// rebuilds. A full table falls back to slot 0.
int NavWorld::FilterFor(int pAreaMask)
{
    const auto it = std::find(filterMasks.begin(), filterMasks.end(), pAreaMask);
    if (it != filterMasks.end()) return static_cast<int>(it - filterMasks.begin());
    if (filterMasks.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE)
    {
        log::Warning("Too many different agent area masks; this agent walks every area");
        return 0;
    }
    filterMasks.push_back(pAreaMask);
    const int slot = static_cast<int>(filterMasks.size() - 1);
    // Without a crowd the mask is only recorded; Build writes the recorded masks into the crowd it
    // creates.
    if (crowd) crowd->getEditableFilter(slot)->setIncludeFlags(IncludeFlags(pAreaMask));
    return slot;
}

// Detaches agents and obstacles first, while the crowd and the tile cache they refer to still
// exist. The agent and obstacle lists, settings and filter masks survive for the next Build. It
// also works on a half-built world, because Detour's free functions accept null.
void NavWorld::Release()
{
    for (NavMeshAgent* agent : agents) NavAgentDetach(*agent);
    for (NavMeshObstacle* obstacle : obstacles) NavObstacleDetach(*obstacle);
    // The crowd and the query point into the mesh, so they go before it.
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(tileCache);
    dtFreeNavMesh(mesh);
    crowd = nullptr;
    query = nullptr;
    tileCache = nullptr;
    mesh = nullptr;
}

// Replaces the whole navigation world. The old mesh is dropped before anything is checked, so
// after a false return there is no mesh at all.
bool NavMesh::Build(const NavMeshBuildSettings& pSettings)
{
    NavWorld& world = NavWorld::Get();
    world.Release();
    world.settings = pSettings;

    const Geometry geo = GatherStaticColliders(pSettings.layerMask);
    if (geo.tris.empty())
    {
        log::Warning("Nav mesh: no static colliders to walk on");
        return false;
    }

    rcConfig cfg{};
    // Without an explicit voxel size, a third of the agent radius is used but not less than 0.05:
    // radius 0.6 gives 0.2, and radius 0.09 gives 0.05 instead of 0.03.
    cfg.cs = pSettings.voxelSize > 0 ? pSettings.voxelSize : std::max(pSettings.agentRadius / 3.0f, 0.05f);
    cfg.ch = cfg.cs * 0.5f;
    cfg.walkableSlopeAngle = pSettings.agentSlope;
    // Height and radius round up and climb rounds down, so voxel rounding never grants an agent
    // more than it can do. With cs 0.25 and ch 0.125, height 1.8 becomes 15 cells, climb 0.4
    // becomes 3 and radius 0.3 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(pSettings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(pSettings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(pSettings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = std::clamp(pSettings.tileSize, 16, 128);
    // The border covers the erosion radius plus three spare cells. A radius of 2 cells gives 5, so
    // a 48-cell tile is rasterized as 58 by 58.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    dtVcopy(cfg.bmin, geo.bmin);
    dtVcopy(cfg.bmax, geo.bmax);
    // Room above the highest surface for the agent and for obstacles standing on it.
    cfg.bmax[1] += pSettings.agentHeight;

    int gw = 0, gh = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
    // Division rounding up, so a partly filled last tile still counts: 100 cells in tiles of 48
    // give 147 / 48 = 3.
    const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize;
    const int th = (gh + cfg.tileSize - 1) / cfg.tileSize;

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, cfg.bmin);
    tcp.cs = cfg.cs;
    tcp.ch = cfg.ch;
    tcp.width = cfg.tileSize;
    tcp.height = cfg.tileSize;
    // These three are in world units, unlike their voxel counterparts in cfg.
    tcp.walkableHeight = pSettings.agentHeight;
    tcp.walkableRadius = pSettings.agentRadius;
    tcp.walkableClimb = pSettings.agentClimb;
    tcp.maxSimplificationError = cfg.maxSimplificationError;
    // Each layer takes a tile slot of its own, hence the factor.
    tcp.maxTiles = tw * th * kLayersPerTile;
    tcp.maxObstacles = std::max(pSettings.maxObstacles, 1);

    world.tileCache = dtAllocTileCache();
    if (!world.tileCache || dtStatusFailed(world.tileCache->init(&tcp, &gAlloc, &gCompressor, &gAreaFlags)))
    {
        log::Error("Nav mesh: the tile cache could not be made");
        world.Release();
        return false;
    }

    const unsigned int maxTiles = NextPow2(static_cast<unsigned int>(tw * th * kLayersPerTile));
    // A 32-bit polygon reference shares 22 bits between tile and polygon index, leaving 10 for
    // Detour's salt. A 3 by 2 grid needs 24 slots, rounded to 32: 5 bits for tiles and 17 for
    // polygons. The cap of 14 leaves at least 8 bits, or 256 polygons per tile.
    const unsigned int tileBits = std::min(Log2(maxTiles), 14u);
    dtNavMeshParams nmp{};
    dtVcopy(nmp.orig, cfg.bmin);
    nmp.tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
    nmp.tileHeight = nmp.tileWidth;
    nmp.maxTiles = static_cast<int>(1u << tileBits);
    nmp.maxPolys = static_cast<int>(1u << (22 - tileBits));
    world.mesh = dtAllocNavMesh();
    if (!world.mesh || dtStatusFailed(world.mesh->init(&nmp)))
    {
        log::Error("Nav mesh: the mesh could not be made");
        world.Release();
        return false;
    }

    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx)
            if (!RasterizeTile(world, geo, cfg, tx, ty))
            {
                log::Error("Nav mesh: a tile could not be baked");
                world.Release();
                return false;
            }
    // Turns the cached layers of each column into mesh tiles; columns where nothing was walkable
    // hold no layers and add none.
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) world.tileCache->buildNavMeshTilesAt(tx, ty, world.mesh);

    world.query = dtAllocNavMeshQuery();
    world.crowd = dtAllocCrowd();
    world.maxAgentRadius = std::max(pSettings.agentRadius * 4.0f, 2.0f);
    if (!world.query || dtStatusFailed(world.query->init(world.mesh, 4096)) || !world.crowd ||
        !world.crowd->init(std::max(pSettings.maxAgents, 1), world.maxAgentRadius, world.mesh))
    {
        log::Error("Nav mesh: the queries could not be made");
        world.Release();
        return false;
    }
    // Avoidance qualities by sampling effort (divisions, rings, depth); the highest keeps the crowd's own
    // default, the others trade steering care for time per agent and frame.
    const unsigned char sampling[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 2, 5}};
    for (int quality = 0; quality < 4; ++quality)
    {
        // Starts from the crowd's existing parameters so that only the sampling effort changes and
        // the weights stay.
        dtObstacleAvoidanceParams params = *world.crowd->getObstacleAvoidanceParams(quality);
        params.adaptiveDivs = sampling[quality][0];
        params.adaptiveRings = sampling[quality][1];
        params.adaptiveDepth = sampling[quality][2];
        world.crowd->setObstacleAvoidanceParams(quality, &params);
    }
    // The new crowd starts with default filters, so the masks handed out by FilterFor go back into
    // their old slots.
    for (std::size_t slot = 0; slot < world.filterMasks.size(); ++slot)
        world.crowd->getEditableFilter(static_cast<int>(slot))->setIncludeFlags(IncludeFlags(world.filterMasks[slot]));

    // Obstacles are applied to the fresh mesh before agents are placed, so agents are set on
    // ground that already has the obstacles cut out.
    for (NavMeshObstacle* obstacle : world.obstacles) NavObstacleRefresh(*obstacle);
    UpdateObstacles();
    for (NavMeshAgent* agent : world.agents) NavAgentPlace(*agent);
    EnsureHooked();
    return true;
}

bool NavMesh::isBuilt() { return NavWorld::Get().built(); }

const NavMeshBuildSettings& NavMesh::settings() { return NavWorld::Get().settings; }

void NavMesh::Clear() { NavWorld::Get().Release(); }

bool NavMesh::SamplePosition(Vector3 pSource, NavMeshHit& pHit, float pMaxDistance, int pAreaMask)
{
    pHit = {};
    NavWorld& world = NavWorld::Get();
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    if (!world.built() || !(pMaxDistance >= 0)) return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(IncludeFlags(pAreaMask));
    // Keeps an infinite search distance out of the box arithmetic.
    const float reach = std::min(pMaxDistance, 1e6f);
    const float extents[3] = {reach, reach, reach};
    const float source[3] = {pSource.x, pSource.y, pSource.z};
    dtPolyRef ref = 0;
    float nearest[3];
    // Finding nothing is not an error to Detour: the call succeeds and leaves ref at 0.
    if (dtStatusFailed(world.query->findNearestPoly(source, extents, &filter, &ref, nearest)) || ref == 0) return false;
    const Vector3 point(nearest[0], nearest[1], nearest[2]);
    const float distance = Vector3::Distance(point, pSource);
    // The search covers a box, whose corners lie farther out than its half size: with reach 1 a
    // point up to about 1.73 away can come back.
    if (distance > pMaxDistance) return false;
    unsigned char area = 0;
    world.mesh->getPolyArea(ref, &area);
    pHit.position = point;
    pHit.normal = Vector3::up();
    pHit.distance = distance;
    pHit.mask = 1 << area;
    pHit.hit = true;
    return true;
}

// Finds a corridor of polygons, then pulls it tight into corner points. It returns true for a
// partial path as well, so callers have to read the status to know whether the target is reached.
// On failure the path has no corners.
bool NavMesh::CalculatePath(Vector3 pSource, Vector3 pTarget, int pAreaMask, NavMeshPath& pPath)
{
    pPath.ClearCorners();
    NavWorld& world = NavWorld::Get();
    if (!world.built()) return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(IncludeFlags(pAreaMask));
    const float start[3] = {pSource.x, pSource.y, pSource.z};
    const float end[3] = {pTarget.x, pTarget.y, pTarget.z};
    dtPolyRef startRef = 0, endRef = 0;
    float startPt[3], endPt[3];
    world.query->findNearestPoly(start, kSnapReach, &filter, &startRef, startPt);
    world.query->findNearestPoly(end, kSnapReach, &filter, &endRef, endPt);
    // The references start at 0 and stay so when an end is out of snapping reach, which is why the
    // two calls above go unchecked.
    if (startRef == 0 || endRef == 0) return false;

    constexpr int kMaxPolys = 1024;
    std::vector<dtPolyRef> polys(kMaxPolys);
    int npolys = 0;
    const dtStatus status = world.query->findPath(startRef, endRef, startPt, endPt, &filter, polys.data(), &npolys, kMaxPolys);
    if (dtStatusFailed(status) || npolys == 0) return false;
    // When the target cannot be reached, findPath returns the corridor to the closest polygon it
    // found, so the last polygon differs from endRef.
    const bool partial = polys[static_cast<std::size_t>(npolys - 1)] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
    float goal[3];
    dtVcopy(goal, endPt);
    // A corridor that stops short needs a goal inside its last polygon: the point there nearest
    // the wanted end.
    if (polys[static_cast<std::size_t>(npolys - 1)] != endRef)
        world.query->closestPointOnPoly(polys[static_cast<std::size_t>(npolys - 1)], endPt, goal, nullptr);

    std::vector<float> straight(kMaxPolys * 3);
    int ncorners = 0;
    world.query->findStraightPath(startPt, goal, polys.data(), npolys, straight.data(), nullptr, nullptr, &ncorners, kMaxPolys);
    for (int i = 0; i < ncorners; ++i)
        pPath.mCorners.emplace_back(straight[static_cast<std::size_t>(i * 3)], straight[static_cast<std::size_t>(i * 3 + 1)],
                                    straight[static_cast<std::size_t>(i * 3 + 2)]);
    pPath.mStatus = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// Returns true when the way is blocked. False means either a clear way, with the target filled in
// as position, or no mesh near the start, with pHit left at its defaults.
bool NavMesh::Raycast(Vector3 pSource, Vector3 pTarget, NavMeshHit& pHit, int pAreaMask)
{
    pHit = {};
    NavWorld& world = NavWorld::Get();
    if (!world.built()) return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(IncludeFlags(pAreaMask));
    const float start[3] = {pSource.x, pSource.y, pSource.z};
    const float end[3] = {pTarget.x, pTarget.y, pTarget.z};
    dtPolyRef startRef = 0;
    float startPt[3];
    world.query->findNearestPoly(start, kSnapReach, &filter, &startRef, startPt);
    if (startRef == 0) return false;
    float t = 0, normal[3] = {0, 0, 0};
    dtPolyRef path[256];
    int npath = 0;
    world.query->raycast(startRef, startPt, end, &filter, &t, normal, path, &npath, 256);
    // Detour reports a huge t when the ray reaches its end without meeting a wall; otherwise t is
    // the fraction covered.
    if (t > 1.0f)
    {
        pHit.position = pTarget;
        pHit.distance = Vector3::Distance(pSource, pTarget);
        pHit.mask = 0;
        return false;
    }
    // The fraction counts from the snapped start, not from pSource: t = 0.25 over a length of 8
    // puts the hit 2 along. Its height is taken from that straight line, not from the mesh
    // surface.
    const Vector3 from(startPt[0], startPt[1], startPt[2]);
    pHit.position = from + (pTarget - from) * t;
    pHit.normal = Vector3(normal[0], normal[1], normal[2]);
    pHit.distance = Vector3::Distance(from, pHit.position);
    pHit.hit = true;
    return true;
}

// Applies obstacle changes at once instead of over several frames. One tile cache update rebuilds
// at most one tile, so it loops until the cache is up to date and no obstacle is pending, giving
// up after 1024 rounds.
void NavMesh::UpdateObstacles()
{
    NavWorld& world = NavWorld::Get();
    if (!world.built()) return;
    for (int guard = 0; guard < 1024; ++guard)
    {
        // Refreshed every round, so that an obstacle still pending gets another turn once the
        // cache has worked off requests.
        for (NavMeshObstacle* obstacle : world.obstacles) NavObstacleRefresh(*obstacle);
        bool upToDate = false;
        world.tileCache->update(0.0f, world.mesh, &upToDate);
        if (upToDate && !NavObstaclesPending()) return;
    }
}

// Obstacles go first so that the cache sees their changes this frame, the crowd then moves on the
// updated mesh, and agents are handled last, after the crowd has moved.
void NavMesh::Step(float pDeltaTime)
{
    NavWorld& world = NavWorld::Get();
    if (!world.built()) return;
    for (NavMeshObstacle* obstacle : world.obstacles) NavObstacleRefresh(*obstacle);
    // A single update per step spreads the rebuilding: a change touching five tiles takes about
    // five steps to show fully.
    world.tileCache->update(pDeltaTime, world.mesh);
    // At zero delta time the crowd stands still, while obstacle changes are still applied.
    if (pDeltaTime > 0) world.crowd->update(pDeltaTime, nullptr);
    for (NavMeshAgent* agent : world.agents) NavAgentAfterStep(*agent, pDeltaTime);
}

void NavSystem::Update() { NavMesh::Step(Time::deltaTime()); }

} // namespace engine
