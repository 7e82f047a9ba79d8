#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "blocks/EBlockType.h"
#include "engine/core/Rect.h"
#include "engine/scene/Ref.h"
#include "gamecore/CPosition2.h"
#include "gamecore/CPosition3.h"
#include "world/EBiomeType.h"
#include "world/IChunkGenerator.h"
#include "world/SMinMax.h"
#include "world/generation/CDynamicTerrainGenerator.h"
#include "world/generation/SPoiPosInfo.h"

class CBlockDataBase;
class CChunk;
class CChunkHandle;
class CPoiGenerator;
class CTreeGenerator;
class CWorld;
class INpcManager;

/// Makes the chunks of one biome. The base holds what every biome shares: the terrain height and its
/// seed, the column request, the column height cache, the test that turns buried far chunks into
/// placeholders, the load-or-generate step of one chunk, the ground under a structure and the rare
/// ores; a biome class fills one chunk. One instance per biome lives for the whole program and is
/// bound to the running scene by Init. Main thread only.
class CChunkGenerator : public IChunkGenerator
{
public:
    /// What a game scene gives its generators.
    struct SContext
    {
        CWorld* world = nullptr;
        INpcManager* npcManager = nullptr;
        CTreeGenerator* treeGenerator = nullptr;
        CPoiGenerator* poiGenerator = nullptr;
    };

    /// A chunk file that failed to load this many times is no longer queued again.
    static constexpr int C_MAX_LOAD_FAILURES = 3;

    engine::Rect emptyRect{0, 0, 0, 0};
    std::vector<CPosition2> nearPositionsOneUnit;
    CWorld* world = nullptr;
    INpcManager* npcManager = nullptr;
    std::unique_ptr<CDynamicTerrainGenerator> terrainGenerator;
    float totalRareBlocksProbability = 0.0f;
    std::unordered_map<CPosition2, int, CPosition2Comparer, CPosition2Comparer> generatorCache;
    EBiomeType generatorType = EBiomeType::None;
    /// Chunks this generator has filled with terrain, for the world's budget checks and benchmarks.
    std::uint64_t chunksGenerated = 0;

    explicit CChunkGenerator(EBiomeType pBiomeType);
    ~CChunkGenerator() override;
    CChunkGenerator(const CChunkGenerator&) = delete;
    CChunkGenerator& operator=(const CChunkGenerator&) = delete;

    /// Binds the generator to a scene: a new terrain with a seed drawn from 1..1023 in the world's
    /// height limits (5..64 without a world) and an empty height cache.
    void Init(const SContext& pContext);

    CTreeGenerator* treeGenerator() const { return mContext.treeGenerator; }
    CPoiGenerator* poiGenerator() const { return mContext.poiGenerator; }
    /// The shared noise seed.
    int Seed() const;
    void SetSeed(int pSeed);
    /// Takes the world's height limits when they changed (a loaded world brings its own).
    void SyncLimits();

    /// y of the top terrain block of the column.
    int GetHeight(int pX, int pZ) const { return terrainGenerator->GetRandomHeight(pX, pZ); }

    /// Column request for the column of chunk corners (x, z): made now for the start-up and respawn
    /// sources, else queued for the world's per-frame step, top chunk first.
    void GenerateVerticalChunks(int pX, int pZ, ESource pSource);
    /// Highest terrain height over the column's 10 x 10 block columns, cached under pNormalizedPos2.
    int GetMaxGeneratorHeight(int pChunkPosX, int pChunkPosZ, const CPosition2& pNormalizedPos2);
    /// The buried-chunk test, then CreateChunkContent.
    void CreateChunkContentNow(const CPosition3& pChunkPos, ESource pSource,
                               GeneratorStatus pGeneratorStatus);
    bool CreateChunkContent(const CPosition3& pChunkPos, ESource pSource,
                            GeneratorStatus pGeneratorStatus) override;
    /// Ground and top block under a structure's footprint outside the chunk being generated.
    void SetTerrainUnderPoi(EBlockType pTopBlock, const CPosition3& pPoiPosition,
                            const engine::Rect& pChunkRect, const SPoiPosInfo& pLimits, int pPlusRadius);
    /// Loads the chunk file at the corner into the world: from the map folder while an editor map is
    /// open, else from the save. False when there is no file; a damaged file throws.
    static bool LoadChunkFile(CWorld& pWorld, const CPosition3& pCorner, ESource pSource);
    /// The ore of a stone cell for a draw below the total ore chance; Stones above it.
    EBlockType GetRareBlock(float pRandomValue) const;

    /// Fills one chunk; null when no chunk could be had at the corner.
    virtual engine::Ref<CChunk> GenerateRandomChunk(const CPosition3& pChunkPos, ESource pSource) = 0;

protected:
    /// What a biome builds its columns of.
    struct SBiomeBlocks
    {
        EBlockType stone = EBlockType::Stones;
        EBlockType fill = EBlockType::Ground;
        /// Top block of a column whose surface lies in the chunk.
        EBlockType surface = EBlockType::Grass;
        /// Top block of a column that goes on above the chunk.
        EBlockType buried = EBlockType::Ground;
    };

    /// The common chunk body: structure attempt, columns, decorations, ground under the structure.
    engine::Ref<CChunk> GenerateBiomeChunk(const CPosition3& pChunkPos, ESource pSource,
                                           const SBiomeBlocks& pBlocks);
    /// Decorations of one surface column after the creature test; top is the surface block's y.
    virtual void DecorateColumn(int pX, int pTop, int pZ, float pTreeChance, bool pHasPoi) = 0;

    /// Places a decoration block (plants, cacti, snow); an occupied cell refuses it.
    void PlaceBush(EBlockType pType, int pX, int pY, int pZ);
    /// Grows a tree of the biome's kinds unless trees are switched off.
    void PlantTree(int pX, int pY, int pZ);

private:
    /// One terrain cell of the chunk being filled: what CWorld::CreateBlock does for a cube block of a
    /// generating source, without the lookups; the rebuild and save are queued once per chunk.
    bool PlaceTerrain(CChunk& pChunk, EBlockType pType, int pX, int pY, int pZ, ESource pSource);
    bool IsBuried(const CPosition3& pCorner) const;
    const std::array<int, 100>& ColumnHeights(int pChunkPosX, int pChunkPosZ);

    SContext mContext;
    SMinMax<int> mLimits{5, 64};
    int mCacheSeed = 0;
    std::unordered_map<CPosition3, int, CPosition3Comparer, CPosition3Comparer> mLoadFailures;
    // Heights of the column last generated: the chunks of one column are made one after another.
    CPosition2 mHeightsColumn{};
    bool mHeightsValid = false;
    std::array<int, 100> mHeights{};
    // Cube descriptions of the block types of the chunk being filled; null until looked up.
    std::array<CBlockDataBase*, 256> mCellData{};
    std::array<bool, 256> mCellDataKnown{};
};
