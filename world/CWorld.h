#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "blocks/CTexturePackManager.h"
#include "blocks/EBlockType.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "framework/pool/CPoolControllerBase.h"
#include "world/CChunk.h"
#include "world/CChunkHandle.h"
#include "world/CConfigGame.h"
#include "gamecore/CPosition2.h"
#include "gamecore/CPosition3.h"
#include "gamecore/CSceneComponent.h"
#include "world/ESource.h"
#include "world/GeneratorStatus.h"
#include "gamecore/SDirectionInfo.h"
#include "world/SMinMax.h"
#include "gamecore/EGameMode.h"
#include "world/services/IDamageableBlocks.h"

class CBlock;
class CBlockDataBase;
class CObjectChest;
class CSerializedChunk;
class CSerializedWorld;
class IChunkGenerator;
class IChunkRecycler;
class IChunkStorage;
struct SBlockInfo;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// The block world of the game scene: the chunk table keyed by chunk key, the generation status of
/// every chunk position per column, the work queues (meshes, saves, loads, generation, collider
/// reductions) drained by a budgeted per-frame step, block creation and removal by source, and the
/// door, bed, flag and chest records. Main thread only.
class CWorld : public CSceneComponent, public IDamageableBlocks
{
public:
    static constexpr int C_CHUNK_SIZE = 10;
    static constexpr double C_CHUNK_SIZE_D = 10.0;
    /// Mesh rebuilds of one frame stop once the rebuilt chunks' block counts sum above this.
    static constexpr int C_MESH_BLOCK_BUDGET = 50;
    /// Cells one frame's saves copy at most; the rest of the queue is saved in the next frames, so a level
    /// built at once (hundreds of chunks waiting to be saved) costs no single frame more than its share.
    static constexpr int C_SAVE_BLOCK_BUDGET = 20000;
    /// Placeholder chunks needing a new object that one generation call may make.
    static constexpr int C_PLACEHOLDER_BUDGET = 3;
    /// A chunk file that failed to load this many times is given up: kept aside, and the chunk saves anew.
    static constexpr int C_MAX_LOAD_FAILURES = 3;
    /// Random chunks drawn when looking for a spawn position before giving up.
    static constexpr int C_MAX_RANDOM_CHUNK_DRAWS = 64;
    /// Pool id of the torch lights.
    static constexpr int C_TORCH_POOL_ID = static_cast<int>(EBlockType::Torch);

    /// One queued chunk production.
    struct GenerateQueueData
    {
        CPosition3 position; // chunk corner
        ESource source = ESource::WorldGenerator;
        GeneratorStatus generatorStatus = GeneratorStatus::NotGenerated;
        IChunkGenerator* chunkGenerator = nullptr;
    };

    /// One queued chunk-file load; a corner can be queued once per source.
    struct LoadQueueData
    {
        CPosition3 position; // chunk corner
        ESource source = ESource::DiskLoader;
        int failures = 0;
    };

    /// The last chunk found by position.
    struct LastChunkCache
    {
        bool hasValue = false;
        engine::Ref<CChunk> chunk;
    };

    /// The content of a world record as Load takes it. The storage fills it from the saved record;
    /// the two converters stand in for the old-save fixes and may be empty.
    struct SWorldRecord
    {
        EGameMode gameMode = EGameMode::SurvivalMode;
        CTexturePackManager::ETexturePack texturePack = CTexturePackManager::ETexturePack::Normal;
        int version = CConfigGame::C_WORLD_VERSION;
        int chunkVersion = CConfigGame::C_CHUNK_VERSION;
        CPosition3 mapSize{30, 1, 30};
        int chunkSize = 10;
        CPosition3 minWorldSize;
        CPosition3 maxWorldSize;
        SMinMax<int> generatorLimits{5, 64};
        std::vector<CPosition2> map2D;
        /// Status list of map2D[i] (records of version 11 and later).
        std::vector<std::vector<GeneratorStatus>> map2D_statuses;
        std::vector<CPosition3> doors_k;
        std::vector<bool> doors_v;
        std::vector<std::pair<CPosition3, std::shared_ptr<CObjectChest>>> chests;
        int seed = 0;
        std::vector<CPosition3> bedPositions;
        std::vector<CPosition3> flagPositions;
        /// Status list of column i of an old record (version 10 and older).
        std::function<std::vector<GeneratorStatus>(int pIndex)> fixGeneratorStatus;
        /// Bed list rebuilt from the chunk files of an old record (version 8 and older).
        std::function<std::vector<CPosition3>()> fixBeds;
    };

    template <typename T> using PositionMap = std::unordered_map<CPosition3, T, CPosition3Comparer, CPosition3Comparer>;
    using PositionSet = std::unordered_set<CPosition3, CPosition3Comparer, CPosition3Comparer>;
    using ColumnMap = std::unordered_map<CPosition2, std::vector<GeneratorStatus>, CPosition2Comparer, CPosition2Comparer>;

    std::string worldName;
    int version = CConfigGame::C_WORLD_VERSION;
    int chunkVersion = CConfigGame::C_CHUNK_VERSION;
    CTexturePackManager::ETexturePack texturePack = CTexturePackManager::ETexturePack::Normal;

    std::deque<engine::Ref<CChunk>> chunksToUpdate;
    std::vector<engine::Ref<CChunk>> chunksToSave;
    /// Chunks whose collider shape is cooking on a worker; put in at the start of the next step.
    std::vector<engine::Ref<CChunk>> chunksCookingColliders;

    PositionMap<bool> doorStateMap;
    std::vector<CPosition3> bedPositions;
    std::vector<CPosition3> flagPositions;
    PositionMap<std::shared_ptr<CObjectChest>> chestMap;
    std::shared_ptr<CObjectChest> currentChest;

    CPosition3 MinWorldSizeChunks{-1000, 0, -1000};
    CPosition3 MaxWorldSizeChunks{999, 31, 999};
    CPosition3 MinWorldSizeBlocks{-10000, 0, -10000};
    CPosition3 MaxWorldSizeBlocks{9990, 310, 9990};
    CPosition3 WorldSizeBlocks{19990, 310, 19990};
    SMinMax<int> generatorLimits{5, 64};
    CPosition3 EditorMapSize{30, 1, 30};
    EBlockType EditorInsideBlock = EBlockType::None;
    EBlockType EditorTopBlock = EBlockType::None;
    bool EditorCanGenerateMap = false;
    bool EditorLoadMap = false;
    bool SupportBinnarySave = true;
    ::CompressionMethod compressionMethod = ::CompressionMethod::ZL4;

    // Set by the scene.
    /// The chunk template (an object with a CChunk).
    engine::Ref<engine::GameObject> chunkTemplate;
    /// Parent of the chunk objects.
    engine::Ref<engine::Transform> chunkContainer;
    /// Holds the torch-light pool (id 68); its templates and holder are set by the scene.
    TolvarEngine::CPoolControllerBase poolManager;

    // Taken from the game controller at wake-up when not set before.
    IChunkRecycler* chunkRecycler = nullptr;
    engine::Ref<engine::Transform> playerTransform;
    IChunkStorage* storage = nullptr;
    /// Shows a player message for some seconds ("Respawn point was set."); unset shows nothing.
    std::function<void(const std::string& pText, float pSeconds)> showTooltip;
    /// Runs an action in a later frame on the main thread; unset runs it at once.
    std::function<void(std::function<void()>)> addToMainThread;
    /// Position used when no player transform is set.
    engine::Vector3 fallbackPlayerPosition{0, 0, 0};

    /// The world record, refilled by every Save.
    std::unique_ptr<CSerializedWorld> serializedWorld;
    LastChunkCache lastFoundChunk;
    int chunkSize = C_CHUNK_SIZE;
    std::vector<GenerateQueueData> chunksToGenerateList;
    PositionSet chunksToGenerateHashSet;
    std::vector<LoadQueueData> chunksToLoad;
    PositionMap<engine::Ref<CChunk>> currentChunks;
    PositionMap<engine::Ref<CChunk>> topChunks;
    ColumnMap allChunks2D;
    EGameMode gameMode = EGameMode::SurvivalMode;

    CWorld();
    ~CWorld() override;
    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;

    /// Defaults, limits and the pool set; takes recycler, player and storage from the game controller.
    void Awake() override;
    /// The per-frame step (runs also while the game is paused).
    void Update() override;
    void OnDestroy() override;

    EGameMode GameMode() const { return gameMode; }

    // Setup and records.
    /// Sets the world's name (the save folder's), not its scene object's.
    void SetName(std::string pWorldName) override;
    void SetName(const std::string& pWorldName, EGameMode pGameMode, CTexturePackManager::ETexturePack pTexturePack);
    /// Takes the world from a record, upgrading old versions.
    void Load(const std::string& pWorldName, const SWorldRecord& pRecord);
    /// Fills the world record from the world and the scene's day clock and returns it.
    CSerializedWorld& Save();
    /// The seed of the recycler's current generator (0 without a recycler).
    int Seed() const;
    void SetSeed(int pSeed);
    /// Does nothing: the visible range lives in the streamer and the level generator.
    void SetChunkVisibility(int pVisibility);
    void SetGeneratorInfo(const CPosition3& pMapSize, EBlockType pInsideBlock, EBlockType pTopBlock);
    void StartGenerate(bool pLoadMap);

    // Chunk lookup (positions are chunk corners unless stated).
    static int GetClosestChunkCoord(float pValue);
    static int GetClosestChunkCoord(int pValue);
    static CPosition3 GetClosestChunkPosition(int pX, int pY, int pZ);
    static CPosition3 GetClosestChunkPosition(const CPosition3& pPosition);
    static CPosition3 GetClosestChunkPosition(const engine::Vector3& pPosition);
    bool GetChunkByChunkPosition(const CPosition3& pPos, engine::Ref<CChunk>& pChunk);
    engine::Ref<CChunk> GetChunkByChunkPosition(const CPosition3& pPos);
    /// The map entry at key pPos / 10 + pOffset; no cache.
    engine::Ref<CChunk> GetChunkByChunkPosition(const CPosition3& pPos, const CPosition3& pOffset) const;
    bool GetChunkByChunkPosition(const CPosition3& pPos, const CPosition3& pOffset, engine::Ref<CChunk>& pChunk) const;
    engine::Ref<CChunk> GetChunkFromCache();
    engine::Ref<CChunk> GetChunkFromDict(const CPosition3& pPos) const;
    bool ExistsChunkByChunkPosition(const CPosition3& pPos) const;
    bool GetChunkByWorldPosition(const CPosition3& pBlock, engine::Ref<CChunk>& pChunk);
    engine::Ref<CChunk> GetChunkByWorldPosition(const CPosition3& pBlock);
    /// The first loaded chunk containing (x, y, z), (x, y - 10, z), ... while y stays >= 0.
    engine::Ref<CChunk> GetHighestChunkByWorldPosition(const CPosition3& pBlock);
    /// Raw pointer lookup of the chunk containing a block position, for hot paths; null when none.
    CChunk* FindChunkByWorldPosition(const CPosition3& pBlock);
    /// Whether the corner lies inside the world limits.
    bool IsInsideLimits(const CPosition3& pCorner) const;

    // Chunk objects.
    /// A new copy of the chunk template under the chunk container (null without a template).
    engine::Ref<CChunk> CreateNewChunk();
    /// An empty placeholder chunk at the corner; answers whether a new chunk object had to be made.
    bool CreateEmptyChunk(const CPosition3& pPosition);
    /// Takes a chunk out of the world and gives it to the pool.
    void RemoveChunk(const engine::Ref<CChunk>& pChunk);
    /// Enters an initialised chunk into the chunk map (the recycler calls it from ReceiveNewChunk).
    void AddChunk(const engine::Ref<CChunk>& pChunk);

    // Generation statuses.
    GeneratorStatus GetChunkGeneratorStatus(const CPosition3& pChunkPos) const;
    void SetChunkGeneratorStatus(const CPosition3& pChunkPos, GeneratorStatus pValue);
    bool TryRemoveChunkGeneratorStatus(const CPosition3& pChunkPos);

    // Queues.
    void AddPositionToGenerateQueue(const CPosition3& pPos, ESource pSource, GeneratorStatus pGeneratorStatus,
                                    IChunkGenerator* pChunkGenerator, bool pCheckForDuplicity);
    void AddChunkToLoadQueue(const CPosition3& pChunkPosition, ESource pSource);
    /// Rebuilds every queued chunk now, without a budget.
    void UpdateChunksInQueue();
    /// Saves the queued chunks (newest first) until the saved chunks' block counts reach pBlockBudget.
    void SaveChunksFromQueue(bool pAsync, int pBlockBudget = std::numeric_limits<int>::max());
    /// Loads the queued chunk file nearest the player. A missing file ends the chunk's wait at once; a
    /// damaged one is tried again in later frames and, after C_MAX_LOAD_FAILURES, kept aside.
    void LoadClosestChunkFromQueue();
    bool GenerateClosestChunkFromQueue();
    /// When the world ends: drops generation and mesh work and writes every waiting chunk at once.
    void ProcessAllQueues();
    void SaveAllChunks();
    /// Puts in every collider shape cooking on a worker, waiting for those not done yet.
    void CompleteColliderCooks();

    // Block queries (world block positions).
    CBlock* GetBlock(const CPosition3& pPosition, bool pOnlyNonEmpty);
    CBlock* GetHighestBlock(int pX, int pZ);
    CBlock* GetHighestBlock(int pX, int pZ, int pStart);
    int GetHighestBlockHeight(int pX, int pZ);
    int GetLowestEmptyBlockHeight(int pX, int pZ);
    int GetLowestEmptyBlockHeightOnTop(int pX, int pZ);
    /// A random spawn position on a non-empty loaded chunk; none when no such chunk is found.
    std::optional<CPosition3> randomExistingPositionOnTop();
    /// As above on a generated chunk, at the first free height not far below the player.
    std::optional<CPosition3> randomPositionOnTop();
    DamagedObjectInfo GetDamagedBlockInfo(const CPosition3& pCell) override;

    // Block creation and removal.
    CBlock* CreateBlock(EBlockType pBlockType, int pX, int pY, int pZ, const SDirectionInfo& pDirectionInfo,
                        ESource pSource, const CChunkHandle* pChunkHandle, std::int16_t pHealth);
    CBlock* CreateBlock(EBlockType pBlockType, const CPosition3& pPosition, const SDirectionInfo& pDirectionInfo,
                        ESource pSource, const CChunkHandle* pChunkHandle = nullptr);
    CBlock* CreateBlock(const SBlockInfo& pBlockInfo, const CPosition3& pPosition, ESource pSource,
                        const CChunkHandle* pChunkHandle);
    CBlock* CreateOneBlock(CBlockDataBase* pBlockData, int pX, int pY, int pZ, const SDirectionInfo& pDirectionInfo,
                           ESource pSource, const CChunkHandle* pChunkHandle, std::int16_t pHealth);
    void OnMultiBlocksSucceded(CBlock& pParentBlock, ESource pSource);
    void CreateBlocksFromSave(const CSerializedChunk* pSerializedChunk, const CPosition3& pChunkPosition,
                              ESource pSource);
    void CreateBlocksFromSave(const CSerializedChunk* pSerializedChunk, const CPosition3& pChunkPosition,
                              ESource pSource, const engine::Ref<CChunk>& pChunk);
    void UpdateNearNeighbourChunks(const CPosition3& pChunkPos, const CPosition3& pBlockPos);
    /// False when no chunk is loaded there or the cell was empty.
    bool RemoveBlock(const CPosition3& pPosition, ESource pSource);
    void OnBlockRemoved(const CPosition3& pPosition, EBlockType pType);

    // Doors, chests, beds, flags, fences, lights.
    bool IsDoorOpen(const CPosition3& pPos) const;
    void InverseDoorOpen(const CPosition3& pPos);
    std::shared_ptr<CObjectChest> GetChest(const CPosition3& pPos) const;
    engine::Vector3 GetLastBedPosition(const engine::Vector3& pPosition) const;
    bool TryGetLastBedPosition(CPosition3& pPosition) const;
    engine::Vector3 GetLastFlagPosition(const engine::Vector3& pPosition) const;
    engine::Vector3 GetRespawnPosition();
    int ComputeFenceDirection(const CPosition3& pPos, const SDirectionInfo& pDirection, bool pIsRemoving);
    int ComputeFenceDirection(const CPosition3& pPos, SDirectionInfo& pDirection, bool pIsRemoving);
    /// An active light object from pool 68 at the position; null without such a pool.
    engine::Ref<engine::GameObject> CreateLight(const engine::Vector3& pPosition);
    void ReturnObjectToPool(const engine::Ref<engine::GameObject>& pObject);

    /// The world of the running game scene (the last woken world), or null.
    static CWorld* Current();

    /// Whether the source may replace an occupied cell.
    static bool CanRemoveActualBlock(ESource pSource);
    /// Whether a block of the source marks its chunk as generated.
    static bool CanSetProcessedState(ESource pSource);
    /// Whether the source fills chunks at once instead of queueing them.
    static bool ShouldProcessChunksNow(ESource pSource);

    /// Where the player stands: its transform, else fallbackPlayerPosition.
    engine::Vector3 PlayerPosition() const;

private:
    void InstallCellServices();
    CBlock* CreateOneBlockImpl(CBlockDataBase* pBlockData, int pX, int pY, int pZ,
                               const SDirectionInfo& pDirectionInfo, ESource pSource,
                               const CChunkHandle* pChunkHandle, std::int16_t pHealth, bool pMayMarkGenerated);
    /// Empties the cell with its removal hooks; a cell of a multi-cell object removes the whole object.
    bool RemoveWhole(CBlock& pCell, ESource pSource);
    bool IsBuried(const engine::Vector3& pCenter, const engine::Vector3& pPlayer, float pScore,
                  const CPosition3& pCorner);
    void RemoveGenerateEntry(std::size_t pIndex);
    // The chunk at the corner stops waiting for its file.
    void FinishLoad(const CPosition3& pCorner);

    // The corner being produced, to notice a generator handing it back after a failed load.
    bool mGenerating = false;
    bool mRequeued = false;
    bool mGenerationFailed = false;
    CPosition3 mGeneratingCorner;
    PositionMap<int> mGenerateFailures;
};
