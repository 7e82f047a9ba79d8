/*
 * Turns a column request into filled chunks: it decides how tall the column is, makes or queues
 * its chunks from the top down, and for one chunk loads the stored file, generates terrain, or
 * does both. Control runs from GenerateVerticalChunks through CreateChunkContentNow or the world's
 * queue into CreateChunkContent, which calls the biome's GenerateRandomChunk; GenerateBiomeChunk
 * is the shared body for that step. Cached heights are tied to the shared noise seed and the
 * world's limits, so SyncLimits has to run before they are read. Init must come first, since it
 * creates the terrain that GetHeight dereferences.
 */
#include "world/generation/CChunkGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "blocks/CConfigBlocks.h"
#include "blocks/CObjectBlockData.h"
#include "engine/core/Log.h"
#include "engine/core/PerlinNoise.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/debug/CDebug.h"
#include "world/CChunk.h"
#include "world/CChunkHandle.h"
#include "world/CUtility.h"
#include "world/CWorld.h"
#include "world/IChunkRecycler.h"
#include "world/IChunkStorage.h"
#include "gamecore/Layer.h"
#include "gamecore/SDirectionInfo.h"
#include "world/generation/CConfigTerrain.h"
#include "world/generation/CPoiGenerator.h"
#include "world/generation/CTreeGenerator.h"
#include "world/generation/SimplexNoise.h"
#include "world/services/INpcManager.h"
#include "world/storage/CStorage.h"
#include "world/CConfigDebug.h"

namespace
{
// Readable source name for the error logged when no chunk can be had; a value outside the listed
// cases gives "?".
const char* SourceName(ESource pSource)
{
    switch (pSource)
    {
    case ESource::PlayerOrNPC:
        return "PlayerOrNPC";
    case ESource::ChunkRecycler:
        return "ChunkRecycler";
    case ESource::WorldGenerator:
        return "WorldGenerator";
    case ESource::BushGenerator:
        return "BushGenerator";
    case ESource::TreeGenerator:
        return "TreeGenerator";
    case ESource::PoiGenerator:
        return "PoiGenerator";
    case ESource::PoiTerrainGenerator:
        return "PoiTerrainGenerator";
    case ESource::DiskLoader:
        return "DiskLoader";
    case ESource::FastBuilder:
        return "FastBuilder";
    case ESource::InitWorldGenerator:
        return "InitWorldGenerator";
    case ESource::InitDiskLoader:
        return "InitDiskLoader";
    case ESource::RespawnLoader:
        return "RespawnLoader";
    case ESource::PlayerGod:
        return "PlayerGod";
    }
    return "?";
}

engine::Vector3 PlayerPosition(const CWorld& pWorld)
{
    return pWorld.playerTransform ? pWorld.playerTransform->position() : pWorld.fallbackPlayerPosition;
}

// A null chunk counts as open, so a missing chunk above or a ray hit on something that is not a
// chunk makes IsBuried answer false.
bool IsSolidOrPlaceholder(const engine::Ref<CChunk>& pChunk)
{
    return pChunk && (pChunk->full() || pChunk->notCreated);
}
} // namespace

CChunkGenerator::CChunkGenerator(EBiomeType pBiomeType)
    : nearPositionsOneUnit(CUtility::GetNearPositionsToRange(CPosition2(0, 0), 1)), generatorType(pBiomeType)
{
}

CChunkGenerator::~CChunkGenerator() = default;

// May run again for a later scene, so whatever was derived from the former terrain is dropped:
// column maxima, column heights and load failure counts. The ore total restarts at zero, because a
// second Init would otherwise double it and send draws past the real total into GetRareBlock's
// fallback.
void CChunkGenerator::Init(const SContext& pContext)
{
    mContext = pContext;
    world = pContext.world;
    npcManager = pContext.npcManager;
    mLimits = world ? world->generatorLimits
                    : SMinMax<int>(CConfigTerrain::C_GEN_MIN_HEIGHT, CConfigTerrain::C_GEN_MAX_HEIGHT);
    terrainGenerator =
        std::make_unique<CDynamicTerrainGenerator>(mLimits.min, mLimits.max, engine::Random::Range(1, 1024));
    generatorCache.clear();
    mHeightsValid = false;
    mLoadFailures.clear();
    totalRareBlocksProbability = 0.0f;
    for (const auto& [type, chance] : CConfigTerrain::blocksRareGeneratorData())
        totalRareBlocksProbability += chance;
}

int CChunkGenerator::Seed() const
{
    return SimplexNoise::Seed();
}

// Before Init there is no terrain object, so the seed goes straight to the noise table. The
// closing SyncLimits drops this generator's cached heights; other generators notice the new seed
// at their own next SyncLimits.
void CChunkGenerator::SetSeed(int pSeed)
{
    if (terrainGenerator)
        terrainGenerator->Seed(pSeed);
    else
        SimplexNoise::Seed(pSeed);
    SyncLimits();
}

void CChunkGenerator::SyncLimits()
{
    if (!terrainGenerator) return;
    if (world && world->generatorLimits != mLimits)
    {
        mLimits = world->generatorLimits;
        // The terrain keeps its range as a base and a span: limits of 5..64 give minHeight 5 and
        // heightDifference 59.
        terrainGenerator->minHeight = mLimits.min;
        terrainGenerator->heightDifference = mLimits.max - mLimits.min;
        mCacheSeed = SimplexNoise::Seed() + 1; // forces the caches to refill
    }
    // Every generator writes the one noise table, so a seed written through another one also
    // outdates this generator's cached heights.
    if (mCacheSeed != SimplexNoise::Seed())
    {
        mCacheSeed = SimplexNoise::Seed();
        generatorCache.clear();
        mHeightsValid = false;
    }
}

// The key alone identifies the cached value, so the same key must always come with the same
// corner. The maximum starts at 0 and therefore cannot be negative, which keeps the chunk index
// derived from it valid.
int CChunkGenerator::GetMaxGeneratorHeight(int pChunkPosX, int pChunkPosZ, const CPosition2& pNormalizedPos2)
{
    if (auto it = generatorCache.find(pNormalizedPos2); it != generatorCache.end()) return it->second;
    int m = 0;
    for (int x = pChunkPosX; x < pChunkPosX + 10; ++x)
        for (int z = pChunkPosZ; z < pChunkPosZ + 10; ++z)
            m = std::max(m, GetHeight(x, z));
    generatorCache[pNormalizedPos2] = m;
    return m;
}

// Keeps one column of heights, stored as x * 10 + z with local coordinates, so the cell (3, 4) is
// entry 34. The returned reference is to the member array, and asking for another column
// overwrites it. The seed is not checked here: CreateChunkContent has already called SyncLimits.
const std::array<int, 100>& CChunkGenerator::ColumnHeights(int pChunkPosX, int pChunkPosZ)
{
    const CPosition2 column(pChunkPosX, pChunkPosZ);
    if (!mHeightsValid || mHeightsColumn != column)
    {
        for (int x = 0; x < 10; ++x)
            for (int z = 0; z < 10; ++z)
                mHeights[static_cast<std::size_t>(x * 10 + z)] = GetHeight(pChunkPosX + x, pChunkPosZ + z);
        mHeightsColumn = column;
        mHeightsValid = true;
    }
    return mHeights;
}

// Finds the top chunk index of the column, then walks down to 0 and requests each chunk that is
// not processed yet. Repeating the call for a finished column is cheap, as its processed chunks
// are skipped.
void CChunkGenerator::GenerateVerticalChunks(int pX, int pZ, ESource pSource)
{
    if (!world) return;
    SyncLimits();
    const CPosition2 key(pX / 10, pZ / 10);
    int top = 0;
    auto& columns = world->allChunks2D;
    if (auto it = columns.find(key); it != columns.end() && !it->second.empty())
    {
        top = static_cast<int>(it->second.size()) - 1;
    }
    else
    {
        // A new column starts from its neighbours' list sizes, not from their last indices: a
        // neighbour with 5 entries gives index 5, one chunk above its top. Only when no neighbour
        // has entries is the terrain measured, where a maximum height of 47 gives index 4, the
        // chunk from y 40 to 49.
        for (const CPosition2& offset : nearPositionsOneUnit)
            if (auto near = columns.find(key + offset); near != columns.end())
                top = std::max(top, static_cast<int>(near->second.size()));
        if (top == 0)
            top = std::min(world->MaxWorldSizeChunks.y,
                           static_cast<int>(std::floor(GetMaxGeneratorHeight(pX, pZ, key) / 10.0)));
        columns[key] = {};
    }

    const bool now = CConfigTerrain::ShouldProcessChunksNow(pSource);
    // Going from the top down matters to IsBuried, which looks at the chunk above the one being
    // made.
    for (int index = top; index >= 0; --index)
    {
        const CPosition3 corner(pX, index * 10, pZ);
        engine::Ref<CChunk> chunk = world->GetChunkByChunkPosition(corner, CPosition3::zero);
        if (chunk && chunk->processed) continue;
        // Looked up again: creating a chunk above may have replaced the list.
        const auto list = columns.find(key);
        const GeneratorStatus status =
            list == columns.end() ? GeneratorStatus::NotGenerated : CUtility::SafeGet(list->second, index);
        if (now)
            CreateChunkContentNow(corner, pSource, status);
        else
            world->AddPositionToGenerateQueue(corner, ESource::WorldGenerator, status, this, true);
    }
}

// Tells whether a chunk is far enough from the player and hidden behind solid chunks, so that a
// placeholder will do. It needs a chunk above that is full or a placeholder, and a ray from the
// centre towards the player whose first hit is such a chunk. The caller has to make sure that
// world is set.
bool CChunkGenerator::IsBuried(const CPosition3& pCorner) const
{
    const engine::Vector3 c(static_cast<float>(pCorner.x) + 5.0f, static_cast<float>(pCorner.y) + 5.0f,
                            static_cast<float>(pCorner.z) + 5.0f);
    const engine::Vector3 p = PlayerPosition(*world);
    const float dx = p.x - c.x;
    const float dz = p.z - c.z;
    // Height is signed and weighted, so chunks below the player count as farther than those above.
    // A centre 20 blocks straight below gives 30 and goes on to the tests; one 20 blocks above and
    // 25 blocks aside gives -30 + 25 = -5 and is made in full.
    const float d = (p.y - c.y) * 1.5f + std::sqrt(dx * dx + dz * dz);
    if (d <= 10.0f) return false;
    if (!IsSolidOrPlaceholder(world->GetChunkByChunkPosition(pCorner, CPosition3(0, 1, 0)))) return false;

    engine::RaycastHit hit;
    const engine::Vector3 direction = p - c;
    if (!engine::Physics::Raycast(c, direction.normalized(), hit, 2.0f * d, LayerMasks::Chunk,
                                  engine::QueryTriggerInteraction::Collide))
        return false;
    engine::Ref<engine::GameObject> object = hit.gameObject();
    if (!object) return false;
    engine::Ref<CChunk> hitChunk = object->GetComponent<CChunk>();
    if (!hitChunk) hitChunk = object->GetComponentInParent<CChunk>();
    return IsSolidOrPlaceholder(hitChunk);
}

// A buried chunk is neither loaded nor generated; an empty chunk is created in its place unless
// one already exists at the corner.
void CChunkGenerator::CreateChunkContentNow(const CPosition3& pChunkPos, ESource pSource,
                                            GeneratorStatus pGeneratorStatus)
{
    if (!world) return;
    if (IsBuried(pChunkPos))
    {
        if (!world->GetChunkByChunkPosition(pChunkPos, CPosition3::zero)) world->CreateEmptyChunk(pChunkPos);
        return;
    }
    CreateChunkContent(pChunkPos, pSource, pGeneratorStatus);
}

// The status selects the steps: NotGenerated skips the file and generates, Generated only loads,
// and other values load first and then generate around what was loaded. The result tells whether
// something was loaded or generated, and is false after a failed load.
bool CChunkGenerator::CreateChunkContent(const CPosition3& pChunkPos, ESource pSource,
                                         GeneratorStatus pGeneratorStatus)
{
    if (!world) return false;
    SyncLimits();
    bool loaded = false;
    if (pGeneratorStatus != GeneratorStatus::NotGenerated && world->storage)
    {
        try
        {
            loaded = LoadChunkFile(*world, pChunkPos, pSource);
            mLoadFailures.erase(pChunkPos);
        }
        catch (const std::exception& e)
        {
            // A damaged file is retried a few times, then left alone rather than spinning the queue.
            const int failures = ++mLoadFailures[pChunkPos];
            // With a limit of 3, the first and second failures queue the chunk again and the third
            // logs the error. Each of them returns before generation, so fresh terrain is not laid
            // over a chunk whose file could not be read. A load that does not throw resets the
            // count.
            if (failures < C_MAX_LOAD_FAILURES)
                world->AddPositionToGenerateQueue(pChunkPos, pSource, pGeneratorStatus, this, false);
            else
                engine::log::Error("Chunk " + pChunkPos.ToString() + " se nepodarilo nacist: " + e.what());
            return false;
        }
    }
    if (pGeneratorStatus == GeneratorStatus::Generated) return loaded;

    engine::Ref<CChunk> chunk = GenerateRandomChunk(pChunkPos, pSource);
    if (!chunk) return loaded;
    ++chunksGenerated;
    if (!chunk->empty())
    {
        chunk->SetStatus(GeneratorStatus::Generated);
        // GenerateBiomeChunk does not queue a save for this source, so it is done here once the
        // chunk is known to have content.
        if (pSource == ESource::InitDiskLoader) chunk->SaveNext();
        return true;
    }
    // A chunk that ended up without blocks gives up its status entry and leaves the world. The
    // result is still true, because the request has been dealt with.
    if (!world->TryRemoveChunkGeneratorStatus(pChunkPos))
        engine::log::Warning("Cannot remove " + chunk->ToString() + " from list");
    world->RemoveChunk(chunk);
    return true;
}

bool CChunkGenerator::LoadChunkFile(CWorld& pWorld, const CPosition3& pCorner, ESource pSource)
{
    if (!pWorld.storage) return false;
    // The map folder is reached through CStorage itself; with another kind of storage an open
    // editor map falls through to the ordinary save.
    if (pWorld.EditorLoadMap)
        if (auto* storage = dynamic_cast<CStorage*>(pWorld.storage))
        {
            std::unique_ptr<CSerializedChunk> record = storage->LoadChunk(
                pCorner, pWorld.worldName, false, pWorld.SupportBinnarySave, pWorld.compressionMethod);
            if (!record) return false;
            pWorld.CreateBlocksFromSave(record.get(), pCorner, pSource);
            return true;
        }
    return pWorld.storage->LoadChunkFromSave(pWorld, pCorner, pSource, pWorld.SupportBinnarySave,
                                             pWorld.compressionMethod);
}

// Fills the gap between lower terrain and the structure's base, column by column, with both
// footprint limits included. The limits' y is the world's z. Columns in pChunkRect are left out
// because GenerateBiomeChunk builds those itself, and terrain higher than the base is not cut
// down.
void CChunkGenerator::SetTerrainUnderPoi(EBlockType pTopBlock, const CPosition3& pPoiPosition,
                                         const engine::Rect& pChunkRect, const SPoiPosInfo& pLimits,
                                         int pPlusRadius)
{
    if (!world) return;
    const int x0 = pPoiPosition.x + pLimits.limitMin.x - pPlusRadius;
    const int x1 = pPoiPosition.x + pLimits.limitMax.x + pPlusRadius;
    const int z0 = pPoiPosition.z + pLimits.limitMin.y - pPlusRadius;
    const int z1 = pPoiPosition.z + pLimits.limitMax.y + pPlusRadius;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
        {
            if (pChunkRect.Contains(engine::Vector2(static_cast<float>(x), static_cast<float>(z)))) continue;
            const int h = GetHeight(x, z);
            if (h > pPoiPosition.y) continue;
            // With terrain at 12 and the base at 15, the cells 12 to 14 are requested as Ground
            // and 15 as the top block. Starting at the terrain height itself covers the old
            // surface block too.
            for (int y = h; y <= pPoiPosition.y; ++y)
            {
                const CPosition3 cell(x, y, z);
                // Only cells the generator owns: chunks the player may have changed keep their blocks.
                if (!CPoiGenerator::MayPlaceInto(*world, cell)) continue;
                world->CreateBlock(y < pPoiPosition.y ? EBlockType::Ground : pTopBlock, cell,
                                   SDirectionInfo::defaultDirection, ESource::PoiTerrainGenerator);
            }
        }
}

// Walks the table with a running total and returns the first type whose total reaches the draw.
// With chances 0.1 and 0.2, a draw of 0.25 passes 0.1 and stops at 0.3, the second type.
EBlockType CChunkGenerator::GetRareBlock(float pRandomValue) const
{
    float total = 0.0f;
    for (const auto& [type, chance] : CConfigTerrain::blocksRareGeneratorData())
    {
        total += chance;
        if (total >= pRandomValue) return type;
    }
    return EBlockType::Stones;
}

// Takes world coordinates that must lie inside pChunk and returns whether a block was placed. The
// lookup of a type is remembered even when it finds nothing, and the type's value must stay below
// 256, the size of both tables.
bool CChunkGenerator::PlaceTerrain(CChunk& pChunk, EBlockType pType, int pX, int pY, int pZ, ESource pSource)
{
    const auto index = static_cast<std::size_t>(pType);
    if (!mCellDataKnown[index])
    {
        CBlockDataBase* data = CConfigBlocks::GetBlockData(pType);
        // Object blocks are stored as null on purpose, which sends them down the CreateBlock path
        // below.
        mCellData[index] = data && dynamic_cast<CObjectBlockData*>(data) == nullptr ? data : nullptr;
        mCellDataKnown[index] = true;
    }
    CBlockDataBase* data = mCellData[index];
    const bool replaces =
        CConfigTerrain::CanRemoveActualBlock(pSource) || pSource == ESource::PoiTerrainGenerator;
    // Sources that may replace a block also take the full CreateBlock path, since the short path
    // refuses occupied cells.
    if (!data || replaces)
    {
        const CChunkHandle handle{engine::Ref<CChunk>(&pChunk)};
        return world->CreateBlock(pType, CPosition3(pX, pY, pZ), SDirectionInfo::defaultDirection, pSource,
                                  &handle) != nullptr;
    }
    const CPosition3 local(pX - pChunk.position.x, pY - pChunk.position.y, pZ - pChunk.position.z);
    // Generating sources never replace: a structure placed first keeps its cells.
    if (pChunk.blocks(local.x, local.y, local.z).nonEmpty()) return false;
    if (!pChunk.processed && CConfigTerrain::CanSetProcessedState(pSource))
        pChunk.SetStatus(GeneratorStatus::Generated);
    return pChunk.SetBlock(data, local, SDirectionInfo::defaultDirection, pSource, 0) != nullptr;
}

void CChunkGenerator::PlaceBush(EBlockType pType, int pX, int pY, int pZ)
{
    world->CreateBlock(pType, CPosition3(pX, pY, pZ), SDirectionInfo::defaultDirection,
                       ESource::BushGenerator);
}

void CChunkGenerator::PlantTree(int pX, int pY, int pZ)
{
    if (mContext.treeGenerator) mContext.treeGenerator->GenerateRandomTree(pX, pY, pZ, generatorType);
}

// The order of the steps carries the result: the structure is set before the columns so that
// terrain fills in around its blocks, and the ground outside the chunk follows last. Null is
// returned when the recycler is absent or gives no chunk. Otherwise the chunk is returned even if
// no block was placed, and CreateChunkContent then checks whether it is empty.
engine::Ref<CChunk> CChunkGenerator::GenerateBiomeChunk(const CPosition3& pChunkPos, ESource pSource,
                                                        const SBiomeBlocks& pBlocks)
{
    const int cx = pChunkPos.x;
    const int cy = pChunkPos.y;
    const int cz = pChunkPos.z;
    const float treeChance = engine::Random::Range(CConfigTerrain::C_TREES_PROBABILITY_MIN,
                                                   CConfigTerrain::C_TREES_PROBABILITY_MAX);
    SPoiPosInfo limits = SPoiPosInfo::empty;
    engine::Rect poiRect = emptyRect;
    bool hasPoi = false;
    bool placed = false;
    int poiBase = 0;
    int px = 0;
    int pz = 0;

    engine::Ref<CChunk> chunk = world->GetChunkByChunkPosition(pChunkPos, CPosition3::zero);
    if (chunk)
    {
        // An earlier structure is known only by its base height. Its footprint is not stored, so
        // poiRect stays the empty one.
        if (chunk->poiY >= 0)
        {
            hasPoi = true;
            poiBase = cy + chunk->poiY;
        }
    }
    else
    {
        bool created = false;
        if (world->chunkRecycler) chunk = world->chunkRecycler->ReceiveNewChunk(pChunkPos, created);
        if (!chunk)
        {
            TolvarEngine::CDebug::LogError("Cannot generate chunk in " + pChunkPos.ToString() + ", " +
                                           SourceName(pSource));
            return {};
        }
    }
    chunk->biomeType = generatorType;
    // The registry may have been rebuilt since the last chunk.
    mCellDataKnown.fill(false);

    if (!hasPoi && engine::Random::value() <= CConfigTerrain::CHANCE_TO_POI_CREATE)
    {
        // The upper bound is exclusive, so the anchor lies 2 to 7 cells from the corner and keeps
        // two cells to each side of the chunk.
        px = cx + engine::Random::Range(2, 8);
        pz = cz + engine::Random::Range(2, 8);
        const int h = GetHeight(px, pz);
        // The anchor's surface must lie in this chunk below its top layer: for a corner at y 20,
        // heights 20 to 28 pass and 29 does not. The stored offset is therefore 0 to 8.
        if (cy <= h && h < cy + 9 && !CConfigDebug::Get().noGeneratePOI && mContext.poiGenerator)
        {
            const std::string name = CConfigTerrain::GetRandomPoi(generatorType);
            if (!name.empty() && mContext.poiGenerator->SetPoi(CPosition3(px, h, pz), name, limits, false))
            {
                // Both limits belong to the footprint, hence the + 1: limits of -2 and 2 make a
                // width of 5.
                poiRect = engine::Rect(static_cast<float>(px + limits.limitMin.x),
                                       static_cast<float>(pz + limits.limitMin.y),
                                       static_cast<float>(limits.limitMax.x - limits.limitMin.x + 1),
                                       static_cast<float>(limits.limitMax.y - limits.limitMin.y + 1));
                hasPoi = placed = true;
                poiBase = h;
            }
        }
    }

    const std::array<int, 100>& heights = ColumnHeights(cx, cz);
    bool npcAllowed = true;
    bool placedAny = false;
    for (int x = cx; x < cx + 10; ++x)
        for (int z = cz; z < cz + 10; ++z)
        {
            const int h = heights[static_cast<std::size_t>((x - cx) * 10 + (z - cz))];
            if (h < cy) continue;
            const bool inPoi =
                hasPoi && poiRect.Contains(engine::Vector2(static_cast<float>(x), static_cast<float>(z)));
            // Under a new structure the column is levelled to its base. Elsewhere it is cut at the
            // chunk's top layer: with the corner at 20, a height of 24 ends at 24, and a height of
            // 47 ends at 29.
            const int top = inPoi ? poiBase : std::min(h, cy + 9);
            int start = cy;
            if (cy == 0)
            {
                placedAny |= PlaceTerrain(*chunk, EBlockType::DarkMaterial, x, 0, z, pSource);
                // The stone layer's top follows smooth noise but is capped by the column's top. If
                // the noise asks for 12 and top is 9, stone and ores fill 1 to 8 and cell 9 is
                // left for the top block.
                const int stoneTop =
                    std::min(static_cast<int>(engine::PerlinNoise(static_cast<float>(x) * 0.1f,
                                                                  static_cast<float>(z) * 0.1f) *
                                              static_cast<float>(CConfigTerrain::C_RARES_HEIGHT_DIFF)) +
                                 CConfigTerrain::C_RARES_MIN_HEIGHT,
                             top);
                for (int y = 1; y < stoneTop; ++y)
                {
                    // One draw decides both whether the cell is an ore and which one; being below
                    // the total, it falls within GetRareBlock's running sum.
                    const float r = engine::Random::value();
                    const EBlockType type = r < totalRareBlocksProbability ? GetRareBlock(r) : pBlocks.stone;
                    placedAny |= PlaceTerrain(*chunk, type, x, y, z, pSource);
                }
                start = stoneTop;
            }
            for (int y = start; y < top; ++y)
                placedAny |= PlaceTerrain(*chunk, pBlocks.fill, x, y, z, pSource);
            // The surface block is used only when the terrain ends in this chunk; a column that
            // continues above gets the buried block, so no grass layer appears at chunk borders.
            if (top >= start)
                placedAny |=
                    PlaceTerrain(*chunk, h < cy + 10 ? pBlocks.surface : pBlocks.buried, x, top, z, pSource);

            // Decorations and creatures belong to the chunk that holds the surface, and stay out
            // of a new structure's footprint.
            if (h >= cy + 10 || inPoi) continue;
            if (npcAllowed && engine::Random::value() < CConfigTerrain::C_NPC_PROBABILITY)
            {
                // One creature per chunk: a success ends the draws, while a failed attempt leaves
                // later columns their chance. Either way this column gets no decoration.
                const bool made =
                    npcManager && static_cast<bool>(npcManager->GenerateRandomNpcOnBlock(x, top, z));
                npcAllowed = !made;
                continue;
            }
            DecorateColumn(x, top, z, treeChance, hasPoi);
        }

    // PlaceTerrain's short path queues nothing itself, so up to 1000 cells share one rebuild and
    // one save. Chunks from the disk loaders and in the map editor are not queued for saving here.
    if (placedAny)
    {
        chunk->UpdateNext();
        if (pSource != ESource::DiskLoader && pSource != ESource::InitDiskLoader &&
            world->gameMode != EGameMode::EditorMap)
            chunk->SaveNext();
    }

    if (hasPoi)
    {
        // The base is kept relative to the corner, so 0 is a valid value and -1 stands for no
        // structure.
        chunk->poiY = static_cast<std::int16_t>(poiBase - cy);
        // Needs the footprint in limits, which is filled only when the structure was set in this
        // call.
        if (placed)
            SetTerrainUnderPoi(pBlocks.surface, CPosition3(px, poiBase, pz),
                               engine::Rect(static_cast<float>(cx), static_cast<float>(cz), 10, 10), limits,
                               0);
    }
    else
    {
        chunk->poiY = -1;
    }
    return chunk;
}
