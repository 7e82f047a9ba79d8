#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "framework/utils/HashQueue.h"
#include "gamecore/CPosition2.h"
#include "gamecore/CPosition3.h"
#include "gamecore/CSceneComponent.h"
#include "world/IChunkRecycler.h"
#include "world/generation/CBiomeController.h"

class CChunk;
class CChunkGenerator;
class CPoiGenerator;
class CTreeGenerator;
class CWorld;
class INpcManager;

namespace engine
{
class Transform;
}

/// The chunk streamer of a generated world: owns the pool of spare chunks, hands them out for new
/// corners, takes far chunks back, and when the player enters another column of chunks asks the
/// biome generators for the columns of the visible square. Owns the biome controller and the tree
/// and structure generators of the scene. Switched off until the level is generated.
class CChunkRecycler : public CSceneComponent, public IChunkRecycler
{
public:
    /// Chunks taken back per frame while the player stays in one chunk.
    static constexpr int C_RECYCLE_BUDGET = 3;
    /// Spare chunks made when the level has been generated.
    static constexpr int C_PREINSTANTIATED_CHUNKS = 20;

    // Taken from the game controller at wake-up when not set by the scene.
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<CWorld> world;
    INpcManager* npcManager = nullptr;

    std::deque<engine::Ref<CChunk>> chunksQueue;
    TolvarEngine::HashQueue<engine::Ref<CChunk>> chunksToRemove;
    CPosition3 oldChunkPosition;
    int lastVisibleChunkPosBlocks = 10;
    bool chunksVisibilityChanged = false;
    std::vector<CPosition2> nearPositions;
    std::vector<CPosition2> oneUnitPositions;
    CChunkGenerator* actualChunkGenerator = nullptr;
    std::unique_ptr<CBiomeController> biomeController;
    std::unique_ptr<CTreeGenerator> treeGenerator;
    std::unique_ptr<CPoiGenerator> poiGenerator;

    CChunkRecycler();
    ~CChunkRecycler() override;

    /// Builds the biome controller and binds the generators to this scene's world.
    void Awake() override;
    /// One streaming pass (runs also while the game is paused).
    void Update() override;

    int chunksVisibility() const { return mChunksVisibility; }
    /// Visibility range v in chunks; chunks farther than v x 10 + 10 blocks are taken back.
    void SetChunkVisibility(int pChunksVisibility);
    /// After the level of the start-up or of a respawn: spare chunks, streaming position, streaming on.
    void OnDynamicWorldGenerated();
    CChunkGenerator* ActualChunkGenerator() const { return actualChunkGenerator; }

    // IChunkRecycler
    engine::Ref<CChunk> ReceiveNewChunk(const CPosition3& pCorner, bool& pCreated) override;
    engine::Ref<CChunk> ReceiveNewChunk(const CPosition3& pCorner);
    void AddChunkToPool(const engine::Ref<CChunk>& pChunk) override;
    int UnusedChunks() const override { return static_cast<int>(chunksQueue.size()); }
    void PreinstantiateChunks(int pChunksCount) override;
    float lastVisibleChunkPos() const override { return static_cast<float>(lastVisibleChunkPosBlocks); }
    int Seed() const override;
    void SetSeed(int pSeed) override;

    /// Takes one chunk back unless it waits for its load or its save (any state when read-only).
    void RecycleChunk(const engine::Ref<CChunk>& pChunk);
    /// Takes back every chunk that may be taken.
    void RecycleAllChunks();

    // The steps of a streaming pass.
    void AddOldChunksToQueue(const CPosition3& pCurrent);
    void CreateNewChunksHorizontal(const CPosition3& pCurrent);
    void CreateNewChunksVertical(const CPosition3& pCurrent);
    void RemoveOldChunks(const CPosition3& pCurrent);

private:
    engine::Vector3 PlayerPosition() const;
    bool IsOutside(const CPosition3& pChunkCorner, const CPosition3& pCurrent) const;
    void RequestColumn(const CPosition3& pCurrent, const CPosition2& pOffset);

    int mChunksVisibility = 0;
};
