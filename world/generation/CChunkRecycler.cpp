/*
 * Streams the world around the player and keeps a pool of spare chunks for the generators. Awake
 * builds the tree, structure and biome helpers but leaves updates off until
 * OnDynamicWorldGenerated. From then on Update compares the player's chunk with the last one: a
 * sideways move queues distant chunks for removal and requests columns, a vertical move requests
 * the nearest columns, and a frame without a move recycles a few queued chunks. Generators come
 * back here through ReceiveNewChunk for the chunk they fill.
 */
#include "world/generation/CChunkRecycler.h"

#include <cmath>
#include <cstdlib>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/CChunk.h"
#include "world/CUtility.h"
#include "world/CWorld.h"
#include "world/generation/CChunkGenerator.h"
#include "world/generation/CConfigTerrain.h"
#include "world/generation/CPoiGenerator.h"
#include "world/generation/CTreeGenerator.h"
#include "gamecore/IGameController.h"
#include "world/storage/CStorage.h"
#include "world/CConfigDebug.h"

CChunkRecycler::CChunkRecycler() = default;
CChunkRecycler::~CChunkRecycler() = default;

// Fields that are already set are kept; the game controller fills in the rest. nearPositions
// likewise survives if SetChunkVisibility ran earlier, and otherwise falls back to a range of one.
void CChunkRecycler::Awake()
{
    if (IGameController* controller = IGameController::Current())
    {
        if (!world) world = controller->world();
        if (!playerTransform) playerTransform = controller->playerTransform();
        if (!npcManager) npcManager = controller->npcManager();
    }
    chunksQueue.clear();
    chunksToRemove.Clear();
    oneUnitPositions = CUtility::GetNearPositionsToRange(CPosition2(0, 0), 1);
    if (nearPositions.empty()) nearPositions = oneUnitPositions;

    CWorld* w = world ? world.Get() : nullptr;
    treeGenerator = std::make_unique<CTreeGenerator>(w);
    poiGenerator = std::make_unique<CPoiGenerator>(w);
    biomeController = std::make_unique<CBiomeController>();
    const EBiomeType debugBiome = CConfigDebug::Get().biome;
    const EBiomeType firstBiome =
        debugBiome != EBiomeType::None ? debugBiome : CConfigTerrain::INITIAL_BIOME_TYPE;
    const engine::Vector3 p = PlayerPosition();
    // The generators receive raw pointers to the tree and structure generators owned here, so both
    // must exist before this call and outlive their use.
    actualChunkGenerator = biomeController->Init(CPosition2(p.x, p.z), CConfigTerrain::MINIMAL_BIOME_SIZE,
                                                 firstBiome, CConfigTerrain::CHANCE_TO_BIOTOP_CHANGE,
                                                 {w, npcManager, treeGenerator.get(), poiGenerator.get()});
    // Streams only once the level has been generated.
    SetEnabled(false);
}

engine::Vector3 CChunkRecycler::PlayerPosition() const
{
    if (playerTransform) return playerTransform->position();
    return world ? world->fallbackPlayerPosition : engine::Vector3(0, 0, 0);
}

// The removal distance is one chunk wider than the visible range, so chunks at the edge are not
// dropped and requested again at once. A visibility of 5 gives 60 blocks: a corner 60 away stays,
// one 70 away goes. The flag makes the next Update request columns even if the player stands
// still.
void CChunkRecycler::SetChunkVisibility(int pChunksVisibility)
{
    mChunksVisibility = pChunksVisibility;
    lastVisibleChunkPosBlocks = pChunksVisibility * 10 + 10;
    chunksVisibilityChanged = true;
    nearPositions = CUtility::GetNearPositionsToRange(CPosition2(0, 0), pChunksVisibility);
}

// Recording the player's chunk first keeps the first Update from taking the start position for a
// move.
void CChunkRecycler::OnDynamicWorldGenerated()
{
    const engine::Vector3 p = PlayerPosition();
    oldChunkPosition = CWorld::GetClosestChunkPosition(
        CPosition3(static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.z)));
    PreinstantiateChunks(C_PREINSTANTIATED_CHUNKS);
    SetEnabled(true);
}

engine::Ref<CChunk> CChunkRecycler::ReceiveNewChunk(const CPosition3& pCorner)
{
    bool created = false;
    return ReceiveNewChunk(pCorner, created);
}

engine::Ref<CChunk> CChunkRecycler::ReceiveNewChunk(const CPosition3& pCorner, bool& pCreated)
{
    pCreated = false;
    // Tested before the pool is touched, so a corner outside the world does not use up a spare
    // chunk.
    if (!world || !world->IsInsideLimits(pCorner)) return {};
    engine::Ref<CChunk> chunk;
    while (!chunk && !chunksQueue.empty())
    {
        chunk = chunksQueue.front();
        chunksQueue.pop_front();
    }
    if (!chunk)
    {
        chunk = world->CreateNewChunk();
        pCreated = true;
        if (!chunk) return {};
    }
    // The chunk gets its new corner before the world registers it.
    chunk->Init(pCorner);
    world->AddChunk(chunk);
    return chunk;
}

// The pool does not look for duplicates; a chunk added twice would be handed out for two corners.
void CChunkRecycler::AddChunkToPool(const engine::Ref<CChunk>& pChunk)
{
    if (pChunk) chunksQueue.push_back(pChunk);
}

void CChunkRecycler::PreinstantiateChunks(int pChunksCount)
{
    if (!world) return;
    for (int i = 0; i < pChunksCount; ++i)
        if (engine::Ref<CChunk> chunk = world->CreateNewChunk())
        {
            // Spare chunks wait switched off, as chunks taken back do.
            chunk->gameObject()->SetActive(false);
            chunksQueue.push_back(chunk);
        }
}

int CChunkRecycler::Seed() const
{
    return actualChunkGenerator ? actualChunkGenerator->Seed() : 0;
}

void CChunkRecycler::SetSeed(int pSeed)
{
    // The noise seed is shared, so one generator is enough to write it; the loop below also lets
    // the others drop heights cached under the old seed.
    if (actualChunkGenerator) actualChunkGenerator->SetSeed(pSeed);
    // A loaded world brings its own height limits with its seed.
    for (const auto& [biome, generator] : CConfigTerrain::chunkGenerators())
        generator->SyncLimits();
}

void CChunkRecycler::Update()
{
    const engine::Vector3 p = PlayerPosition();
    const CPosition3 current(CWorld::GetClosestChunkCoord(p.x), CWorld::GetClosestChunkCoord(p.y),
                             CWorld::GetClosestChunkCoord(p.z));
    if (current.x != oldChunkPosition.x || current.z != oldChunkPosition.z || chunksVisibilityChanged)
    {
        oldChunkPosition = current;
        chunksVisibilityChanged = false;
        AddOldChunksToQueue(current);
        CreateNewChunksHorizontal(current);
        return;
    }
    // The sideways position is unchanged at this point, so an equal height means no move. Removal
    // waits for such frames and does not compete with column requests.
    if (current.y == oldChunkPosition.y)
    {
        RemoveOldChunks(current);
        return;
    }
    oldChunkPosition = current;
    CreateNewChunksVertical(current);
}

// Only sideways distance counts, per axis, so the kept area is a square and height alone does not
// remove a chunk.
bool CChunkRecycler::IsOutside(const CPosition3& pChunkCorner, const CPosition3& pCurrent) const
{
    return std::abs(pChunkCorner.x - pCurrent.x) > lastVisibleChunkPosBlocks ||
           std::abs(pChunkCorner.z - pCurrent.z) > lastVisibleChunkPosBlocks;
}

void CChunkRecycler::AddOldChunksToQueue(const CPosition3& pCurrent)
{
    if (!world) return;
    for (const auto& [key, chunk] : world->currentChunks)
        if (chunk && IsOutside(chunk->position, pCurrent)) chunksToRemove.Enqueue(chunk);
}

// The offset is in chunks and its y is the world's z: from corner (20, 30), offset (-1, 2) gives
// column (10, 50). The generator used becomes the current one.
void CChunkRecycler::RequestColumn(const CPosition3& pCurrent, const CPosition2& pOffset)
{
    const CPosition2 column(pCurrent.x + 10 * pOffset.x, pCurrent.z + 10 * pOffset.y);
    CChunkGenerator* generator = biomeController->GetRandomGenerator(column);
    if (!generator) return;
    actualChunkGenerator = generator;
    generator->GenerateVerticalChunks(column.x, column.y, ESource::ChunkRecycler);
}

void CChunkRecycler::CreateNewChunksHorizontal(const CPosition3& pCurrent)
{
    for (std::size_t i = 1; i < nearPositions.size(); ++i)
        RequestColumn(pCurrent, nearPositions[i]);
}

void CChunkRecycler::CreateNewChunksVertical(const CPosition3& pCurrent)
{
    // The player's own column uses the current generator without asking the biome controller. It
    // comes before the loop because RequestColumn changes that generator.
    if (actualChunkGenerator)
        actualChunkGenerator->GenerateVerticalChunks(pCurrent.x, pCurrent.z, ESource::ChunkRecycler);
    for (std::size_t i = 1; i < oneUnitPositions.size(); ++i)
        RequestColumn(pCurrent, oneUnitPositions[i]);
}

void CChunkRecycler::RemoveOldChunks(const CPosition3& pCurrent)
{
    int budget = C_RECYCLE_BUDGET;
    while (chunksToRemove.Count() > 0 && budget > 0)
    {
        engine::Ref<CChunk> chunk = chunksToRemove.Dequeue();
        // The player may have come back since the chunk was queued, so distance is tested again;
        // entries skipped here cost no budget.
        if (!chunk || !IsOutside(chunk->position, pCurrent)) continue;
        RecycleChunk(chunk);
        --budget;
    }
}

void CChunkRecycler::RecycleChunk(const engine::Ref<CChunk>& pChunk)
{
    if (!pChunk || !world) return;
    // A chunk handed back by someone else meanwhile must not enter the pool twice.
    if (world->GetChunkByChunkPosition(pChunk->position, CPosition3::zero) != pChunk) return;
    // A chunk still waiting to load or be saved stays in the world, since removing it could lose
    // changes. It has left the queue by now and returns when a later sideways move finds it
    // outside. In read-only mode this wait is skipped.
    const bool settled = !pChunk->needsToLoad && (pChunk->saveState == CChunk::SaveState::None ||
                                                  pChunk->saveState == CChunk::SaveState::Saved);
    if (settled || CConfigDebug::Get().readOnly) world->RemoveChunk(pChunk);
}

void CChunkRecycler::RecycleAllChunks()
{
    chunksToRemove.Clear();
    if (!world) return;
    // Chunks are gathered first and recycled afterwards, so RemoveChunk is not called while
    // currentChunks is being walked. There is no budget or distance test, but unsettled chunks
    // still remain.
    for (const auto& [key, chunk] : world->currentChunks)
        if (chunk) chunksToRemove.Enqueue(chunk);
    while (chunksToRemove.Count() > 0)
        RecycleChunk(chunksToRemove.Dequeue());
}
