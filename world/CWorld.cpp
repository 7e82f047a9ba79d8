/*
 * Holds the loaded chunks of one world and the state around them: generation statuses, doors,
 * chests, beds, flags and the work queues. Chunks are kept in currentChunks under their corner
 * divided by the chunk size, with the last one found cached, and nearly every block query goes
 * through that lookup. Update spends a bounded amount of work per frame on saves and meshes, then
 * on one load, then on generation. Placing a block runs from CreateBlock to CreateOneBlockImpl,
 * which may open a chunk and read its record before setting the cell. Awake fills in defaults and
 * Load then overwrites them from a record, so Awake has to run first.
 */
#include "world/CWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

#include "blocks/CBlockDataBase.h"
#include "blocks/CConfigBlocks.h"
#include "world/CFenceUtility.h"
#include "blocks/CObjectBlockData.h"
#include "engine/core/Profiler.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/CBlock.h"
#include "world/CUtility.h"
#include "world/IChunkGenerator.h"
#include "world/IChunkRecycler.h"
#include "world/IChunkStorage.h"
#include "gamecore/Layer.h"
#include "world/generation/CChunkRecycler.h"
#include "world/storage/CStorage.h"
#include "gamecore/IGameController.h"
#include "world/services/ILoadingScreen.h"
#include "world/services/INpcManager.h"
#include "world/services/IPlayerManager.h"
#include "world/storage/CSerializedChunk.h"
#include "world/storage/CSerializedWorld.h"
#include "world/storage/SBlockInfo.h"

using engine::Vector3;

namespace {

// Returns a reference so that Awake can claim the slot and OnDestroy or the destructor can clear
// it. It is null until a world wakes.
CWorld*& CurrentSlot()
{
    static CWorld* current = nullptr;
    return current;
}

// Integer division truncates towards zero, so negative values with a remainder need one more step
// down: 7 gives 0, -1 gives -10, -10 stays -10 and -11 gives -20.
int FloorToChunk(int pValue)
{
    const int q = pValue / 10;
    return (pValue % 10 != 0 && pValue < 0 ? q - 1 : q) * 10;
}

const char* CompressionName(CompressionMethod pMethod)
{
    switch (pMethod) {
        case CompressionMethod::None: return "None";
        case CompressionMethod::Gzip: return "Gzip";
        case CompressionMethod::ZL4: return "ZL4";
    }
    // Reached for a value outside the enum, so that logging such a value still yields a string.
    return "?";
}

}  // namespace

CWorld::CWorld() = default;

CWorld::~CWorld()
{
    // Compared first because another world may have taken the slot in its own Awake; destroying
    // the older one must not clear it.
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

CWorld* CWorld::Current() { return CurrentSlot(); }

// Sources allowed to replace an occupied cell. CreateOneBlockImpl lets PoiTerrainGenerator through
// as well, by its own test, and refuses the rest.
bool CWorld::CanRemoveActualBlock(ESource pSource)
{
    return pSource == ESource::PoiGenerator || pSource == ESource::DiskLoader || pSource == ESource::PlayerGod;
}

// These four may write into a chunk whose own terrain has not been made yet. Marking it Generated
// for their sake would record it as finished, so CreateOneBlockImpl works out the status another
// way for them.
bool CWorld::CanSetProcessedState(ESource pSource)
{
    switch (pSource) {
        case ESource::BushGenerator:
        case ESource::TreeGenerator:
        case ESource::PoiGenerator:
        case ESource::PoiTerrainGenerator: return false;
        default: return true;
    }
}

bool CWorld::ShouldProcessChunksNow(ESource pSource)
{
    return pSource == ESource::InitWorldGenerator || pSource == ESource::InitDiskLoader ||
           pSource == ESource::RespawnLoader;
}

void CWorld::Awake()
{
    CSceneComponent::Awake();
    CurrentSlot() = this;
    MinWorldSizeChunks = {-1000, 0, -1000};
    // The upper limit names the last chunk, not the last cell. With ten-cell chunks, layer 31
    // gives a MaxWorldSizeBlocks.y of 310 while its cells reach 319, which is why GetHighestBlock
    // adds chunkSize - 1.
    MaxWorldSizeChunks = {999, 31, 999};
    MinWorldSizeBlocks = MinWorldSizeChunks * C_CHUNK_SIZE;
    MaxWorldSizeBlocks = MaxWorldSizeChunks * C_CHUNK_SIZE;
    WorldSizeBlocks = MaxWorldSizeBlocks - MinWorldSizeBlocks;
    generatorLimits = {5, 64};
    // Values set before Awake are kept; the game controller only fills the gaps. Without a
    // controller they stay as they are and the methods below cope with null.
    if (IGameController* game = IGameController::Current()) {
        if (!playerTransform) playerTransform = game->playerTransform();
        if (!chunkRecycler) chunkRecycler = game->chunkRecycler().Get();
        if (!storage) storage = game->storage();
    }
    // Current versions, as for a new world. Load replaces them with those of the record, and the
    // binary and compression settings are derived again from the chunk version.
    version = CConfigGame::C_WORLD_VERSION;
    chunkVersion = CConfigGame::C_CHUNK_VERSION;
    SupportBinnarySave = CConfigGame::SupportBinnarySave(chunkVersion);
    compressionMethod = CConfigGame::GetCompressionMethod(chunkVersion);
    chunkSize = C_CHUNK_SIZE;
    EditorMapSize = {30, 1, 30};
    serializedWorld = std::make_unique<CSerializedWorld>();
    serializedWorld->Init();
    lastFoundChunk = {};
    poolManager.Init();
    InstallCellServices();
}

void CWorld::OnDestroy()
{
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
    CSceneComponent::OnDestroy();
}

// The handlers look up the current world on each call instead of capturing this, so they can stay
// installed after a world is gone: doors then read as closed, blocks as null and fences as 0.
void CWorld::InstallCellServices()
{
    CBlock::SServices& services = CBlock::services();
    services.IsDoorOpen = [](const CPosition3& pPos) {
        CWorld* world = CWorld::Current();
        return world && world->IsDoorOpen(pPos);
    };
    services.GetBlock = [](const CPosition3& pPos) -> CBlock* {
        CWorld* world = CWorld::Current();
        return world ? world->GetBlock(pPos, true) : nullptr;
    };
    services.ComputeFenceDirection = [](const CPosition3& pPos, SDirectionInfo& pDirection, bool pIsRemoving) {
        CWorld* world = CWorld::Current();
        // pDirection is not const here, so this picks the overload that hands the caller's own
        // direction on rather than a copy.
        return world ? world->ComputeFenceDirection(pPos, pDirection, pIsRemoving) : 0;
    };
}

Vector3 CWorld::PlayerPosition() const
{
    return playerTransform ? playerTransform->position() : fallbackPlayerPosition;
}

// ---- Setup and records ------------------------------------------------------------------------------------

void CWorld::SetName(std::string pWorldName) { worldName = std::move(pWorldName); }

void CWorld::SetName(const std::string& pWorldName, EGameMode pGameMode, CTexturePackManager::ETexturePack pTexturePack)
{
    worldName = pWorldName;
    gameMode = pGameMode;
    texturePack = pTexturePack;
}

// The record's version decides which parts are read. It is taken over first because the tests
// further down use the member, and parts an older record lacks are converted or keep their earlier
// values.
void CWorld::Load(const std::string& pWorldName, const SWorldRecord& pRecord)
{
    worldName = pWorldName;
    gameMode = pRecord.gameMode;
    texturePack = pRecord.texturePack;
    version = pRecord.version;
    chunkVersion = pRecord.chunkVersion;
    SupportBinnarySave = CConfigGame::SupportBinnarySave(chunkVersion);
    compressionMethod = CConfigGame::GetCompressionMethod(chunkVersion);
    EditorMapSize = pRecord.mapSize;
    // A zero size means the record carries none, so the built-in size is used.
    chunkSize = pRecord.chunkSize == 0 ? C_CHUNK_SIZE : pRecord.chunkSize;

    // A record whose maximum height is zero holds no usable limits, and the ones set in Awake stay
    // in force. The block limits are derived again so that they agree with the chunk limits.
    if (version > 6 && pRecord.maxWorldSize.y > 0) {
        MinWorldSizeChunks = pRecord.minWorldSize;
        MaxWorldSizeChunks = pRecord.maxWorldSize;
        MinWorldSizeBlocks = MinWorldSizeChunks * chunkSize;
        MaxWorldSizeBlocks = MaxWorldSizeChunks * chunkSize;
        WorldSizeBlocks = MaxWorldSizeBlocks - MinWorldSizeBlocks;
    }

    ILoadingScreen* loading = nullptr;
    if (IGameController* game = IGameController::Current()) loading = game->loadingScreen();

    allChunks2D.clear();
    // Positions and status lists are matched by index. A position without a list still gets an
    // empty one, whose layers read as the zero status through SafeGet.
    if (version > 10) {
        generatorLimits = pRecord.generatorLimits;
        for (std::size_t i = 0; i < pRecord.map2D.size(); ++i)
            allChunks2D[pRecord.map2D[i]] =
                i < pRecord.map2D_statuses.size() ? pRecord.map2D_statuses[i] : std::vector<GeneratorStatus>{};
    } else {
        // For these versions the statuses come from the record's converter, called with the index
        // of the column; without a converter the column gets an empty list.
        generatorLimits = {5, 64};
        if (loading) loading->SetText(std::string("Converting old save"));
        for (std::size_t i = 0; i < pRecord.map2D.size(); ++i)
            allChunks2D[pRecord.map2D[i]] = pRecord.fixGeneratorStatus
                                                ? pRecord.fixGeneratorStatus(static_cast<int>(i))
                                                : std::vector<GeneratorStatus>{};
    }

    doorStateMap.clear();
    if (version > 3) {
        // Keys and values are separate lists, so the shorter one sets the count and surplus
        // entries are dropped. For a repeated position the later state wins.
        const std::size_t n = std::min(pRecord.doors_k.size(), pRecord.doors_v.size());
        for (std::size_t i = 0; i < n; ++i) doorStateMap[pRecord.doors_k[i]] = pRecord.doors_v[i];
    }

    chestMap.clear();
    if (version > 4) {
        for (const auto& [position, chest] : pRecord.chests) chestMap[position] = chest;
        // A stored seed of 0 is replaced by 512. SetSeed passes the value to the chunk recycler,
        // which must therefore be set before Load or the seed is lost.
        SetSeed(pRecord.seed == 0 ? 512 : pRecord.seed);
    }

    if (version > 8) {
        bedPositions = pRecord.bedPositions;
    } else {
        if (loading) loading->SetText(std::string("Converting old save"));
        if (pRecord.fixBeds) {
            // The converter is copied because the call may run later on the main thread, when
            // pRecord may no longer exist. The world itself is captured by pointer and has to be
            // alive when the call runs; until then bedPositions keeps its earlier content.
            auto fix = pRecord.fixBeds;
            auto apply = [this, fix] { bedPositions = fix(); };
            if (addToMainThread) addToMainThread(apply);
            else apply();
        }
    }

    if (version > 9) flagPositions = pRecord.flagPositions;

    engine::log::Info("Loaded world " + worldName + ", version: " + std::to_string(version) +
                      ", binnary: " + (SupportBinnarySave ? "True" : "False") +
                      ", compression method: " + CompressionName(compressionMethod));
    // This only logs; the world still loads and goes on with Gzip.
    if (compressionMethod == CompressionMethod::Gzip)
        engine::log::Error("Save používa starý formát kompresie GZIP, ktorý v budúcnosti nebude podporovaný!");
}

// Fills the world's single record object, which is kept between saves and created here when Awake
// has not done so. Without a game controller the day controller handed to Set is null.
CSerializedWorld& CWorld::Save()
{
    if (!serializedWorld) serializedWorld = std::make_unique<CSerializedWorld>();
    IDayController* day = nullptr;
    if (IGameController* game = IGameController::Current()) day = game->dayController();
    return serializedWorld->Set(*this, day);
}

// The seed lives in the recycler, not here. Without a recycler it reads as 0 and SetSeed does
// nothing.
int CWorld::Seed() const { return chunkRecycler ? chunkRecycler->Seed() : 0; }

void CWorld::SetSeed(int pSeed)
{
    if (chunkRecycler) chunkRecycler->SetSeed(pSeed);
}

void CWorld::SetChunkVisibility(int) {}

void CWorld::SetGeneratorInfo(const CPosition3& pMapSize, EBlockType pInsideBlock, EBlockType pTopBlock)
{
    worldName.clear();
    EditorMapSize = pMapSize;
    EditorInsideBlock = pInsideBlock;
    EditorTopBlock = pTopBlock;
}

void CWorld::StartGenerate(bool pLoadMap)
{
    EditorCanGenerateMap = true;
    EditorLoadMap = pLoadMap;
}

// ---- Chunk lookup -----------------------------------------------------------------------------------------

int CWorld::GetClosestChunkCoord(float pValue) { return static_cast<int>(std::floor(pValue / 10.0f)) * 10; }

int CWorld::GetClosestChunkCoord(int pValue) { return FloorToChunk(pValue); }

// Corner of the chunk that holds the cell: (-1, 25, 30) gives (-10, 20, 30). Lookups by chunk
// position expect such a corner, since they divide it by the chunk size to get the key.
CPosition3 CWorld::GetClosestChunkPosition(int pX, int pY, int pZ)
{
    return {FloorToChunk(pX), FloorToChunk(pY), FloorToChunk(pZ)};
}

CPosition3 CWorld::GetClosestChunkPosition(const CPosition3& pPosition)
{
    return GetClosestChunkPosition(pPosition.x, pPosition.y, pPosition.z);
}

// Floors the raw point and does not round to a cell first: y = 9.7 gives 0, although the nearest
// cell, 10, lies in the next chunk. Convert to a cell first when the cell's chunk is wanted.
CPosition3 CWorld::GetClosestChunkPosition(const Vector3& pPosition)
{
    return {GetClosestChunkCoord(pPosition.x), GetClosestChunkCoord(pPosition.y), GetClosestChunkCoord(pPosition.z)};
}

// Tries the cached chunk first and then the map, remembering what the map gave. pPos must be a
// chunk corner. On failure pChunk is left as it was, so callers have to test the result.
bool CWorld::GetChunkByChunkPosition(const CPosition3& pPos, engine::Ref<CChunk>& pChunk)
{
    if (lastFoundChunk.hasValue) {
        CChunk* cached = lastFoundChunk.chunk.Get();
        if (cached && cached->position == pPos) {
            // A chunk at the right corner but switched off is dropped from the cache, and the map
            // decides. A cached chunk at another corner is left in place until a new one is found.
            if (cached->gameObject()->activeSelf()) {
                pChunk = lastFoundChunk.chunk;
                return true;
            }
            lastFoundChunk = {};
        } else if (!cached) {
            // The cached reference no longer points to a chunk, so the cache is reset.
            lastFoundChunk = {};
        }
    }
    // Truncating division is exact here because a corner is a multiple of the chunk size, also
    // below zero: -20 / 10 gives -2.
    auto found = currentChunks.find(pPos / C_CHUNK_SIZE);
    if (found == currentChunks.end() || !found->second) return false;
    lastFoundChunk.hasValue = true;
    lastFoundChunk.chunk = found->second;
    pChunk = found->second;
    return true;
}

engine::Ref<CChunk> CWorld::GetChunkByChunkPosition(const CPosition3& pPos)
{
    engine::Ref<CChunk> chunk;
    GetChunkByChunkPosition(pPos, chunk);
    return chunk;
}

engine::Ref<CChunk> CWorld::GetChunkByChunkPosition(const CPosition3& pPos, const CPosition3& pOffset) const
{
    engine::Ref<CChunk> chunk;
    GetChunkByChunkPosition(pPos, pOffset, chunk);
    return chunk;
}

bool CWorld::GetChunkByChunkPosition(const CPosition3& pPos, const CPosition3& pOffset,
                                     engine::Ref<CChunk>& pChunk) const
{
    // pOffset counts chunks, not cells: corner (20, 0, 0) with offset (0, 1, 0) looks up key (2,
    // 1, 0). Being const, this overload neither reads nor refills the cache.
    auto found = currentChunks.find(pPos / C_CHUNK_SIZE + pOffset);
    if (found == currentChunks.end() || !found->second) return false;
    pChunk = found->second;
    return true;
}

// Gives back the last found chunk wherever it lies, so the caller must compare its position before
// using it. A chunk that is gone or inactive clears the cache.
engine::Ref<CChunk> CWorld::GetChunkFromCache()
{
    if (lastFoundChunk.hasValue && lastFoundChunk.chunk && lastFoundChunk.chunk->gameObject()->activeSelf())
        return lastFoundChunk.chunk;
    lastFoundChunk = {};
    return {};
}

// Bypasses the cache and leaves it untouched, and does not ask whether the chunk is active.
engine::Ref<CChunk> CWorld::GetChunkFromDict(const CPosition3& pPos) const
{
    auto found = currentChunks.find(pPos / C_CHUNK_SIZE);
    return found == currentChunks.end() ? engine::Ref<CChunk>() : found->second;
}

// Tests only for the key. An entry holding a null reference also counts as existing, unlike in the
// lookups that return a chunk.
bool CWorld::ExistsChunkByChunkPosition(const CPosition3& pPos) const
{
    return currentChunks.contains(pPos / C_CHUNK_SIZE);
}

bool CWorld::GetChunkByWorldPosition(const CPosition3& pBlock, engine::Ref<CChunk>& pChunk)
{
    return GetChunkByChunkPosition(GetClosestChunkPosition(pBlock), pChunk);
}

engine::Ref<CChunk> CWorld::GetChunkByWorldPosition(const CPosition3& pBlock)
{
    return GetChunkByChunkPosition(GetClosestChunkPosition(pBlock));
}

// For frequent single-cell queries: a cache match returns at once without copying a reference. The
// raw pointer does not keep the chunk alive, so it should not be held beyond the immediate use.
CChunk* CWorld::FindChunkByWorldPosition(const CPosition3& pBlock)
{
    const CPosition3 corner = GetClosestChunkPosition(pBlock);
    if (lastFoundChunk.hasValue) {
        CChunk* cached = lastFoundChunk.chunk.Get();
        if (cached && cached->position == corner && cached->gameObject()->activeSelf()) return cached;
    }
    engine::Ref<CChunk> chunk;
    return GetChunkByChunkPosition(corner, chunk) ? chunk.Get() : nullptr;
}

engine::Ref<CChunk> CWorld::GetHighestChunkByWorldPosition(const CPosition3& pBlock)
{
    // Moves down a whole chunk at a time and returns the first one loaded: from y = 25 it asks at
    // 25, 15 and 5. A negative start finds nothing.
    for (int y = pBlock.y; y >= 0; y -= C_CHUNK_SIZE) {
        engine::Ref<CChunk> chunk = GetChunkByWorldPosition({pBlock.x, y, pBlock.z});
        if (chunk) return chunk;
    }
    return {};
}

// Expects a chunk corner. Both ends are inclusive because the upper limit is the corner of the
// last chunk; with a limit of 310, cell 315 fails although its chunk at 310 is inside.
bool CWorld::IsInsideLimits(const CPosition3& pCorner) const
{
    return pCorner.x >= MinWorldSizeBlocks.x && pCorner.y >= MinWorldSizeBlocks.y && pCorner.z >= MinWorldSizeBlocks.z &&
           pCorner.x <= MaxWorldSizeBlocks.x && pCorner.y <= MaxWorldSizeBlocks.y && pCorner.z <= MaxWorldSizeBlocks.z;
}

// ---- Chunk objects ----------------------------------------------------------------------------------------

engine::Ref<CChunk> CWorld::CreateNewChunk()
{
    if (!chunkTemplate) {
        engine::log::Error("CWorld nema nastavenou sablonu chunku");
        return {};
    }
    engine::Ref<engine::GameObject> object = engine::Object::Instantiate(chunkTemplate, chunkContainer);
    if (!object) return {};
    engine::Ref<CChunk> chunk = object->GetComponent<CChunk>();
    if (!chunk) return {};
    // The copy comes from a template and does not know its world, so both links are set before the
    // chunk is handed out.
    chunk->world = engine::Ref<CWorld>(this);
    chunk->storage = storage;
    return chunk;
}

// Sets up a chunk without content for a buried position. The result tells whether a new chunk was
// created, not whether one is there: false also covers a chunk the recycler already had, so the
// placeholder budget counts new ones alone.
bool CWorld::CreateEmptyChunk(const CPosition3& pPosition)
{
    if (!IsInsideLimits(pPosition) || !chunkRecycler) return false;
    bool created = false;
    engine::Ref<CChunk> chunk = chunkRecycler->ReceiveNewChunk(pPosition, created);
    if (!chunk) return false;
    chunk->SetEmptyWithBoxCollider();
    return created;
}

// The key is taken from the chunk's position, which must be set beforehand. A chunk already stored
// under that key is replaced.
void CWorld::AddChunk(const engine::Ref<CChunk>& pChunk)
{
    if (!pChunk) return;
    currentChunks[pChunk->position / C_CHUNK_SIZE] = pChunk;
}

void CWorld::RemoveChunk(const engine::Ref<CChunk>& pChunk)
{
    if (!pChunk) return;
    // Read before Disable, so the map key does not depend on what disabling leaves in the chunk.
    const CPosition3 corner = pChunk->position;
    if (IGameController* game = IGameController::Current())
        if (INpcManager* npcs = game->npcManager()) npcs->RemoveNpcsAtChunk(corner);
    pChunk->Disable();
    const CPosition3 key = corner / C_CHUNK_SIZE;
    auto found = currentChunks.find(key);
    // The entry is erased only if it still holds this very chunk; AddChunk may have put another
    // one under the same key.
    if (found != currentChunks.end() && found->second == pChunk) currentChunks.erase(found);
    topChunks.erase(key);
    // The cache must let go before the chunk enters the pool, or a lookup could be handed a chunk
    // that is no longer in the world.
    if (lastFoundChunk.chunk == pChunk) lastFoundChunk = {};
    if (chunkRecycler) chunkRecycler->AddChunkToPool(pChunk);
}

// ---- Generation statuses ----------------------------------------------------------------------------------

GeneratorStatus CWorld::GetChunkGeneratorStatus(const CPosition3& pChunkPos) const
{
    // Statuses are stored per column under x and z, with the height layer as index, and outlast
    // the chunks themselves. Corner (20, 30, -10) is column (2, -1), layer 3. A layer outside the
    // list reads as the zero status.
    auto column = allChunks2D.find(CPosition2(pChunkPos.x / C_CHUNK_SIZE, pChunkPos.z / C_CHUNK_SIZE));
    if (column == allChunks2D.end()) return GeneratorStatus::NotGenerated;
    return CUtility::SafeGet(column->second, pChunkPos.y / C_CHUNK_SIZE);
}

void CWorld::SetChunkGeneratorStatus(const CPosition3& pChunkPos, GeneratorStatus pValue)
{
    std::vector<GeneratorStatus>& column =
        allChunks2D[CPosition2(pChunkPos.x / C_CHUNK_SIZE, pChunkPos.z / C_CHUNK_SIZE)];
    // SafeSet fills missing lower layers with the zero status. A corner below zero gives a
    // negative layer and throws std::out_of_range.
    CUtility::SafeSet(column, pChunkPos.y / C_CHUNK_SIZE, pValue);
}

// Returns true when no status is left for the layer. As the list index is the layer, only the
// topmost entry can go: in a column of four, layer 3 is removed but layer 2 gives false until 3 is
// gone. Callers clear a column from the top down.
bool CWorld::TryRemoveChunkGeneratorStatus(const CPosition3& pChunkPos)
{
    auto column = allChunks2D.find(CPosition2(pChunkPos.x / C_CHUNK_SIZE, pChunkPos.z / C_CHUNK_SIZE));
    if (column == allChunks2D.end()) return true;
    const int index = pChunkPos.y / C_CHUNK_SIZE;
    const int count = static_cast<int>(column->second.size());
    if (index >= count || index < 0) return true;
    if (index < count - 1) return false;
    column->second.pop_back();
    return true;
}

// ---- Queues -----------------------------------------------------------------------------------------------

void CWorld::AddPositionToGenerateQueue(const CPosition3& pPos, ESource pSource, GeneratorStatus pGeneratorStatus,
                                        IChunkGenerator* pChunkGenerator, bool)
{
    // The set mirrors the positions in the list for a quick duplicate test. The first request
    // wins; a later one for the same corner is ignored even if its source or status differs.
    if (chunksToGenerateHashSet.contains(pPos)) return;
    // mGenerating is set just around CreateChunkContent, so a request for the same corner arriving
    // now comes from inside that call.
    if (mGenerating && pPos == mGeneratingCorner) {
        // The generator gives a chunk back to the queue when its file failed to load.
        mRequeued = true;
        if (++mGenerateFailures[pPos] >= C_MAX_LOAD_FAILURES) {
            engine::log::Error("Chunk " + pPos.ToString() + " se nepodarilo nacist ani po " +
                               std::to_string(C_MAX_LOAD_FAILURES) + " pokusech, zustava prazdny");
            // Forgetting the count lets a later, separate request start again from zero failures.
            mGenerateFailures.erase(pPos);
            return;
        }
    }
    chunksToGenerateHashSet.insert(pPos);
    chunksToGenerateList.push_back({pPos, pSource, pGeneratorStatus, pChunkGenerator});
}

void CWorld::AddChunkToLoadQueue(const CPosition3& pChunkPosition, ESource pSource)
{
    // Duplicates are judged by position and source together, so one corner can wait twice under
    // different sources.
    for (const LoadQueueData& entry : chunksToLoad)
        if (entry.position == pChunkPosition && entry.source == pSource) return;
    chunksToLoad.push_back({pChunkPosition, pSource, 0});
}

void CWorld::CompleteColliderCooks()
{
    if (chunksCookingColliders.empty()) return;
    VM_PROFILE_ZONE("World/ColliderCooks");
    // Taken out first: putting a shape in never starts another cook, but the list must not change under the loop.
    std::vector<engine::Ref<CChunk>> cooking = std::move(chunksCookingColliders);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    chunksCookingColliders.clear();
    for (const engine::Ref<CChunk>& chunk : cooking)
        if (CChunk* c = chunk.Get()) c->CompleteColliderCook();
}

// Rebuilds the whole queue at once, without the budget that Update applies. Chunks queued while
// the loop runs are handled in the same call.
void CWorld::UpdateChunksInQueue()
{
    while (!chunksToUpdate.empty()) {
        // Taken out before UpdateMesh, so a chunk that queues itself again during the rebuild gets
        // a new entry instead of losing it.
        engine::Ref<CChunk> chunk = std::move(chunksToUpdate.front());
        chunksToUpdate.pop_front();
        if (chunk) chunk->UpdateMesh();
    }
    // Everything rebuilt here is wanted now; the cooks ran on the workers meanwhile.
    CompleteColliderCooks();
}

void CWorld::SaveChunksFromQueue(bool pAsync, int pBlockBudget)
{
    // Written at once, the files go out together when the loop is done (leaving the world).
    std::optional<IChunkStorage::ChunkBatch> batch;
    if (!pAsync) batch.emplace(storage);
    long long copied = 0;
    // Going from the back keeps erasures from shifting entries not visited yet. The budget is
    // tested before each chunk, so the last may overshoot: with a budget of 1000 and 900 copied, a
    // chunk of 800 blocks is still saved, and then the loop stops.
    for (std::size_t i = chunksToSave.size(); i-- > 0 && copied < pBlockBudget;) {
        // Save may change the queue, so the index is checked again against its present size.
        if (i >= chunksToSave.size()) continue;
        engine::Ref<CChunk> chunk = chunksToSave[i];
        if (!chunk) {
            chunksToSave.erase(chunksToSave.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A chunk still waiting for its file stays queued. Writing it now would replace the file
        // with a chunk that lacks the file's blocks.
        if (chunk->saveState == CChunk::SaveState::WantsToSave && !chunk->needsToLoad) {
            // Erased before Save, so that an entry added during the save is not the one removed.
            chunksToSave.erase(chunksToSave.begin() + static_cast<std::ptrdiff_t>(i));
            copied += chunk->blocksCount;
            chunk->Save(pAsync);
        }
    }
}

void CWorld::LoadClosestChunkFromQueue()
{
    if (chunksToLoad.empty()) return;
    const Vector3 p = PlayerPosition();
    std::size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < chunksToLoad.size(); ++i) {
        // Half a chunk is added to the corner, so distance is measured to the centre.
        const Vector3 c = chunksToLoad[i].position.ToVector3() + Vector3(5, 5, 5);
        const float d = Vector3::Distance(p, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    // A copy, because loading may alter chunksToLoad and leave an index or reference stale. For
    // the same reason dropEntry finds the entry by position and source.
    const LoadQueueData taken = chunksToLoad[best];
    const auto dropEntry = [&] {
        std::erase_if(chunksToLoad, [&](const LoadQueueData& pEntry) {
            return pEntry.position == taken.position && pEntry.source == taken.source;
        });
    };
    try {
        // Without a file (or a storage) there is nothing to wait for: the chunk keeps what it holds and
        // saves again like any other.
        if (!storage || !storage->LoadChunkFromSave(*this, taken.position, taken.source, SupportBinnarySave,
                                                    compressionMethod))
            FinishLoad(taken.position);
        dropEntry();
    } catch (const std::exception& e) {
        engine::log::Warning(std::string(e.what()));
        for (LoadQueueData& queued : chunksToLoad) {
            if (queued.position != taken.position || queued.source != taken.source) continue;
            // The count is raised on the queued entry, not on the copy, so it lasts until the next
            // attempt. Below the limit the entry simply stays in the queue.
            if (++queued.failures >= C_MAX_LOAD_FAILURES) {
                engine::log::Error("Chunk " + taken.position.ToString() + " se nepodarilo nacist ani po " +
                                   std::to_string(C_MAX_LOAD_FAILURES) + " pokusech, zustava prazdny");
                // The damaged file is kept for the player before anything can be saved in its place.
                if (storage->KeepDamagedChunk(*this, taken.position)) FinishLoad(taken.position);
                // The entry goes whether or not the damaged file could be kept. If it could not,
                // needsToLoad stays set and SaveChunksFromQueue goes on skipping the chunk.
                dropEntry();
            }
            // Needed after dropEntry, which erases from the very list this loop walks.
            break;
        }
    }
}

// Clearing needsToLoad lets SaveChunksFromQueue write the chunk again. If the chunk has been
// unloaded meanwhile, nothing happens.
void CWorld::FinishLoad(const CPosition3& pCorner)
{
    if (engine::Ref<CChunk> chunk = GetChunkByChunkPosition(pCorner)) chunk->needsToLoad = false;
}

// Tells whether a chunk is hidden from the player: the one above it must be full or itself a
// placeholder, and so must the first chunk hit on the way to the player. The map lookups come
// first because they are cheaper than the ray.
bool CWorld::IsBuried(const Vector3& pCenter, const Vector3& pPlayer, float pScore, const CPosition3& pCorner)
{
    engine::Ref<CChunk> above;
    if (!GetChunkByChunkPosition(pCorner, CPosition3::up, above)) return false;
    if (!above->full() && !above->notCreated) return false;
    engine::RaycastHit hit;
    // The ray length is a multiple of the score, not the true distance, in which height is
    // weighted. Triggers are included in the hits.
    if (!engine::Physics::Raycast(pCenter, pPlayer - pCenter, hit, 2.0f * pScore, LayerMasks::Chunk,
                                  engine::QueryTriggerInteraction::Collide))
        return false;
    if (!hit.collider) return false;
    engine::Ref<CChunk> blocker = hit.collider->GetComponent<CChunk>();
    // Something other than a chunk in the way says nothing about being buried, so the chunk is
    // generated normally.
    return blocker && (blocker->full() || blocker->notCreated);
}

void CWorld::RemoveGenerateEntry(std::size_t pIndex)
{
    // The position is read from the list entry, so the set has to be updated before the entry is
    // erased. Both must stay in step, or the corner could not be queued again.
    chunksToGenerateHashSet.erase(chunksToGenerateList[pIndex].position);
    chunksToGenerateList.erase(chunksToGenerateList.begin() + static_cast<std::ptrdiff_t>(pIndex));
}

// Picks the queued chunk with the lowest score, dropping buried and distant entries on the way,
// and generates it. True means enough was done for this frame; false lets Update try the next
// entry.
bool CWorld::GenerateClosestChunkFromQueue()
{
    const Vector3 p = PlayerPosition();
    float best = std::numeric_limits<float>::max();
    std::size_t bestIndex = std::numeric_limits<std::size_t>::max();
    int placeholderBudget = C_PLACEHOLDER_BUDGET;
    // Without a recycler there is no visible range, and no entry is dropped for distance.
    const float r = chunkRecycler ? chunkRecycler->lastVisibleChunkPos() : std::numeric_limits<float>::max();

    // The index is not advanced in the header because removing an entry moves the next one into
    // its place. bestIndex stays valid, since it is smaller than i whenever an entry is removed.
    for (std::size_t i = 0; i < chunksToGenerateList.size();) {
        const CPosition3 corner = chunksToGenerateList[i].position;
        const Vector3 c = corner.ToVector3() + Vector3(5, 5, 5);
        const float dx = p.x - c.x;
        const float dz = p.z - c.z;
        // Height counts one and a half times and with its sign, so higher chunks come first. For a
        // player at (5, 45, 5), the chunk at corner (0, 50, 0) scores -15, (0, 40, 0) scores 0 and
        // (0, 0, 0) scores 60. This order helps IsBuried, which needs the chunk above to be
        // loaded.
        const float score = (p.y - c.y) * 1.5f + std::sqrt(dx * dx + dz * dz);
        if (score < best) {
            // Only an entry that would become the best so far is tested, which saves rays. Up to a
            // score of 10 a chunk is too near to be treated as buried.
            if (score > 10.0f && IsBuried(c, p, score, corner)) {
                const bool standing = ExistsChunkByChunkPosition(corner);
                RemoveGenerateEntry(i);
                // A chunk already standing there is kept as it is. Newly created placeholders use
                // up the budget, and when it reaches zero the frame's work ends with nothing
                // generated.
                if (!standing && CreateEmptyChunk(corner) && --placeholderBudget == 0) return true;
                continue;
            }
            bestIndex = i;
            best = score;
            ++i;
        } else {
            if (std::abs(c.x - p.x) > r || std::abs(c.z - p.z) > r) {
                RemoveGenerateEntry(i);
                continue;
            }
            ++i;
        }
    }
    // The queue was empty, or its entries were all dropped as buried.
    if (bestIndex == std::numeric_limits<std::size_t>::max()) return false;
    // Copied and removed before generating, so that the generator can put the same corner back
    // into the queue.
    const GenerateQueueData entry = chunksToGenerateList[bestIndex];
    RemoveGenerateEntry(bestIndex);
    if (!entry.chunkGenerator) return false;

    mGenerating = true;
    mGeneratingCorner = entry.position;
    mRequeued = false;
    bool produced = false;
    try {
        produced = entry.chunkGenerator->CreateChunkContent(entry.position, entry.source, entry.generatorStatus);
    } catch (...) {
        // Left set, the flag would make a later request for this corner count as a failed load.
        mGenerating = false;
        throw;
    }
    mGenerating = false;
    // A requeued corner keeps its failure count and ends Update's loop for this frame; a corner
    // that went through has its count wiped.
    if (mRequeued) mGenerationFailed = true;
    else mGenerateFailures.erase(entry.position);
    return produced;
}

// Generation and mesh work is discarded, not carried out; the queued saves alone are processed,
// and synchronously.
void CWorld::ProcessAllQueues()
{
    chunksToGenerateList.clear();
    chunksToGenerateHashSet.clear();
    chunksToUpdate.clear();
    SaveChunksFromQueue(false);
}

void CWorld::SaveAllChunks()
{
    for (auto& [key, chunk] : currentChunks)
        if (chunk) chunk->Save(true);
}

// One frame's work in order of urgency. Returning early leaves the remaining queues for the next
// frame, so meshes hold back loads, and loads hold back generation.
void CWorld::Update()
{
    VM_PROFILE_ZONE("World/Step");
    CompleteColliderCooks();
    {
        VM_PROFILE_ZONE("World/Saves");
        SaveChunksFromQueue(true, C_SAVE_BLOCK_BUDGET);
    }

    int sum = 0;
    while (!chunksToUpdate.empty()) {
        engine::Ref<CChunk> chunk = std::move(chunksToUpdate.front());
        chunksToUpdate.pop_front();
        if (!chunk) continue;
        chunk->UpdateMesh();
        sum += chunk->blocksCount;
        // Tested after the rebuild, so at least one chunk is done per frame however large it is.
        // What is left stays in the queue.
        if (sum > C_MESH_BLOCK_BUDGET) return;
    }

    // One load attempt per frame. No chunk is generated while a load is waiting.
    if (!chunksToLoad.empty()) {
        VM_PROFILE_ZONE("World/Load");
        LoadClosestChunkFromQueue();
        return;
    }

    mGenerationFailed = false;
    while (!chunksToGenerateList.empty()) {
        VM_PROFILE_ZONE("World/Generate");
        // An unproductive call still removes at least one entry, so the loop comes to an end.
        if (GenerateClosestChunkFromQueue()) return;
        // A chunk whose file failed is tried again in a later frame, never again in this one.
        if (mGenerationFailed) return;
    }

    // Reached only when no mesh budget, load or generation ended the frame earlier, so spare
    // chunks are made one at a time in quiet frames.
    if (chunkRecycler && chunkRecycler->UnusedChunks() <= 2) chunkRecycler->PreinstantiateChunks(1);
}

// ---- Block queries ----------------------------------------------------------------------------------------

CBlock* CWorld::GetBlock(const CPosition3& pPosition, bool pOnlyNonEmpty)
{
    CChunk* chunk = FindChunkByWorldPosition(pPosition);
    // A placeholder without cells answers like a chunk that is not loaded. Callers have to read
    // null as nothing known here, not as proof of an empty cell.
    if (!chunk || !chunk->hasCells()) return nullptr;
    return chunk->GetBlock(pPosition - chunk->position, pOnlyNonEmpty, true);
}

CBlock* CWorld::GetHighestBlock(int pX, int pZ)
{
    // The top chunk layer's cells reach chunkSize - 1 above its corner.
    return GetHighestBlock(pX, pZ, MaxWorldSizeBlocks.y + chunkSize - 1);
}

CBlock* CWorld::GetHighestBlock(int pX, int pZ, int pStart)
{
    for (int y = pStart; y >= 0;) {
        CChunk* chunk = FindChunkByWorldPosition({pX, y, pZ});
        if (!chunk || !chunk->hasCells()) {
            // Skips the missing chunk as a whole: from y = 25 the next cell tried is 19, the top
            // of the chunk below.
            y = GetClosestChunkCoord(y) - 1;
            continue;
        }
        const CPosition3 local = CPosition3(pX, y, pZ) - chunk->position;
        // Both counters go down together. Starting at y = 25 with ly = 5, the loop ends with ly =
        // -1 and y = 19, ready for the next chunk down.
        for (int ly = local.y; ly >= 0; --ly, --y) {
            CBlock& cell = chunk->blocks(local.x, ly, local.z);
            if (cell.nonEmpty()) return &cell;
        }
    }
    return nullptr;
}

int CWorld::GetHighestBlockHeight(int pX, int pZ)
{
    const CBlock* block = GetHighestBlock(pX, pZ);
    return block ? block->globalPosition().y : -1;
}

// Searches upwards from 0. A cell in a chunk that is not loaded counts as empty, so a gap in the
// loaded chunks ends the search too; -1 means no empty cell below the limit.
int CWorld::GetLowestEmptyBlockHeight(int pX, int pZ)
{
    for (int y = 0; y < MaxWorldSizeBlocks.y; ++y) {
        const CBlock* cell = GetBlock({pX, y, pZ}, false);
        if (!cell || cell->empty()) return y;
    }
    return -1;
}

// As GetLowestEmptyBlockHeight, but hollows more than 5 below the player are passed over. With the
// player at y = 40, an empty cell at 12 moves the search on to 14, and the first empty cell
// reached at 35 or higher is returned.
int CWorld::GetLowestEmptyBlockHeightOnTop(int pX, int pZ)
{
    const float lowest = PlayerPosition().y - 5.0f;
    for (int y = 0; y < MaxWorldSizeBlocks.y;) {
        const CBlock* cell = GetBlock({pX, y, pZ}, false);
        if (!cell || cell->empty()) {
            if (static_cast<float>(y) < lowest) {
                y += 2;
                continue;
            }
            return y;
        }
        ++y;
    }
    return -1;
}

std::optional<CPosition3> CWorld::randomExistingPositionOnTop()
{
    if (currentChunks.empty()) return std::nullopt;
    const auto fits = [](const CChunk* pChunk) { return pChunk && pChunk->hasCells() && !pChunk->empty(); };
    CChunk* picked = nullptr;
    // Random draws are capped because fitting chunks may be rare among placeholders and empty
    // ones.
    for (int draw = 0; draw < C_MAX_RANDOM_CHUNK_DRAWS && !picked; ++draw) {
        auto it = currentChunks.begin();
        std::advance(it, engine::Random::Range(0, static_cast<int>(currentChunks.size())));
        if (fits(it->second.Get())) picked = it->second.Get();
    }
    // Few fitting chunks among many: take the first one rather than drawing for ever.
    for (auto it = currentChunks.begin(); !picked && it != currentChunks.end(); ++it)
        if (fits(it->second.Get())) picked = it->second.Get();
    if (!picked) return std::nullopt;
    const CPosition3 p = picked->randomPosition();
    // The height is -1 when the column has no empty cell, so a returned position is not proof of
    // free space.
    return CPosition3(p.x, GetLowestEmptyBlockHeight(p.x, p.z), p.z);
}

std::optional<CPosition3> CWorld::randomPositionOnTop()
{
    if (currentChunks.empty()) return std::nullopt;
    const auto fits = [](const CChunk* pChunk) {
        // Unlike randomExistingPositionOnTop, this also asks for a processed chunk, and the height
        // is then sought near the player's level.
        return pChunk && pChunk->hasCells() && !pChunk->empty() && pChunk->processed;
    };
    CChunk* picked = nullptr;
    for (int draw = 0; draw < C_MAX_RANDOM_CHUNK_DRAWS && !picked; ++draw) {
        auto it = currentChunks.begin();
        std::advance(it, engine::Random::Range(0, static_cast<int>(currentChunks.size())));
        if (fits(it->second.Get())) picked = it->second.Get();
    }
    for (auto it = currentChunks.begin(); !picked && it != currentChunks.end(); ++it)
        if (fits(it->second.Get())) picked = it->second.Get();
    if (!picked) return std::nullopt;
    const CPosition3 p = picked->randomPosition();
    return CPosition3(p.x, GetLowestEmptyBlockHeightOnTop(p.x, p.z), p.z);
}

// The block end of CUtility's hit lookup. The block receives the damage, while the chunk's object
// stands in as the scene object because a block has none of its own here.
DamagedObjectInfo CWorld::GetDamagedBlockInfo(const CPosition3& pCell)
{
    CChunk* chunk = FindChunkByWorldPosition(pCell);
    if (!chunk || !chunk->hasCells()) return DamagedObjectInfo::none();
    CBlock* block = chunk->GetBlock(pCell - chunk->position, true, true);
    if (!block) return DamagedObjectInfo::none();
    DamagedObjectInfo info = DamagedObjectInfo::none();
    info.damageable = CDamageableHandle(block);
    info.sceneObject = chunk->gameObject();
    info.damageHandler = block->DamageHandler();
    return info;
}

// ---- Block creation and removal ---------------------------------------------------------------------------

CBlock* CWorld::CreateBlock(EBlockType pBlockType, int pX, int pY, int pZ, const SDirectionInfo& pDirectionInfo,
                            ESource pSource, const CChunkHandle* pChunkHandle, std::int16_t pHealth)
{
    // Placeholder cannot be requested from outside; it is used below for the extra cells of a
    // larger object.
    if (pBlockType == EBlockType::None || pBlockType == EBlockType::Placeholder) return nullptr;
    CBlockDataBase* data = CConfigBlocks::GetBlockData(pBlockType);
    if (!data) return nullptr;
    CObjectBlockData* model = data->asObjectBlock();
    if (!model || model->blockPositions.size() <= 1) {
        // A model with a single cell is shifted by its one offset, without turning it.
        const CPosition3 offset = model && !model->blockPositions.empty() ? model->blockPositions[0] : CPosition3();
        return CreateOneBlock(data, pX + offset.x, pY + offset.y, pZ + offset.z, pDirectionInfo, pSource,
                              pChunkHandle, pHealth);
    }

    const std::vector<CPosition3>& offsets = model->blockPositions;
    const CPosition3 origin(pX, pY, pZ);
    const CPosition3 first = origin + offsets[0];
    CBlock* main = CreateOneBlock(data, first.x, first.y, first.z, pDirectionInfo, pSource, pChunkHandle, pHealth);
    if (!main) return nullptr;

    // The turn is read back from the placed main cell, not from pDirectionInfo, so the extra cells
    // follow the directions the main cell really has.
    const SDirectionInfo turn(main->directions.blockDirection, main->directions.textureDirection, ERotation::R0,
                              ERotation::R0);
    CBlockDataBase* placeholder = CConfigBlocks::GetBlockData(EBlockType::Placeholder);
    std::vector<CBlock*> placed;
    placed.reserve(offsets.size());
    CBlock* previous = main;
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        // Offsets are turned around the requested origin, while the main cell sits at its unturned
        // first offset.
        const CPosition3 p = origin + CUtility::Rotate2(offsets[i], turn);
        // An extra cell in another chunk is placed there by position; that chunk, when not loaded
        // yet, is not marked generated by it before its own file was read.
        const bool insideHandle =
            pChunkHandle && pChunkHandle->value && GetClosestChunkPosition(p) == pChunkHandle->value->position;
        CBlock* cell = placeholder ? CreateOneBlockImpl(placeholder, p.x, p.y, p.z, pDirectionInfo, pSource,
                                                        insideHandle ? pChunkHandle : nullptr, pHealth,
                                                        pChunkHandle == nullptr || insideHandle)
                                   : nullptr;
        if (!cell) {
            // The object is placed whole or not at all: when one cell fails, the cells already set
            // and the main one are removed again.
            for (CBlock* done : placed)
                if (done->chunk) done->chunk->RemoveBlock(done->localPosition(), pSource);
            if (main->chunk) main->chunk->RemoveBlock(main->localPosition(), pSource);
            return nullptr;
        }
        // Each cell is linked once its successor exists. For cells A, B and C the calls are
        // A(null, B), B(A, C) and, after the loop, C(A, null): first the main cell, then the next
        // one.
        if (i == 1) main->SetMultiObject(nullptr, cell);
        else previous->SetMultiObject(main, cell);
        placed.push_back(cell);
        previous = cell;
    }
    previous->SetMultiObject(main, nullptr);
    // Called once the chain is closed, and only for objects of more than one cell.
    OnMultiBlocksSucceded(*main, pSource);
    return main;
}

CBlock* CWorld::CreateBlock(EBlockType pBlockType, const CPosition3& pPosition, const SDirectionInfo& pDirectionInfo,
                            ESource pSource, const CChunkHandle* pChunkHandle)
{
    return CreateBlock(pBlockType, pPosition.x, pPosition.y, pPosition.z, pDirectionInfo, pSource, pChunkHandle, 0);
}

CBlock* CWorld::CreateBlock(const SBlockInfo& pBlockInfo, const CPosition3& pPosition, ESource pSource,
                            const CChunkHandle* pChunkHandle)
{
    const SDirectionInfo directions(pBlockInfo.f, pBlockInfo.y, pBlockInfo.x, pBlockInfo.z);
    return CreateBlock(pBlockInfo.t, pPosition.x, pPosition.y, pPosition.z, directions, pSource, pChunkHandle,
                       pBlockInfo.h);
}

CBlock* CWorld::CreateOneBlock(CBlockDataBase* pBlockData, int pX, int pY, int pZ,
                               const SDirectionInfo& pDirectionInfo, ESource pSource,
                               const CChunkHandle* pChunkHandle, std::int16_t pHealth)
{
    return CreateOneBlockImpl(pBlockData, pX, pY, pZ, pDirectionInfo, pSource, pChunkHandle, pHealth, true);
}

// Goes from a part to its main cell, so that a multi-cell object disappears as a whole. Success is
// then judged by whether the given cell has become empty.
bool CWorld::RemoveWhole(CBlock& pCell, ESource pSource)
{
    CBlock* main = pCell.parentBlock() ? pCell.parentBlock() : &pCell;
    if (main->multipleBlocks) {
        main->Remove(pSource);
        return pCell.empty();
    }
    return pCell.chunk && pCell.chunk->RemoveBlock(pCell.localPosition(), pSource);
}

CBlock* CWorld::CreateOneBlockImpl(CBlockDataBase* pBlockData, int pX, int pY, int pZ,
                                   const SDirectionInfo& pDirectionInfo, ESource pSource,
                                   const CChunkHandle* pChunkHandle, std::int16_t pHealth, bool pMayMarkGenerated)
{
    if (!pBlockData) return nullptr;
    const CPosition3 position(pX, pY, pZ);
    const bool marks = pMayMarkGenerated && CanSetProcessedState(pSource);
    CChunk* chunk = nullptr;
    // The handle saves a lookup but is used only if the cell lies in its chunk; otherwise the
    // chunk is searched by position.
    if (pChunkHandle && pChunkHandle->value && GetClosestChunkPosition(position) == pChunkHandle->value->position)
        chunk = pChunkHandle->value.Get();
    if (!chunk) chunk = FindChunkByWorldPosition(position);
    if (chunk) {
        if (!chunk->processed && marks) chunk->SetStatus(GeneratorStatus::Generated);
    } else {
        // This source fills chunks that are already loaded and does not open new ones.
        if (pSource == ESource::PoiTerrainGenerator) return nullptr;
        const CPosition3 corner = GetClosestChunkPosition(position);
        if (!IsInsideLimits(corner) || !chunkRecycler) return nullptr;
        bool created = false;
        engine::Ref<CChunk> fresh = chunkRecycler->ReceiveNewChunk(corner, created);
        if (!fresh) return nullptr;
        // Entered in the map before its record is read. A multi-cell object in the record can open
        // a neighbour, whose own record may reach back here by position; that lookup must find
        // this chunk and not request it again.
        AddChunk(fresh);
        chunk = fresh.Get();
        if (marks) {
            chunk->SetStatus(GeneratorStatus::Generated);
        } else {
            const GeneratorStatus status = GetChunkGeneratorStatus(corner);
            // The chunk had content before it was unloaded, so its record is read first and the
            // new block is added to that. Otherwise a later save would lose the stored blocks.
            if (status == GeneratorStatus::Generated || status == GeneratorStatus::NeedsToGenerate) {
                chunk->SetStatus(status);
                try {
                    std::unique_ptr<CSerializedChunk> record =
                        storage ? storage->LoadChunkFromDisk(*this, corner, SupportBinnarySave, compressionMethod)
                                : nullptr;
                    CreateBlocksFromSave(record.get(), corner, pSource, fresh);
                } catch (const std::exception& e) {
                    engine::log::Warning(std::string(e.what()));
                    // With the record unread, this flag keeps SaveChunksFromQueue from overwriting
                    // the file, while the load queue tries again.
                    chunk->needsToLoad = true;
                    AddChunkToLoadQueue(corner, pSource);
                }
            } else {
                // The block arrives ahead of the terrain, so the chunk is marked as still to be
                // generated.
                chunk->SetStatus(GeneratorStatus::NeedsToGenerate);
            }
        }
    }

    const CPosition3 local = position - chunk->position;
    CBlock& cell = chunk->blocks(local.x, local.y, local.z);
    if (cell.nonEmpty()) {
        // Replacing runs the occupant's full removal: hooks, lights, boxes, arrows and every cell of
        // a multi-cell object.
        if (!CanRemoveActualBlock(pSource) && pSource != ESource::PoiTerrainGenerator) return nullptr;
        RemoveWhole(cell, pSource);
        // Removal can fail or be refused, and the cell must be empty before SetBlock.
        if (cell.nonEmpty()) return nullptr;
    }
    CBlock* placed = chunk->SetBlock(pBlockData, local, pDirectionInfo, pSource, pHealth);
    if (!placed) return nullptr;
    // Water on a chunk's border affects the mesh of the chunk next to it, so that one is queued
    // for a rebuild too.
    if (pBlockData->type == EBlockType::Water01) UpdateNearNeighbourChunks(chunk->position, local);
    chunk->UpdateNext();
    // Blocks that have just come from disk need no saving again, and editor maps are not saved
    // through this path.
    if (pSource != ESource::DiskLoader && pSource != ESource::InitDiskLoader && gameMode != EGameMode::EditorMap)
        chunk->SaveNext();
    return placed;
}

void CWorld::OnMultiBlocksSucceded(CBlock& pParentBlock, ESource pSource)
{
    const CPosition3 position = pParentBlock.globalPosition();
    const bool byPlayer = pSource == ESource::PlayerOrNPC || pSource == ESource::PlayerGod;
    switch (pParentBlock.type) {
        case EBlockType::Bed:
            // Loading a chunk places its beds again, so a position already listed is not added
            // twice. It also keeps its place in the list, whose last entry is the respawn bed.
            if (std::find(bedPositions.begin(), bedPositions.end(), position) == bedPositions.end())
                bedPositions.push_back(position);
            if (byPlayer && showTooltip) showTooltip("Respawn point was set.", 2.0f);
            break;
        case EBlockType::DoorIron:
        case EBlockType::DoorWood:
        case EBlockType::DoorGold:
        case EBlockType::DoorDia:
            // Only a door placed by a player starts closed. For one restored from disk, the state
            // read by Load must survive.
            if (byPlayer) doorStateMap[position] = false;
            break;
        case EBlockType::Flag:
            if (std::find(flagPositions.begin(), flagPositions.end(), position) == flagPositions.end())
                flagPositions.push_back(position);
            if (byPlayer && showTooltip) showTooltip("Flag icon was set.", 2.0f);
            break;
        default: break;
    }
}

void CWorld::CreateBlocksFromSave(const CSerializedChunk* pSerializedChunk, const CPosition3& pChunkPosition,
                                  ESource pSource)
{
    if (!pSerializedChunk) return;
    engine::Ref<CChunk> chunk = GetChunkByChunkPosition(pChunkPosition);
    // A chunk opened here takes its status from the record; one already loaded keeps its own.
    if (!chunk) {
        if (!IsInsideLimits(pChunkPosition) || !chunkRecycler) return;
        bool created = false;
        chunk = chunkRecycler->ReceiveNewChunk(pChunkPosition, created);
        if (!chunk) return;
        AddChunk(chunk);
        chunk->SetStatus(pSerializedChunk->p ? GeneratorStatus::Generated : GeneratorStatus::NeedsToGenerate);
    }
    CreateBlocksFromSave(pSerializedChunk, pChunkPosition, pSource, chunk);
}

void CWorld::CreateBlocksFromSave(const CSerializedChunk* pSerializedChunk, const CPosition3& pChunkPosition,
                                  ESource pSource, const engine::Ref<CChunk>& pChunk)
{
    if (!pChunk) return;
    // Cleared even without a record, since there is then nothing left to wait for.
    pChunk->needsToLoad = false;
    if (!pSerializedChunk) return;
    const CChunkHandle handle(pChunk);
    const std::size_t n = std::min(pSerializedChunk->k.size(), pSerializedChunk->v.size());
    // The result is ignored: a block that cannot be placed is left out and the rest still go in.
    // The handle spares a chunk lookup for cells inside this chunk.
    for (std::size_t i = 0; i < n; ++i)
        CreateBlock(pSerializedChunk->v[i], pChunkPosition + pSerializedChunk->k[i], pSource, &handle);
}

void CWorld::UpdateNearNeighbourChunks(const CPosition3& pChunkPos, const CPosition3& pBlockPos)
{
    const CPosition3 key = pChunkPos / C_CHUNK_SIZE;
    const auto queue = [&](const CPosition3& pOffset) {
        auto found = currentChunks.find(key + pOffset);
        if (found != currentChunks.end() && found->second) found->second->UpdateNext();
    };
    // Each axis is tested by itself, so a cell on an edge or in a corner queues two or three
    // neighbours: x = 0 with z at LAST_BLOCK queues left and forward.
    if (pBlockPos.x == CChunk::LAST_BLOCK) queue(CPosition3::right);
    else if (pBlockPos.x == 0) queue(CPosition3::left);
    if (pBlockPos.y == CChunk::LAST_BLOCK) queue(CPosition3::up);
    else if (pBlockPos.y == 0) queue(CPosition3::down);
    if (pBlockPos.z == CChunk::LAST_BLOCK) queue(CPosition3::forward);
    else if (pBlockPos.z == 0) queue(CPosition3::back);
}

bool CWorld::RemoveBlock(const CPosition3& pPosition, ESource pSource)
{
    CChunk* chunk = FindChunkByWorldPosition(pPosition);
    if (!chunk || !chunk->hasCells()) return false;
    return chunk->RemoveBlock(pPosition - chunk->position, pSource);
}

void CWorld::OnBlockRemoved(const CPosition3& pPosition, EBlockType pType)
{
    switch (pType) {
        case EBlockType::DoorIron:
        case EBlockType::DoorWood:
        case EBlockType::DoorGold:
        case EBlockType::DoorDia: doorStateMap.erase(pPosition); break;
        case EBlockType::Fence01: {
            SDirectionInfo direction = SDirectionInfo::defaultDirection;
            // Run for its effect on the fences around the removed one; the computed direction is
            // discarded.
            ComputeFenceDirection(pPosition, direction, true);
            break;
        }
        case EBlockType::Chest: {
            auto found = chestMap.find(pPosition);
            // Taken before the entry is erased. The shared pointer keeps the chest alive after it
            // leaves the map; currentChest becomes null if none was recorded.
            currentChest = found == chestMap.end() ? nullptr : found->second;
            if (found != chestMap.end()) chestMap.erase(found);
            break;
        }
        case EBlockType::Flag: std::erase(flagPositions, pPosition); break;
        case EBlockType::Bed: std::erase(bedPositions, pPosition); break;
        default: break;
    }
}

// ---- Doors, chests, beds, flags, fences, lights -----------------------------------------------------------

bool CWorld::IsDoorOpen(const CPosition3& pPos) const
{
    auto found = doorStateMap.find(pPos);
    return found != doorStateMap.end() && found->second;
}

// A position without an entry counts as closed, so the first call stores it as open.
void CWorld::InverseDoorOpen(const CPosition3& pPos) { doorStateMap[pPos] = !IsDoorOpen(pPos); }

std::shared_ptr<CObjectChest> CWorld::GetChest(const CPosition3& pPos) const
{
    auto found = chestMap.find(pPos);
    return found == chestMap.end() ? nullptr : found->second;
}

// New beds are added at the end, so the last entry is the latest one. Without beds the given
// position comes back unchanged.
Vector3 CWorld::GetLastBedPosition(const Vector3& pPosition) const
{
    return bedPositions.empty() ? pPosition : bedPositions.back().ToVector3();
}

bool CWorld::TryGetLastBedPosition(CPosition3& pPosition) const
{
    if (bedPositions.empty()) {
        pPosition = CPosition3();
        return false;
    }
    pPosition = bedPositions.back();
    return true;
}

Vector3 CWorld::GetLastFlagPosition(const Vector3& pPosition) const
{
    return flagPositions.empty() ? pPosition : flagPositions.back().ToVector3();
}

// Tries the cell above the latest bed, then the 25 columns within 2 blocks at the bed's height,
// nearest ring first, and at last a random loaded chunk.
Vector3 CWorld::GetRespawnPosition()
{
    IPlayerManager* player = nullptr;
    if (IGameController* game = IGameController::Current()) player = game->playerManager();
    const auto fits = [&](const CPosition3& pPos) {
        if (player) return player->HasSpace(pPos);
        // Without a player to ask, two free cells on top of each other are required. GetBlock
        // gives null for chunks that are not loaded, so those pass as free.
        return GetBlock(pPos, true) == nullptr && GetBlock(pPos + CPosition3::up, true) == nullptr;
    };
    CPosition3 bed;
    if (TryGetLastBedPosition(bed)) {
        const CPosition3 above = bed + CPosition3::up;
        if (fits(above)) return above.ToVector3();
        for (const CPosition2& column : CUtility::GetNearPositionsToRange(bed.ToPosition2(), 2)) {
            const CPosition3 cell(column.x, bed.y, column.y);
            if (fits(cell)) return cell.ToVector3();
        }
    }
    const std::optional<CPosition3> p = randomExistingPositionOnTop();
    // No suitable chunk is loaded, so the player stays in place.
    if (!p) return PlayerPosition();
    const CBlock* top = GetHighestBlock(p->x, p->z, MaxWorldSizeBlocks.y + chunkSize - 1);
    // The random position may lie in a cave; one above the highest block of its column is on the
    // surface.
    if (top) return CPosition3(p->x, top->globalPosition().y + 1, p->z).ToVector3();
    return p->ToVector3();
}

int CWorld::ComputeFenceDirection(const CPosition3& pPos, const SDirectionInfo& pDirection, bool pIsRemoving)
{
    // Works on a copy, so the caller's direction is not changed. The other overload passes changes
    // back.
    SDirectionInfo copy = pDirection;
    return CFenceUtility::ComputeFenceDirection(*this, pPos, copy, pIsRemoving);
}

int CWorld::ComputeFenceDirection(const CPosition3& pPos, SDirectionInfo& pDirection, bool pIsRemoving)
{
    return CFenceUtility::ComputeFenceDirection(*this, pPos, pDirection, pIsRemoving);
}

engine::Ref<engine::GameObject> CWorld::CreateLight(const Vector3& pPosition)
{
    engine::Ref<engine::GameObject> light = poolManager.Get(C_TORCH_POOL_ID, true);
    // The pool may have nothing to give; the caller then receives an empty reference and must
    // check it.
    if (light) light->transform()->SetPosition(pPosition);
    return light;
}

void CWorld::ReturnObjectToPool(const engine::Ref<engine::GameObject>& pObject)
{
    if (pObject) poolManager.Return(pObject, true);
}
