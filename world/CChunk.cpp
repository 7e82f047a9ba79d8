/*
 * Holds one cube of block cells and turns it into draw meshes, a collider and a save record. Block
 * changes go into the cells, and flags put the chunk on the world's update and save lists at most
 * once per pending request. A later UpdateMesh looks up the neighbours, fills the mesh data,
 * copies it into the meshes and then sets the colliders, in that order. Chunk objects are reused:
 * Awake makes cells and meshes, Init gives the chunk a place, Disable empties it again. The fill
 * buffers are shared by all chunks, so one rebuild has to finish before another starts.
 */
#include "world/CChunk.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "blocks/CBlockDataBase.h"
#include "world/CGreedyMeshing.h"
#include "blocks/shapes/CFullBlockData.h"
#include "engine/core/Log.h"
#include "engine/core/Profiler.h"
#include "engine/core/Random.h"
#include "engine/jobs/Jobs.h"
#include "engine/physics/BakedMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/CWorld.h"
#include "world/IChunkStorage.h"
#include "gamecore/Layer.h"
#include "gamecore/IGameController.h"
#include "world/services/INpcManager.h"
#include "world/services/ITorchLight.h"
#include "world/storage/CSerializedChunk.h"
#include "world/CConfigDebug.h"

using engine::Vector3;

// One set of buffers for every chunk, created at the first call. The next rebuild overwrites the
// contents, so anything that must live longer, such as the input of a collider cook, has to be
// copied out.
CChunk::SharedData& CChunk::sharedData()
{
    static SharedData data{};
    return data;
}

// Allocates raw storage and constructs each cell in place with its owner and its own coordinates.
// Releasing first lets a second call replace the cells without leaking the old ones.
void CChunk::CCells::Make(CBlock::IChunk* pOwner)
{
    Release();
    CBlock* data = mAllocator.allocate(TOTAL_BLOCK_COUNT);
    for (int x = 0; x < CHUNK_SIZE; ++x)
        for (int y = 0; y < CHUNK_SIZE; ++y)
            for (int z = 0; z < CHUNK_SIZE; ++z)
                std::construct_at(data + Index(x, y, z), pOwner, static_cast<std::int16_t>(x),
                                  static_cast<std::int16_t>(y), static_cast<std::int16_t>(z));
    // Set after the last cell is constructed, because Release destroys TOTAL_BLOCK_COUNT cells as
    // soon as this pointer is not null.
    mData = data;
}

void CChunk::CCells::Release()
{
    if (!mData) return;
    // The storage came from an allocator, which runs no destructors, so the cells are destroyed by
    // hand before the memory goes back. The null pointer afterwards makes a repeated call do
    // nothing.
    std::destroy_n(mData, TOTAL_BLOCK_COUNT);
    mAllocator.deallocate(mData, TOTAL_BLOCK_COUNT);
    mData = nullptr;
}

CChunk::CChunk() = default;
CChunk::~CChunk() = default;

// Creates what the chunk keeps across reuse: cells if there are none yet, and meshes that later
// rebuilds refill. A world that was set beforehand stays; otherwise the game controller's world is
// tried first and CWorld::Current second.
void CChunk::Awake()
{
    CSceneComponent::Awake();
    if (mCells.empty()) mCells.Make(this);
    for (auto& mesh : opaqueMeshes) {
        mesh = std::make_shared<engine::Mesh>("ChunkOpaque");
        mesh->MarkDynamic();
    }
    for (auto& mesh : transparentMeshes) {
        mesh = std::make_shared<engine::Mesh>("ChunkTransparent");
        mesh->MarkDynamic();
    }
    colliderMesh = std::make_shared<engine::Mesh>("ChunkCollider");
    colliderMesh->MarkDynamic();
    meshIndex = 0;
    if (!world) {
        if (IGameController* game = IGameController::Current()) world = game->world();
        if (!world) {
            if (CWorld* current = CWorld::Current()) world = engine::Ref<CWorld>(current);
        }
    }
    // Has to follow the world lookup, since the storage is taken from the world. A storage that
    // was set beforehand is kept.
    if (!storage && world) storage = world->storage;
    blocksCount = 0;
}

Vector3 CChunk::center() const { return transform()->position() + Vector3(5, 5, 5); }

engine::Rect CChunk::rect() const
{
    return engine::Rect(static_cast<float>(position.x), static_cast<float>(position.y), 10.0f, 10.0f);
}

CPosition3 CChunk::randomLocalPosition()
{
    const int x = engine::Random::Range(0, CHUNK_SIZE);
    const int y = engine::Random::Range(0, CHUNK_SIZE);
    const int z = engine::Random::Range(0, CHUNK_SIZE);
    return {x, y, z};
}

// Draws cells until one is not empty, then returns it in world coordinates. The check in front is
// what guarantees an end: with no filled cell the loop would run forever. Sparse chunks need more
// draws; with 10 of 1000 cells filled it takes about 100 on average.
CPosition3 CChunk::randomPosition() const
{
    if (empty()) throw std::logic_error("randomPosition sa vola na prazdnom chunku");
    while (true) {
        const int x = engine::Random::Range(0, CHUNK_SIZE);
        const int y = engine::Random::Range(0, CHUNK_SIZE);
        const int z = engine::Random::Range(0, CHUNK_SIZE);
        if (blocks(x, y, z).nonEmpty()) return position + CPosition3(x, y, z);
    }
}

// Puts a new or reused chunk at a position and clears the state of its previous place. The save
// name is the prefix and the three coordinates, so position (10, 0, -20) gives the prefix followed
// by 10,0,-20.
void CChunk::Init(const CPosition3& pPos)
{
    // The shared string keeps its capacity between chunks, so building a name does not allocate a
    // new buffer each time; saveFileName receives a copy.
    std::string& sb = sharedData().sb;
    sb.clear();
    sb += SAVE_FILE_PREFIX;
    sb += std::to_string(pPos.x);
    sb += ',';
    sb += std::to_string(pPos.y);
    sb += ',';
    sb += std::to_string(pPos.z);
    saveFileName = sb;
    position = pPos;
    transform()->SetPosition(pPos.ToVector3());
    processed = false;
    visible = false;
    needsToLoad = false;
    firstUpdate = true;
    poiY = -1;
    registeredToUpdate = false;
    // mSaveGeneration is deliberately not reset here. A write from the previous place that reports
    // back now finds the state None, and after a new Save it finds a higher generation, so
    // OnSaveWritten ignores it in both cases.
    saveState = SaveState::None;
    onlyFullBlocks = true;
    notCreated = true;
    gameObject()->SetActive(true);
    if (resetBlocks) ResetAllBlocks();
    // Comes last, so the world receives a chunk whose position, name and flags already belong to
    // the new place.
    if (world) world->AddChunk(engine::Ref<CChunk>(this));
}

std::string CChunk::ToString() const { return position.ToString(); }

// Scans the column from the top down and returns the height just above the highest block: a top
// block at y 6 gives 7, and a column without blocks gives 0.
int CChunk::GetMaxHeight(int pX, int pZ) const
{
    for (int y = LAST_BLOCK; y >= 0; --y)
        if (blocks(pX, y, pZ).nonEmpty()) return y + 1;
    return 0;
}

Vector3 CChunk::scenePosition() const { return transform()->position(); }

// Rebuilds meshes and colliders of a chunk queued by UpdateNext. The neighbours must be fresh
// before the fill, which reads their border cells, and the fill must be done before SetMesh and
// SetColliders, which both read the same mesh data.
void CChunk::UpdateMesh()
{
    // Disable clears the flag without taking the chunk off the world's list, so an entry for a
    // chunk disabled in the meantime ends here. Clearing the flag before the work lets a change
    // made during the rebuild queue the chunk again.
    if (!registeredToUpdate) return;
    registeredToUpdate = false;
    ++mRebuildGeneration;
    GetChunkNeighbours();

    SharedData& shared = sharedData();
    CMeshData& meshData = shared.meshData;
    meshData.Clear();
    meshData.currentChunk = transform()->position();
    CollectNearLights(meshData);

    {
        VM_PROFILE_ZONE("Chunk/Fill");
        FillMeshData(meshData);
    }
    {
        VM_PROFILE_ZONE("Chunk/SetMesh");
        SetMesh(&meshData, true);
    }
    {
        VM_PROFILE_ZONE("Chunk/SetColliders");
        SetColliders(&meshData);
    }

    // Init sets the flag again, so the NPC manager hears of the chunk once per placement, and not
    // before the first mesh and colliders have been handed over.
    if (firstUpdate) {
        firstUpdate = false;
        if (IGameController* game = IGameController::Current())
            if (INpcManager* npcs = game->npcManager()) npcs->OnChunkLoaded(position);
    }
}

void CChunk::CollectNearLights(CMeshData& pMeshData) const
{
    // Torch lights belong to the chunks of their cells; a search sphere of 13 around the centre
    // reaches no further than the 26 chunks around this one.
    if (!world) return;
    const Vector3 middle = center();
    // Distances are compared squared, which saves the root. With the radius of 13 the limit is
    // 169, and a light at offset (12, 5, 0) has exactly 144 + 25 = 169 and is still taken.
    const float reach = LIGHT_SEARCH_RADIUS * LIGHT_SEARCH_RADIUS;
    int taken = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz) {
                engine::Ref<CChunk> near;
                if (!world->GetChunkByChunkPosition(position, {dx, dy, dz}, near)) continue;
                for (const auto& [local, light] : near->lights) {
                    // The number of lights is capped by the size of the collider buffer. Past the
                    // cap the remaining lights are skipped in visiting order, not by distance.
                    if (!light || taken >= static_cast<int>(sharedData().colliderBuffer.size())) continue;
                    const Vector3 at = light->transform()->position();
                    if ((at - middle).sqrMagnitude() > reach) continue;
                    pMeshData.nearLights.push_back(at);
                    ++taken;
                }
            }
}

// Runs at each rebuild because chunks around this one come and go. A neighbour that is not found
// is set to null, so no reference to a chunk that has left stays behind.
void CChunk::GetChunkNeighbours()
{
    if (!world) return;
    const auto take = [&](const CPosition3& pOffset, engine::Ref<CChunk>& pOut, bool& pHas) {
        pHas = world->GetChunkByChunkPosition(position, pOffset, pOut);
        if (!pHas) pOut = nullptr;
    };
    take(CPosition3::up, neighbours.up, neighbours.hasUp);
    take(CPosition3::down, neighbours.down, neighbours.hasDown);
    take(CPosition3::left, neighbours.left, neighbours.hasLeft);
    take(CPosition3::right, neighbours.right, neighbours.hasRight);
    take(CPosition3::forward, neighbours.forward, neighbours.hasForward);
    take(CPosition3::back, neighbours.back, neighbours.hasBack);
}

void CChunk::FillMeshData(CMeshData& pMeshData)
{
    // A full chunk stands on its main box and a cube chunk on its reduction: their faces are drawn only.
    pMeshData.colliderFaces = !(full() || CanReduceColliderMesh());
    // In a full chunk the inner cells are surrounded by blocks on all sides, so walking the outer
    // shell is enough.
    if (full()) FillBlocksOnSides(pMeshData);
    else FillAllBlocks(pMeshData);
    // The mesh data is shared, so the switch is put back and the next user starts with collider
    // faces on.
    pMeshData.colliderFaces = true;
}

namespace {

// What a cell hides of the faces touching it (CBlock::hasEmptySpaces inlined: this runs for every cell of a fill).
std::uint8_t CoverOf(const CBlock& pCell)
{
    if (pCell.type == EBlockType::None) return CChunk::C_COVER_NONE;
    const CBlock* parent = pCell.parentBlock();
    // A cell with a parent block is judged by the parent's data, where the box collider flag
    // decides; other cells use their own hasEmptySpaces. Missing block data counts as no empty
    // spaces, so such a cell still covers.
    const bool emptySpaces = parent ? parent->blockData && parent->blockData->hasBoxCollider
                                    : pCell.blockData && pCell.blockData->hasEmptySpaces;
    if (emptySpaces) return CChunk::C_COVER_NONE;
    // Water gets a value of its own so that it can be told from solid cover. Water whose data has
    // empty spaces has already returned as no cover above.
    return pCell.type == EBlockType::Water01 ? CChunk::C_COVER_WATER : CChunk::C_COVER_SOLID;
}

}  // namespace

// The cover grid is one cell wider than the chunk on each side, so its coordinates run from -1 to
// CHUNK_SIZE. A face test at the border can then read its neighbour like any other cell, without
// asking which chunk it lies in.
void CChunk::MakeFillCover()
{
    // Every cell's cover once, and that of the cells across the borders, so the faces' neighbour tests read one
    // byte each.
    std::uint8_t* cover = sharedData().cover.data();
    // The buffer still holds the previous chunk's values. Without this reset, a side whose
    // neighbour is absent would keep foreign cover; after it, such a side counts as uncovered. The
    // grid's outer edges and corners stay uncovered too, as just the six sides are copied.
    std::fill(cover, cover + COVER_SIZE, C_COVER_NONE);
    for (int x = 0; x < CHUNK_SIZE; ++x)
        for (int y = 0; y < CHUNK_SIZE; ++y)
            for (int z = 0; z < CHUNK_SIZE; ++z) cover[CoverIndex(x, y, z)] = CoverOf(mCells[Index(x, y, z)]);
    // The neighbour's cell on the far side of each border, where that neighbour is loaded with cells.
    const auto side = [&](bool pHas, const engine::Ref<CChunk>& pNext, auto pCoverAt, auto pCellAt) {
        const CChunk* next = pHas ? pNext.Get() : nullptr;
        if (!next || !next->hasCells()) return;
        for (int a = 0; a < CHUNK_SIZE; ++a)
            for (int b = 0; b < CHUNK_SIZE; ++b) cover[pCoverAt(a, b)] = CoverOf(next->mCells[pCellAt(a, b)]);
    };
    // Each pair of functions maps the same a and b to a place in the grid and to the touching cell
    // next door. For the left side, the neighbour's cells at x LAST_BLOCK land at x -1 of this
    // grid.
    side(neighbours.hasLeft, neighbours.left, [](int a, int b) { return CoverIndex(-1, a, b); },
         [](int a, int b) { return Index(LAST_BLOCK, a, b); });
    side(neighbours.hasRight, neighbours.right, [](int a, int b) { return CoverIndex(CHUNK_SIZE, a, b); },
         [](int a, int b) { return Index(0, a, b); });
    side(neighbours.hasDown, neighbours.down, [](int a, int b) { return CoverIndex(a, -1, b); },
         [](int a, int b) { return Index(a, LAST_BLOCK, b); });
    side(neighbours.hasUp, neighbours.up, [](int a, int b) { return CoverIndex(a, CHUNK_SIZE, b); },
         [](int a, int b) { return Index(a, 0, b); });
    side(neighbours.hasBack, neighbours.back, [](int a, int b) { return CoverIndex(a, b, -1); },
         [](int a, int b) { return Index(a, b, LAST_BLOCK); });
    side(neighbours.hasForward, neighbours.forward, [](int a, int b) { return CoverIndex(a, b, CHUNK_SIZE); },
         [](int a, int b) { return Index(a, b, 0); });
    mFillCover = cover;
}

namespace {

// Takes the cover away when the fill ends, also through an exception.
struct SCoverEnd
{
    // A reference to the chunk's own pointer, not a copy, so that the destructor clears the member
    // itself.
    const std::uint8_t*& cover;
    ~SCoverEnd() { cover = nullptr; }
};

}  // namespace

namespace {

// Cell indices in the fill's orders: every cell, y outer, then x, then z; a full chunk's shell, its bottom and top
// (x outer, then z), then its z sides (x outer, then y), then its x sides (y outer, then z).
using SFillOrder = std::vector<std::uint16_t>;
SFillOrder AllCellsOrder()
{
    SFillOrder order;
    for (int y = 0; y < CChunk::CHUNK_SIZE; ++y)
        for (int x = 0; x < CChunk::CHUNK_SIZE; ++x)
            for (int z = 0; z < CChunk::CHUNK_SIZE; ++z) order.push_back(static_cast<std::uint16_t>(CChunk::Index(x, y, z)));
    return order;
}
// Lists each shell cell exactly once, which is why the later loops leave out the edges already
// added. With an edge of 10 this is 200 for bottom and top, 160 for the z sides and 128 for the x
// sides: 488, the same as 1000 cells minus the inner 512.
SFillOrder ShellOrder()
{
    constexpr int last = CChunk::LAST_BLOCK;
    SFillOrder order;
    const auto add = [&](int pX, int pY, int pZ) { order.push_back(static_cast<std::uint16_t>(CChunk::Index(pX, pY, pZ))); };
    for (int x = 0; x < CChunk::CHUNK_SIZE; ++x)
        for (int z = 0; z < CChunk::CHUNK_SIZE; ++z) {
            add(x, 0, z);
            add(x, last, z);
        }
    for (int x = 0; x < CChunk::CHUNK_SIZE; ++x)
        for (int y = 1; y < last; ++y) {
            add(x, y, 0);
            add(x, y, last);
        }
    for (int y = 1; y < last; ++y)
        for (int z = 1; z < last; ++z) {
            add(0, y, z);
            add(last, y, z);
        }
    return order;
}
// Both orders are built once during static initialisation and then just read. Code that runs in
// another file's static initialisation must not rely on them, since the order between files is not
// fixed.
const SFillOrder kAllCellsOrder = AllCellsOrder();
const SFillOrder kShellOrder = ShellOrder();

}  // namespace

void CChunk::FillBlocksOnSides(CMeshData& pMeshData)
{
    // Reads the neighbours stored by GetChunkNeighbours, so that call has to come before any fill.
    MakeFillCover();
    const SCoverEnd coverEnd{mFillCover};
    CBlock::FillCellsWhileFilling(mCells.span(), kShellOrder, pMeshData, mFillCover);
}

void CChunk::FillAllBlocks(CMeshData& pMeshData)
{
    MakeFillCover();
    const SCoverEnd coverEnd{mFillCover};
    CBlock::FillCellsWhileFilling(mCells.span(), kAllCellsOrder, pMeshData, mFillCover);
}

namespace {

void FillMesh(engine::Mesh& pMesh, const CMeshList<Vector3>& pVertices, const engine::Bounds& pBounds,
              const CMeshList<Vector3>& pNormals, const CMeshList<std::int32_t>& pTriangles,
              const CMeshList<engine::Vector2>& pUV, const CMeshList<engine::Vector2>& pLight, bool pSetLightUVs)
{
    // Copied into the mesh's own arrays: a rebuild reuses their storage instead of making new lists.
    // The box and the normals were written with the faces.
    pMesh.AssignVertices({pVertices.data(), pVertices.size()}, pBounds);
    // Triangles follow the vertices because their indices refer to them.
    pMesh.AssignTriangles({pTriangles.data(), pTriangles.size()}, 0, false);
    pMesh.AssignUVs(0, {pUV.data(), pUV.size()});
    if (pSetLightUVs) pMesh.AssignUVs(1, {pLight.data(), pLight.size()});
    // Normals are used when there is one for each vertex; with any other count they are worked out
    // from the triangles instead.
    if (pNormals.size() == pVertices.size()) pMesh.AssignNormals({pNormals.data(), pNormals.size()});
    else pMesh.RecalculateNormals();
}

}  // namespace

// Copies the shared mesh data into this chunk's opaque and transparent meshes and hands them to
// the filters. Null data just empties both meshes and leaves the filters and the visible flag as
// they were.
void CChunk::SetMesh(CMeshData* pMeshData, bool pSetLightUVs)
{
    engine::Mesh& opaque = *opaqueMeshes[meshIndex];
    engine::Mesh& transparent = *transparentMeshes[meshIndex];
    opaque.Clear();
    transparent.Clear();
    if (!pMeshData) return;
    FillMesh(opaque, pMeshData->vertices, pMeshData->DrawnBounds(false), pMeshData->normals, pMeshData->triangles,
             pMeshData->uv, pMeshData->uvLight, pSetLightUVs);
    FillMesh(transparent, pMeshData->verticesTransparent, pMeshData->DrawnBounds(true), pMeshData->normalsTransparent,
             pMeshData->trianglesTransparent, pMeshData->uvTransparent, pMeshData->uvLightTransparent, pSetLightUVs);
    if (meshFilter) meshFilter->SetSharedMesh(opaqueMeshes[meshIndex]);
    if (meshFilterTransparent) meshFilterTransparent->SetSharedMesh(transparentMeshes[meshIndex]);
    visible = true;
    meshIndex = 0;
}

// Fills the collider mesh and either has the shape built immediately or schedules a job for it. In
// the second case the chunk goes on the world's cooking list, and CompleteColliderCook puts the
// result in later.
void CChunk::AssignColliderMesh(const CMeshData& pMeshData, bool pCookNow)
{
    // Physics reads positions and triangles only: no normals, and the box comes with the vertices.
    colliderMesh->Clear();
    colliderMesh->AssignVertices({pMeshData.colVertices.data(), pMeshData.colVertices.size()});
    colliderMesh->AssignTriangles({pMeshData.colTriangles.data(), pMeshData.colTriangles.size()}, 0, false);
    // A cook still running was made from the previous geometry; dropping it here keeps its late
    // result from replacing the new shape.
    DropColliderCook();
    if (!meshCollider) return;
    // Without a world there is no list from which the cook could be completed later, so the shape
    // is built right away.
    if (pCookNow || !world) {
        // Assigning rebuilds the physics shape, also for the same mesh object.
        meshCollider->SetSharedMesh(colliderMesh);
        return;
    }
    // Until the cook is in, the collider keeps its shape (none for a new chunk) but already names its mesh.
    if (meshCollider->sharedMesh() != colliderMesh) meshCollider->SetSharedMesh(colliderMesh, meshCollider->bakedMesh());
    // The job cooks its own copy, so the next rebuild may refill the mesh while it runs.
    auto result = std::make_shared<std::shared_ptr<const engine::BakedMesh>>();
    std::vector<Vector3> vertices(pMeshData.colVertices.begin(), pMeshData.colVertices.end());
    std::vector<int> indices(pMeshData.colTriangles.begin(), pMeshData.colTriangles.end());
    // The job captures its own lists and the shared result holder but not the chunk, so the chunk
    // can be changed, disabled or given a new cook while the job runs.
    mCook.handle = engine::jobs::Schedule(
        [result, vertices = std::move(vertices), indices = std::move(indices)]() mutable {
            *result = engine::BakedMesh::Build(std::move(vertices), std::move(indices), false);
        });
    // A result that is set is the mark of a pending cook; CompleteColliderCook tests exactly this.
    mCook.result = std::move(result);
    world->chunksCookingColliders.push_back(engine::Ref<CChunk>(this));
}

// Waits for the pending cook and gives its shape to the collider. A chunk can be on the cooking
// list twice, or there with a dropped cook; it then finds no result and returns.
void CChunk::CompleteColliderCook()
{
    if (!mCook.result) return;
    // The cook is moved out and the member cleared first, so the chunk already counts as having
    // none pending while the result is put in.
    SColliderCook cook = std::move(mCook);
    mCook = {};
    // The result may be read only after this wait, because the job writes into it from its own
    // thread.
    cook.handle.Complete();
    if (meshCollider) meshCollider->SetSharedMesh(colliderMesh, *cook.result);
}

void CChunk::DropColliderCook()
{
    // A dropped job still runs to its end, into a result nobody reads.
    mCook = {};
}

bool CChunk::NeedsColliderAtOnce() const
{
    // The chunk's cells and one chunk around them: nothing moves that far in a frame, and the cook is put in
    // at the next world step. The world's player counts also without a body of its own.
    const Vector3 corner = position.ToVector3() - Vector3(0.5f, 0.5f, 0.5f);
    const float reach = static_cast<float>(CHUNK_SIZE);
    engine::Bounds box;
    // Cells are centred on whole coordinates, hence the half step of the corner. For a chunk of
    // edge 10 at 0 the box runs from -10.5 to 19.5 on each axis, three chunks wide.
    box.SetMinMax(corner - Vector3(reach, reach, reach), corner + Vector3(2 * reach, 2 * reach, 2 * reach));
    if (world && box.Contains(world->PlayerPosition())) return true;
    return engine::Physics::AnyMoverIn(box);
}

// Chooses one of three states: no data switches both colliders off, a full chunk uses its main
// box, and anything else uses the mesh collider. A pending cook is dropped in the first two, so it
// cannot set a shape on a collider no longer in use.
void CChunk::SetColliders(CMeshData* pMeshData)
{
    if (!pMeshData || full()) {
        DropColliderCook();
        if (meshCollider) meshCollider->SetEnabled(false);
        if (mainBoxCollider) mainBoxCollider->SetEnabled(pMeshData != nullptr);
        return;
    }
    if (meshCollider) meshCollider->SetEnabled(true);
    if (mainBoxCollider) mainBoxCollider->SetEnabled(false);
    const bool cookNow = NeedsColliderAtOnce();
    if (CanReduceColliderMesh()) {
        // Cube cells only: the merged rectangles are the shape the chunk ends with, so the faces are never
        // cooked.
        CMeshData& reduced = sharedData().reducedData;
        // The reduction goes into its own shared buffer, apart from the mesh data of the fill.
        CGreedyMeshing::ReduceMesh(*this, reduced);
        AssignColliderMesh(reduced, cookNow);
        return;
    }
    AssignColliderMesh(*pMeshData, cookNow);
}

// FillMeshData and SetColliders both ask this within one rebuild and must get the same answer.
// FillMeshData leaves out the collider faces when it is true, so a later false would build the
// collider from faces that were not collected. Nothing it depends on may change between the two.
bool CChunk::CanReduceColliderMesh() const
{
    return onlyFullBlocks && blocksCount > MIN_BLOCKS_TO_REDUCE && !full() && !notCreated;
}

// Lets the main box stand for the chunk before its blocks exist. With notCreated set,
// ProcessLights does not pass over the chunk although its block count is 0, and
// CanReduceColliderMesh stays false until SetBlock clears the flag.
void CChunk::SetEmptyWithBoxCollider()
{
    DropColliderCook();
    if (meshCollider) meshCollider->SetEnabled(false);
    if (mainBoxCollider) mainBoxCollider->SetEnabled(true);
    notCreated = true;
}

// Builds the reduced shape at once, without a job. It neither asks CanReduceColliderMesh nor
// enables the collider; both are up to the caller.
void CChunk::ReduceColliderMesh()
{
    CMeshData& reduced = sharedData().reducedData;
    CGreedyMeshing::ReduceMesh(*this, reduced);
    AssignColliderMesh(reduced, true);
}

// The flag keeps the chunk on the list once, so many block changes before the next rebuild cost a
// single one. UpdateMesh clears it.
void CChunk::UpdateNext()
{
    if (registeredToUpdate) return;
    registeredToUpdate = true;
    if (world) world->chunksToUpdate.push_back(engine::Ref<CChunk>(this));
}

// A change made while a write is running turns Saving back into WantsToSave. The running write
// then finds another state when it reports back and cannot mark the newer change as saved.
void CChunk::SaveNext()
{
    if (saveState == SaveState::WantsToSave) return;
    saveState = SaveState::WantsToSave;
    if (world) world->chunksToSave.push_back(engine::Ref<CChunk>(this));
}

// Takes a snapshot of the cells and passes it to the storage, which reports back through
// OnSaveWritten. In read-only mode, or while the chunk is still to be loaded, nothing is written
// and the save state stays as it is.
void CChunk::Save(bool pAsync)
{
    if (CConfigDebug::Get().readOnly || needsToLoad) return;
    if (!storage) {
        // Nothing is written, so the chunk goes on wanting to be saved (and is not taken back into the pool).
        engine::log::Error("Chunk " + saveFileName + " nelze ulozit: chunk nema uloziste");
        return;
    }
    // Set before SaveChunk is called, because OnSaveWritten accepts a report in this state only,
    // and a report may arrive before the call returns.
    saveState = SaveState::Saving;
    const std::uint64_t generation = ++mSaveGeneration;
    IChunkStorage::SChunkWrite write;
    // The record is a separate copy, so the cells may change or be emptied while the write is
    // pending.
    write.record = CreateSaveData();
    write.fileName = saveFileName;
    if (world) {
        write.worldName = world->worldName;
        write.binnary = world->SupportBinnarySave;
        write.compressionMethod = world->compressionMethod;
        write.isSave = world->GameMode() != EGameMode::EditorMap;
    }
    engine::Ref<CChunk> self(this);
    storage->SaveChunk(std::move(write), pAsync, [self, generation](bool pSuccess) {
        if (CChunk* chunk = self.Get()) chunk->OnSaveWritten(generation, pSuccess);
    });
}

// Matches a report to the newest write by its number. If writes 4 and 5 were started, the report
// of 4 is ignored and 5 decides. A failure of the newest write queues the chunk for saving again.
void CChunk::OnSaveWritten(std::uint64_t pGeneration, bool pSuccess)
{
    // An older write finishing says nothing about the newest one, which may still be pending.
    if (pGeneration != mSaveGeneration || saveState != SaveState::Saving) return;
    if (pSuccess) {
        saveState = SaveState::Saved;
        mFailedWrites = 0;
        return;
    }
    // Tried again by the next save step; one line per run of failures keeps the log readable.
    if (mFailedWrites++ == 0) engine::log::Warning("Chunk " + saveFileName + " se nepodarilo ulozit, ulozi se znovu");
    SaveNext();
}

// Writes the filled cells into two parallel lists: entry n of the keys is the local position of
// entry n of the values. A chunk without cells gives a record with empty lists and the processed
// flag.
std::shared_ptr<CSerializedChunk> CChunk::CreateSaveData() const
{
    auto record = std::make_shared<CSerializedChunk>(world ? world->chunkVersion : CConfigGame::C_CHUNK_VERSION);
    if (hasCells()) {
        // Written in place into lists sized by the block count, which is kept with every change; a count
        // that disagreed with the cells would only cost a regrowth.
        std::vector<CPosition3>& keys = record->k;
        std::vector<SBlockInfo>& values = record->v;
        // A negative count would become a huge size in the unsigned type, so it is raised to 0
        // first.
        std::size_t room = static_cast<std::size_t>(std::max(blocksCount, 0));
        keys.resize(room);
        values.resize(room);
        CPosition3* key = keys.data();
        SBlockInfo* value = values.data();
        std::size_t n = 0;
        // This pointer just steps forward, so the loops must follow the memory order of Index: x
        // outermost, z innermost. Another loop order would save blocks under wrong positions.
        const CBlock* cell = &mCells[0];
        for (int x = 0; x < CHUNK_SIZE; ++x)
            for (int y = 0; y < CHUNK_SIZE; ++y)
                for (int z = 0; z < CHUNK_SIZE; ++z, ++cell) {
                    if (cell->empty()) continue;
                    if (n == room) {
                        // Grows from 0 to 16 and then to 48. Resizing can move the lists, so both
                        // raw pointers have to be fetched again.
                        room = room * 2 + 16;
                        keys.resize(room);
                        values.resize(room);
                        key = keys.data();
                        value = values.data();
                    }
                    const SDirectionInfo& d = cell->directions;
                    key[n] = {x, y, z};
                    value[n] = SBlockInfo(cell->type, d.blockDirection, d.textureDirection, d.blockRotationX,
                                          d.blockRotationZ, cell->health());
                    ++n;
                }
        // Cuts off the entries that were reserved but not written, which would otherwise be saved
        // as extra blocks.
        keys.resize(n);
        values.resize(n);
    }
    record->p = processed;
    return record;
}

// Empties the chunk for reuse. A wanted save has to come before the cells are reset, because the
// record is made from them; in the editor map the cells go without being written.
void CChunk::Disable()
{
    if (blocksCount > 0) {
        const bool editorMap = world && world->GameMode() == EGameMode::EditorMap;
        if (!editorMap && saveState == SaveState::WantsToSave) {
            // Taken off the list first, or the world's save step would come to this chunk again
            // after its cells have been emptied.
            if (world) std::erase(world->chunksToSave, engine::Ref<CChunk>(this));
            Save(false);
        }
        // A write still pending holds its own copy of the cells, so they can go now.
        resetBlocks = true;
        ResetAllBlocks();
        opaqueMeshes[meshIndex]->Clear();
        transparentMeshes[meshIndex]->Clear();
    }
    visible = false;
    registeredToUpdate = false;
    DropColliderCook();
    RemoveAllChildrenObjects();
    gameObject()->SetActive(false);
}

// Empties the cells but keeps their memory for the next use. Unlike RemoveBlock it queues no
// rebuild or save and leaves lights and arrows alone, so Disable removes those separately.
void CChunk::ResetAllBlocks()
{
    if (hasCells()) {
        for (CBlock& cell : mCells.span())
            if (cell.nonEmpty()) cell.SetEmpty();
    }
    blocksCount = 0;
    resetBlocks = false;
}

bool CChunk::HasBlockAt(const CPosition3& pLocal) const { return blocks(pLocal.x, pLocal.y, pLocal.z).nonEmpty(); }

// Returns null for missing data, a position outside the chunk or a block the cell refuses, and
// then leaves the count and flags untouched. It does not itself queue a rebuild or a save, as
// RemoveBlock does.
CBlock* CChunk::SetBlock(CBlockDataBase* pData, const CPosition3& pLocalPos, const SDirectionInfo& pDirections,
                         ESource pSource, std::int16_t pHealth)
{
    if (!pData || !IsLocal(pLocalPos.x, pLocalPos.y, pLocalPos.z)) return nullptr;
    CBlock& cell = blocks(pLocalPos.x, pLocalPos.y, pLocalPos.z);
    const bool wasEmpty = cell.empty();
    if (!cell.SetBlock(pData, pDirections, pSource, pHealth)) return nullptr;
    // Replacing one block with another leaves the count as it is; full() and the save record's
    // size depend on this count being right.
    if (wasEmpty) ++blocksCount;
    // One block that is not a full cube turns off the collider reduction. Removing that block does
    // not turn it on again; Init does.
    if (onlyFullBlocks && !pData->isFullBlock()) onlyFullBlocks = false;
    notCreated = false;
    return &cell;
}

// Takes a world position and does nothing where no chunk is loaded.
void CChunk::QueueNeighbourRebuild(const CPosition3& pBlock)
{
    if (!world) return;
    if (CChunk* next = world->FindChunkByWorldPosition(pBlock)) next->UpdateNext();
}

// Removes a block by local position. A position outside this chunk is turned into a world position
// and left to the world. Returns false when there was nothing to remove.
bool CChunk::RemoveBlock(const CPosition3& pPosition, ESource pSource)
{
    const CPosition3 g = position + pPosition;
    if (!IsLocal(pPosition.x, pPosition.y, pPosition.z)) return world ? world->RemoveBlock(g, pSource) : false;
    CBlock& cell = blocks(pPosition.x, pPosition.y, pPosition.z);
    if (cell.empty()) return false;
    // Read before the cell is emptied, because the world is told the removed type at the end.
    const EBlockType removed = cell.type;
    cell.SetEmpty();
    --blocksCount;
    RemoveChild(pPosition);

    // A block at the border hid faces of the chunk next door, so that chunk is rebuilt too. A
    // corner block touches three: local (0, 0, LAST_BLOCK) queues left, down and forward.
    if (pPosition.x == 0) QueueNeighbourRebuild(g + CPosition3::left);
    if (pPosition.x == LAST_BLOCK) QueueNeighbourRebuild(g + CPosition3::right);
    if (pPosition.y == 0) QueueNeighbourRebuild(g + CPosition3::down);
    if (pPosition.y == LAST_BLOCK) QueueNeighbourRebuild(g + CPosition3::up);
    if (pPosition.z == 0) QueueNeighbourRebuild(g + CPosition3::back);
    if (pPosition.z == LAST_BLOCK) QueueNeighbourRebuild(g + CPosition3::forward);
    UpdateNext();
    SaveNext();
    if (world) world->OnBlockRemoved(g, removed);
    return true;
}

CBlock* CChunk::GetBlock(const CPosition3& pPosition, bool pOnlyNonEmpty, bool pIgnoreBorders)
{
    return GetBlock(pPosition.x, pPosition.y, pPosition.z, pOnlyNonEmpty, pIgnoreBorders);
}

// Positions outside the chunk are passed to the world, unless pIgnoreBorders is set. In that case
// the coordinates are used unchecked, so the caller must know that they are local.
CBlock* CChunk::GetBlock(int pX, int pY, int pZ, bool pOnlyNonEmpty, bool pIgnoreBorders)
{
    if (pIgnoreBorders || IsLocal(pX, pY, pZ)) {
        CBlock& cell = blocks(pX, pY, pZ);
        return pOnlyNonEmpty && cell.empty() ? nullptr : &cell;
    }
    return world ? world->GetBlock(position + CPosition3(pX, pY, pZ), pOnlyNonEmpty) : nullptr;
}

// Plain subtraction without a range check: a position outside the chunk gives local coordinates
// below 0 or above LAST_BLOCK.
CPosition3 CChunk::GetLocalBlockPosition(const CPosition3& pPosition) const { return pPosition - position; }

CPosition3 CChunk::GetLocalBlockPosition(int pX, int pY, int pZ) const { return CPosition3(pX, pY, pZ) - position; }

// The pointers lead into the chunk's own cells and are valid as long as those are not released.
// The selection is a snapshot: a cell emptied later stays in the map.
CChunk::PositionMap<CBlock*> CChunk::GetAllBlocksAsDictionary()
{
    PositionMap<CBlock*> cells;
    for (int x = 0; x < CHUNK_SIZE; ++x)
        for (int y = 0; y < CHUNK_SIZE; ++y)
            for (int z = 0; z < CHUNK_SIZE; ++z)
                if (blocks(x, y, z).nonEmpty()) cells.emplace(CPosition3(x, y, z), &blocks(x, y, z));
    return cells;
}

void CChunk::SetStatus(GeneratorStatus pStatus)
{
    processed = pStatus == GeneratorStatus::Generated;
    if (world) world->SetChunkGeneratorStatus(position, pStatus);
}

// Gives the cell a torch light and queues the chunks it reaches, whose rebuild then finds it
// through CollectNearLights. If no light can be created, the cell stays without one and nothing is
// queued.
void CChunk::AddLight(const CPosition3& pLocal)
{
    if (!world) return;
    // A torch written over another keeps one light in the cell.
    if (auto old = lights.find(pLocal); old != lights.end()) {
        world->ReturnObjectToPool(old->second);
        lights.erase(old);
    }
    // Half a unit above the cell's centre, in world coordinates.
    const Vector3 p = position.ToVector3() + pLocal.ToVector3() + Vector3(0.0f, 0.5f, 0.0f);
    engine::Ref<engine::GameObject> light = world->CreateLight(p);
    if (!light) return;
    if (engine::Ref<ITorchLight> torch = light->GetComponent<ITorchLight>()) {
        torch->SetIntensity(2.0f);
        torch->SetRange(15.0f);
    }
    lights[pLocal] = light;
    ProcessLights(p);
}

// Returns just the object; the entry in lights has to be removed by the caller.
void CChunk::RemoveLight(const engine::Ref<engine::GameObject>& pLight)
{
    if (world) world->ReturnObjectToPool(pLight);
}

void CChunk::ProcessLights(const Vector3& pPosition)
{
    // Every chunk whose cells come within 8 of the light, as long as it has a collider at all.
    if (!world) return;
    const CPosition3 key = world->GetClosestChunkPosition(pPosition) / CHUNK_SIZE;
    const float reach = LIGHT_UPDATE_RADIUS * LIGHT_UPDATE_RADIUS;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz) {
                engine::Ref<CChunk> near;
                if (!world->GetChunkByChunkPosition(key * CHUNK_SIZE, {dx, dy, dz}, near)) continue;
                // A chunk with no blocks left has nothing to light. One with notCreated set is
                // kept, although its count may be 0.
                if (near->blocksCount == 0 && !near->notCreated) continue;
                const Vector3 low = near->position.ToVector3() - Vector3(0.5f, 0.5f, 0.5f);
                const Vector3 high = low + Vector3(10.0f, 10.0f, 10.0f);
                // Clamping the light to the chunk's box gives the box's nearest point, or the
                // light itself when it is inside. For a chunk at 0 and a light at x 12 that is x
                // 9.5: 2.5 squared is 6.25, within the 64 of radius 8. At x 18 it is 72.25, and
                // the chunk is left out.
                const Vector3 closest(std::clamp(pPosition.x, low.x, high.x), std::clamp(pPosition.y, low.y, high.y),
                                      std::clamp(pPosition.z, low.z, high.z));
                if ((closest - pPosition).sqrMagnitude() <= reach) near->UpdateNext();
            }
}

void CChunk::AddArrow(const engine::Ref<engine::GameObject>& pArrow)
{
    if (!pArrow) return;
    const CPosition3 cell(pArrow->transform()->position());
    AddArrow(cell - position, pArrow);
}

// A cell can hold several arrows. The local position is the key by which RemoveChild finds them
// when the block there is removed.
void CChunk::AddArrow(const CPosition3& pLocal, const engine::Ref<engine::GameObject>& pArrow)
{
    arrows[pLocal].push_back(pArrow);
}

// Lets go of what hangs on a removed block: its light returns to the pool, and its arrows are
// switched off and detached from their parent rather than destroyed.
void CChunk::RemoveChild(const CPosition3& pLocal)
{
    if (auto light = lights.find(pLocal); light != lights.end()) {
        engine::Ref<engine::GameObject> object = light->second;
        lights.erase(light);
        // The position is read before the light returns to the pool, where it no longer belongs to
        // this cell. If the object is already gone, the cell's own position stands in, so the
        // chunks around are still queued.
        const Vector3 at = object ? object->transform()->position() : position.ToVector3() + pLocal.ToVector3();
        RemoveLight(object);
        ProcessLights(at);
    }
    if (auto stuck = arrows.find(pLocal); stuck != arrows.end()) {
        // The list is moved out and the entry erased before the arrows are touched, so the map
        // holds no half-released entry meanwhile.
        std::vector<engine::Ref<engine::GameObject>> list = std::move(stuck->second);
        arrows.erase(stuck);
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (!*it) continue;
            (*it)->SetActive(false);
            (*it)->transform()->SetParent(nullptr);
        }
    }
}

// Clears lights, arrows and box colliders of the whole chunk. It does not call ProcessLights, so
// removing the lights here queues no rebuilds.
void CChunk::RemoveAllChildrenObjects()
{
    for (auto& [local, light] : lights) RemoveLight(light);
    lights.clear();
    for (auto& [local, list] : arrows)
        for (auto& arrow : list) {
            if (!arrow) continue;
            arrow->SetActive(false);
            arrow->transform()->SetParent(nullptr);
        }
    arrows.clear();
    for (auto& [local, box] : boxColliders)
        if (box) engine::Object::DestroyImmediate(box);
    boxColliders.clear();
}

void CChunk::CreateBoxCollider(std::int16_t pX, std::int16_t pY, std::int16_t pZ, bool pHasTrigger)
{
    const CPosition3 local(pX, pY, pZ);
    // An older box in the same cell is destroyed first; otherwise overwriting the map entry would
    // leave its component on the object with nothing pointing to it.
    RemoveBoxCollider(local);
    engine::Ref<engine::BoxCollider> box = gameObject()->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(pHasTrigger);
    box->SetSize(Vector3(1, 1, 1));
    // A box of size 1 around the whole coordinate covers exactly its cell: local x 3 spans 2.5 to
    // 3.5.
    box->SetCenter(local.ToVector3());
    boxColliders[local] = box;
}

void CChunk::RemoveBoxCollider(const CPosition3& pLocal)
{
    auto box = boxColliders.find(pLocal);
    if (box == boxColliders.end()) return;
    engine::Ref<engine::BoxCollider> collider = box->second;
    boxColliders.erase(box);
    if (collider) engine::Object::DestroyImmediate(collider);
}

// Checks one layer across the chunk and stops at the first hole. HasAllBlocksY and HasAllBlocksZ
// do the same for the other two axes.
bool CChunk::HasAllBlocksX(int pX) const
{
    for (int y = 0; y < CHUNK_SIZE; ++y)
        for (int z = 0; z < CHUNK_SIZE; ++z)
            if (blocks(pX, y, z).empty()) return false;
    return true;
}

bool CChunk::HasAllBlocksY(int pY) const
{
    for (int x = 0; x < CHUNK_SIZE; ++x)
        for (int z = 0; z < CHUNK_SIZE; ++z)
            if (blocks(x, pY, z).empty()) return false;
    return true;
}

bool CChunk::HasAllBlocksZ(int pZ) const
{
    for (int x = 0; x < CHUNK_SIZE; ++x)
        for (int y = 0; y < CHUNK_SIZE; ++y)
            if (blocks(x, y, pZ).empty()) return false;
    return true;
}

// Tells whether the chunk's outer layer on the given side has no holes. Directions other than the
// six sides give false, except in a full chunk, which answers true before the direction is looked
// at.
bool CChunk::HasAllBlocks(EDirection pDirection) const
{
    // A layer of 10 by 10 has 100 cells, so with fewer blocks no side can be complete and the scan
    // is saved.
    if (blocksCount < 100) return false;
    if (full()) return true;
    switch (pDirection) {
        case EDirection::Up: return HasAllBlocksY(LAST_BLOCK);
        case EDirection::Down: return HasAllBlocksY(0);
        case EDirection::Front: return HasAllBlocksZ(0);
        case EDirection::Back: return HasAllBlocksZ(LAST_BLOCK);
        case EDirection::Left: return HasAllBlocksX(0);
        case EDirection::Right: return HasAllBlocksX(LAST_BLOCK);
        default: return false;
    }
}

// Opaque and transparent materials get the same light map offset, so both parts of the chunk stay
// in step. Missing renderers and materials are skipped.
void CChunk::SetMaterialOffset(const engine::Vector2& pOffset)
{
    for (const engine::Ref<engine::MeshRenderer>& renderer : {meshRenderer, meshRendererTransparent}) {
        if (!renderer) continue;
        for (const auto& material : renderer->materials())
            if (material) material->SetTextureOffset("_LightMap", pOffset);
    }
}
