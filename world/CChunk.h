#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "blocks/CMeshData.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/jobs/JobHandle.h"
#include "engine/scene/Ref.h"
#include "world/CBlock.h"
#include "gamecore/CPosition3.h"
#include "gamecore/CSceneComponent.h"
#include "world/EBiomeType.h"
#include "gamecore/EDirection.h"
#include "world/ESource.h"
#include "world/GeneratorStatus.h"
#include "gamecore/SDirectionInfo.h"
#include "world/SNeighboursInfo.h"

class CBlockDataBase;
class CSerializedChunk;
class CWorld;
class IChunkStorage;

namespace engine {
class BakedMesh;
class BoxCollider;
class Collider;
class GameObject;
class Mesh;
class MeshCollider;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

/// One chunk of 10 x 10 x 10 reusable cells with its render meshes (opaque and transparent), its
/// collider mesh or one main box, per-cell boxes for model blocks, the torch lights and stuck
/// arrows of its cells, and its save state. Chunks are pooled scene objects owned by the world:
/// Init gives one a position, Disable empties it for the pool. Main thread only.
class CChunk : public CSceneComponent, public CBlock::IChunk
{
public:
    static constexpr int CHUNK_SIZE = 10;
    static constexpr int CHUNK_SIZE_HALF = 5;
    static constexpr int LAST_BLOCK = 9;
    static constexpr int TOTAL_BLOCK_COUNT = 1000;
    /// A fill's cover spans the chunk and one cell around it: local coordinates -1 to 10 (see CoverWhileFilling).
    static constexpr int COVER_WIDTH = CHUNK_SIZE + 2;
    static constexpr int COVER_SIZE = COVER_WIDTH * COVER_WIDTH * COVER_WIDTH;
    static constexpr int MESH_COUNT = 1;
    static constexpr const char* SAVE_FILE_PREFIX = "chunk_";
    /// Cells of the outer shell, the only ones a full chunk draws.
    static constexpr int SHELL_BLOCK_COUNT = 488;
    /// A chunk of only cube blocks with more blocks than this gets its collider reduced.
    static constexpr int MIN_BLOCKS_TO_REDUCE = 20;
    /// Radius of the torch-light search around the chunk's centre when it is rebuilt (at most 100 lights).
    static constexpr float LIGHT_SEARCH_RADIUS = 13.0f;
    /// Radius around a changed torch light in which chunks are rebuilt.
    static constexpr float LIGHT_UPDATE_RADIUS = 8.0f;

    enum class SaveState : std::uint8_t
    {
        None = 0,
        WantsToSave = 1,
        Saving = 2,
        Saved = 3,
    };

    /// The buffers every chunk rebuild shares.
    struct SharedData
    {
        /// Light search results; the size caps one search.
        std::array<engine::Ref<engine::Collider>, 100> colliderBuffer;
        CMeshData meshData;
        /// The greedy reduction of a cube chunk's collider (collider lists only).
        CMeshData reducedData;
        /// What each cell of the chunk being filled, and each cell of the neighbours touching it, hides of the
        /// faces next to it (see CoverWhileFilling), by CoverIndex.
        std::array<std::uint8_t, COVER_SIZE> cover{};
        std::string sb;
    };
    /// The one instance, made on first use. Main thread only.
    static SharedData& sharedData();

    template <typename T> using PositionMap = std::unordered_map<CPosition3, T, CPosition3Comparer, CPosition3Comparer>;

    /// Per-cell box colliders, keyed by chunk-local position.
    PositionMap<engine::Ref<engine::BoxCollider>> boxColliders;
    /// True after the first SetMesh, false after Init and Disable.
    bool visible = false;
    /// "chunk_" x "," y "," z of the corner.
    std::string saveFileName;

    // Components of the chunk template, set by its builder.
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshFilter> meshFilterTransparent;
    engine::Ref<engine::MeshCollider> meshCollider;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::MeshRenderer> meshRendererTransparent;
    /// Covers the chunk's 10 x 10 x 10 cells; used instead of the collider mesh by full and placeholder chunks.
    engine::Ref<engine::BoxCollider> mainBoxCollider;

    /// The saved content still has to be loaded; while set the chunk is neither saved nor recycled.
    bool needsToLoad = false;
    /// Height in the chunk of the base of a structure in its column; -1 for none.
    std::int16_t poiY = -1;
    /// The chunk waits in the world's mesh queue.
    bool registeredToUpdate = false;
    SaveState saveState = SaveState::None;
    /// Every block put in since Init had a cube description.
    bool onlyFullBlocks = true;
    EBiomeType biomeType = EBiomeType::None;
    /// The chunk corner (multiples of 10).
    CPosition3 position;
    /// The terrain is generated.
    bool processed = false;
    /// Non-empty cells, 0..1000.
    std::int32_t blocksCount = 0;
    /// No block was put in since Init (an empty placeholder keeps it).
    bool notCreated = true;
    SNeighboursInfo neighbours;
    /// No mesh was built since Init.
    bool firstUpdate = true;
    engine::Ref<CWorld> world;
    /// The storage that writes this chunk's file; taken from the world at wake-up when unset.
    IChunkStorage* storage = nullptr;
    /// Torch-light objects of cells, at most one per cell.
    PositionMap<engine::Ref<engine::GameObject>> lights;
    /// Arrow objects stuck in cells.
    PositionMap<std::vector<engine::Ref<engine::GameObject>>> arrows;
    std::array<std::shared_ptr<engine::Mesh>, MESH_COUNT> opaqueMeshes;
    std::array<std::shared_ptr<engine::Mesh>, MESH_COUNT> transparentMeshes;
    std::shared_ptr<engine::Mesh> colliderMesh;
    std::uint8_t meshIndex = 0;
    /// The cells must be emptied at the next Init.
    bool resetBlocks = false;

    CChunk();
    ~CChunk() override;
    CChunk(const CChunk&) = delete;
    CChunk& operator=(const CChunk&) = delete;

    /// Makes the cells and meshes and takes the world and storage.
    void Awake() override;

    // Cells.
    /// The cell at chunk-local (x, y, z), each 0..9.
    CBlock& blocks(int pX, int pY, int pZ) { return mCells[Index(pX, pY, pZ)]; }
    const CBlock& blocks(int pX, int pY, int pZ) const { return mCells[Index(pX, pY, pZ)]; }
    /// Whether the cells exist (after wake-up).
    bool hasCells() const { return !mCells.empty(); }
    /// Every cell, x outer, then y, then z.
    std::span<CBlock> cells() { return mCells.span(); }
    static constexpr int Index(int pX, int pY, int pZ) { return pX * 100 + pY * 10 + pZ; }
    static constexpr bool IsLocal(int pX, int pY, int pZ)
    {
        return static_cast<unsigned>(pX) < 10u && static_cast<unsigned>(pY) < 10u && static_cast<unsigned>(pZ) < 10u;
    }

    /// While this chunk fills its build buffer (all cells, or the full chunk's shell), what each of its
    /// cells and each cell across its borders hides of the faces touching it: C_COVER_NONE, C_COVER_SOLID
    /// (every face) or C_COVER_WATER (water faces only), by CoverIndex; a cell of a neighbour not loaded, and
    /// any cell off the six sides, hides nothing. Null at other times.
    const std::uint8_t* CoverWhileFilling() const { return mFillCover; }
    static constexpr std::uint8_t C_COVER_NONE = 0;
    static constexpr std::uint8_t C_COVER_SOLID = 1;
    static constexpr std::uint8_t C_COVER_WATER = 2;
    static constexpr int CoverIndex(int pX, int pY, int pZ)
    {
        return ((pX + 1) * COVER_WIDTH + pY + 1) * COVER_WIDTH + pZ + 1;
    }
    static constexpr bool InCover(int pX, int pY, int pZ)
    {
        return static_cast<unsigned>(pX + 1) < unsigned{COVER_WIDTH} &&
               static_cast<unsigned>(pY + 1) < unsigned{COVER_WIDTH} &&
               static_cast<unsigned>(pZ + 1) < unsigned{COVER_WIDTH};
    }

    // Read-only properties.
    /// Position of the scene object + (5, 5, 5).
    engine::Vector3 center() const;
    bool empty() const { return blocksCount == 0; }
    bool full() const { return blocksCount == TOTAL_BLOCK_COUNT; }
    /// (corner x, corner y, 10, 10).
    engine::Rect rect() const;
    /// Each axis drawn uniformly from 0..9.
    static CPosition3 randomLocalPosition();
    /// A random non-empty cell's world position; throws std::logic_error on an empty chunk.
    CPosition3 randomPosition() const;

    /// Gives the chunk a new position (a pooled chunk handed out again).
    void Init(const CPosition3& pPos);
    /// The corner as text.
    std::string ToString() const;
    /// 1 + the highest local y holding a block in column (x, z); 0 for an empty column.
    int GetMaxHeight(int pX, int pZ) const;

    // Rebuild.
    /// Rebuilds meshes and colliders when queued; otherwise does nothing.
    virtual void UpdateMesh();
    /// Refreshes the six neighbours from the world's chunk map.
    void GetChunkNeighbours();
    /// Fills the build buffer as a rebuild does: the shell of a full chunk, else every cell; the collider lists
    /// only when the collider is made of the faces.
    void FillMeshData(CMeshData& pMeshData);
    /// The 488 shell cells of a full chunk.
    void FillBlocksOnSides(CMeshData& pMeshData);
    /// Every non-empty cell, y outer, then x, then z.
    void FillAllBlocks(CMeshData& pMeshData);
    /// Copies the build buffer into the render meshes; null clears them only.
    void SetMesh(CMeshData* pMeshData, bool pSetLightUVs);
    /// Chooses and fills the colliders; a chunk of more than 20 cube blocks gets the greedy reduction of its
    /// cells instead of the faces of pMeshData. The shape is cooked at once when the world's player, a body
    /// or a character controller is in the chunk or in one next to it, else on a worker (see
    /// colliderCookPending).
    void SetColliders(CMeshData* pMeshData);
    /// Mesh collider off, main box on, notCreated: a placeholder standing in for buried ground.
    void SetEmptyWithBoxCollider();
    /// Greedy reduction of the collider mesh from the cells, cooked at once.
    void ReduceColliderMesh();
    /// A collider shape is cooking on a worker; until it is put in, the collider keeps its previous shape
    /// (none for a chunk that had none).
    bool colliderCookPending() const { return mCook.result != nullptr; }
    /// The pending cook, if any, has finished on its worker (its shape is not in yet); never blocks.
    bool colliderCookDone() const { return !mCook.result || mCook.handle.IsCompleted(); }
    /// Waits for the pending cook, if any, and puts its shape in. Main thread only.
    void CompleteColliderCook();
    /// Counts rebuilds.
    std::uint64_t rebuildGeneration() const { return mRebuildGeneration; }
    /// Whether the chunk may still be reduced: it holds only cube blocks, more than 20 of them, and
    /// uses its collider mesh.
    bool CanReduceColliderMesh() const;

    // Queues and saving.
    /// Queues the chunk once for a rebuild.
    void UpdateNext();
    /// Queues the chunk once for saving.
    void SaveNext() override;
    /// Writes the chunk file (on the worker when pAsync): a copy of the cells is taken now. Without a
    /// storage nothing is written: logged, and the save state stays as it was.
    void Save(bool pAsync);
    /// The writes queued so far; each Save counts one.
    std::uint64_t saveGeneration() const { return mSaveGeneration; }
    /// The storage's answer to the write of generation pGeneration: the chunk becomes Saved only when
    /// the newest write succeeded and no newer change asked for another save; a failed newest write
    /// queues the chunk again.
    void OnSaveWritten(std::uint64_t pGeneration, bool pSuccess);
    /// Copies the non-empty cells into a new record (x outer, then y, then z) with p = processed.
    std::shared_ptr<CSerializedChunk> CreateSaveData() const;

    /// Empties and deactivates the chunk for the pool.
    void Disable();
    /// Empties every non-empty cell.
    void ResetAllBlocks();

    // Cell editing.
    bool HasBlockAt(const CPosition3& pLocal) const;
    /// Fills a cell; the caller queues the rebuild and the save.
    CBlock* SetBlock(CBlockDataBase* pData, const CPosition3& pLocalPos, const SDirectionInfo& pDirections,
                     ESource pSource, std::int16_t pHealth);
    /// Empties a cell (a position outside the chunk goes to the world); false when it was empty.
    bool RemoveBlock(const CPosition3& pPosition, ESource pSource) override;
    /// The cell, or the world's cell for a position outside the chunk unless pIgnoreBorders.
    CBlock* GetBlock(const CPosition3& pPosition, bool pOnlyNonEmpty, bool pIgnoreBorders);
    CBlock* GetBlock(int pX, int pY, int pZ, bool pOnlyNonEmpty, bool pIgnoreBorders);
    /// World block position minus the corner.
    CPosition3 GetLocalBlockPosition(const CPosition3& pPosition) const;
    CPosition3 GetLocalBlockPosition(int pX, int pY, int pZ) const;
    /// Local position -> cell for every non-empty cell, x outer, then y, then z.
    PositionMap<CBlock*> GetAllBlocksAsDictionary();
    /// processed = (Generated); stores the status in the world.
    void SetStatus(GeneratorStatus pStatus);

    // Lights, arrows and boxes of cells.
    void AddLight(const CPosition3& pLocal) override;
    void RemoveLight(const engine::Ref<engine::GameObject>& pLight);
    /// Queues the rebuild of every chunk with a collider within 8 units of pPosition.
    void ProcessLights(const engine::Vector3& pPosition);
    /// Sticks the arrow in the cell nearest its position.
    void AddArrow(const engine::Ref<engine::GameObject>& pArrow);
    void AddArrow(const CPosition3& pLocal, const engine::Ref<engine::GameObject>& pArrow);
    /// Gives back the cell's light and drops its arrows.
    void RemoveChild(const CPosition3& pLocal);
    /// Every light back to the pool, every arrow dropped, every per-cell box destroyed.
    void RemoveAllChildrenObjects();
    /// A 1 x 1 x 1 box centred on the cell, recorded under its position.
    void CreateBoxCollider(std::int16_t pX, std::int16_t pY, std::int16_t pZ, bool pHasTrigger);
    void RemoveBoxCollider(const CPosition3& pLocal) override;

    /// Whether the whole face layer on that side is filled (false below 100 blocks, true at 1000).
    bool HasAllBlocks(EDirection pDirection) const;
    bool HasAllBlocksX(int pX) const;
    bool HasAllBlocksY(int pY) const;
    bool HasAllBlocksZ(int pZ) const;
    /// Texture offset of "_LightMap" on both renderers' materials.
    void SetMaterialOffset(const engine::Vector2& pOffset);

    // What the cells ask of their chunk.
    CPosition3 chunkPosition() const override { return position; }
    engine::Vector3 scenePosition() const override;
    CChunk* owningChunk() override { return this; }

protected:
    /// The 1,000 cells in one block of memory, so a rebuild's neighbour reads stay close together.
    class CCells
    {
    public:
        CCells() = default;
        ~CCells() { Release(); }
        CCells(const CCells&) = delete;
        CCells& operator=(const CCells&) = delete;
        /// Makes the cells of pOwner, x outer, then y, then z.
        void Make(CBlock::IChunk* pOwner);
        bool empty() const { return mData == nullptr; }
        CBlock& operator[](int pIndex) { return mData[pIndex]; }
        const CBlock& operator[](int pIndex) const { return mData[pIndex]; }
        std::span<CBlock> span() { return {mData, mData ? static_cast<std::size_t>(TOTAL_BLOCK_COUNT) : 0u}; }

    private:
        void Release();
        std::allocator<CBlock> mAllocator;
        CBlock* mData = nullptr;
    };
    CCells mCells;

private:
    void QueueNeighbourRebuild(const CPosition3& pBlock);
    /// World positions of the torch lights within 13 of the centre, into the buffer's nearLights.
    void CollectNearLights(CMeshData& pMeshData) const;
    /// Works out the cover for a fill and hands it out (see CoverWhileFilling); the fill takes it back when it ends.
    void MakeFillCover();
    /// Copies the collider lists into colliderMesh and cooks its shape, at once when pCookNow.
    void AssignColliderMesh(const CMeshData& pMeshData, bool pCookNow);
    /// Whether something that moves could be standing on this chunk's colliders within a frame.
    bool NeedsColliderAtOnce() const;
    void DropColliderCook();

    /// A shape cooking on a worker from a copy of colliderMesh's triangles.
    struct SColliderCook
    {
        engine::JobHandle handle;
        std::shared_ptr<std::shared_ptr<const engine::BakedMesh>> result;
    };
    SColliderCook mCook;

    std::uint64_t mSaveGeneration = 0;
    int mFailedWrites = 0;
    std::uint64_t mRebuildGeneration = 0;
    /// The shared cover while this chunk's fill runs.
    const std::uint8_t* mFillCover = nullptr;
};
