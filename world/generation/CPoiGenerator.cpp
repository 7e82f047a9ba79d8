/*
 * Turns structure records into world blocks. The constructor reads the records into a cache once,
 * and GeneratePoi takes one from there, reports the corners in its first two entries as the
 * footprint and creates a block for each later entry whose cell may be used. SetPoi runs the same
 * path on the generator's own world. LoadMap and LoadPoi serve the editors: both clear what is
 * loaded before they build anything, and LoadPoi ends in GeneratePoi.
 */
#include "world/generation/CPoiGenerator.h"

#include <exception>

#include "engine/core/Log.h"
#include "world/CChunk.h"
#include "world/CWorld.h"
#include "gamecore/SDirectionInfo.h"
#include "world/generation/CChunkRecycler.h"
#include "world/generation/CConfigTerrain.h"
#include "world/generation/CLevelGenerator.h"
#include "gamecore/IGameController.h"
#include "world/storage/CSerializedPoi.h"
#include "world/storage/CStorage.h"
#include "world/storage/CWorldFixer.h"

CPoiGenerator::CPoiGenerator(CWorld* pWorld) : world(pWorld)
{
    // A name listed twice is read once. A failed read is stored as null, so it is not tried again
    // and later shows up as "POI not found".
    for (const std::string& name : CConfigTerrain::GetAllPoiNames())
        if (!poiCache.contains(name)) poiCache[name] = ReadPoi(name);
}

std::shared_ptr<const CSerializedPoi> CPoiGenerator::ReadPoi(const std::string& pName)
{
    try
    {
        return CSerializedPoi::Load(std::string(CSerializedPoi::RESOURCE_FOLDER) + pName);
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

bool CPoiGenerator::GeneratePoi(CWorld& pWorld, const CPosition3& pBlockPosition, const std::string& pPoiName,
                                bool isUnderGround)
{
    SPoiPosInfo ignored;
    return GeneratePoi(pWorld, pBlockPosition, pPoiName, ignored, isUnderGround);
}

bool CPoiGenerator::GeneratePoi(CWorld& pWorld, const CPosition3& pBlockPosition, const std::string& pPoiName,
                                SPoiPosInfo& pPoiInfo, bool isUnderGround)
{
    std::shared_ptr<const CSerializedPoi> record;
    // The structure editor reads the record afresh on each call and so does not depend on what the
    // cache held at construction.
    const bool editor = pWorld.gameMode == EGameMode::EditorPoi;
    if (editor)
        record = ReadPoi(pPoiName);
    else if (auto it = poiCache.find(pPoiName); it != poiCache.end())
        record = it->second;
    // Reached both for a name missing from the cache and for one cached as null. The footprint is
    // reset so the caller does not go on with limits from an earlier structure.
    if (!record)
    {
        engine::log::Error("POI not found: " + pPoiName);
        pPoiInfo = SPoiPosInfo::empty;
        return false;
    }
    // A record without its two bounding entries has no footprint and nothing to place.
    if (record->_k.size() < 2)
    {
        pPoiInfo = SPoiPosInfo::empty;
        return true;
    }
    // Height is dropped here: corners (-3, 0, -3) and (3, 5, 3) give the limits (-3, -3) and (3,
    // 3).
    pPoiInfo = SPoiPosInfo(CPosition2(record->_k[0].x, record->_k[0].z),
                           CPosition2(record->_k[1].x, record->_k[1].z));
    // Underground, the upper corner's height is taken off: with that height 6 and a position at y
    // 20, an entry at y 6 lands at 20 and one at y 0 at 14.
    const CPosition3 lowering(0, isUnderGround ? record->_k[1].y : 0, 0);
    // Positions and block kinds are parallel lists, so the shorter one sets the end. The loop
    // starts at 2 because the first two positions are the corners, not blocks.
    const std::size_t count = std::min(record->_k.size(), record->_v.size());
    for (std::size_t i = 2; i < count; ++i)
    {
        const CPosition3 cell = pBlockPosition + record->_k[i] - lowering;
        // The structure editor places on purpose; generated structures keep out of the player's chunks.
        if (!editor && !MayPlaceInto(pWorld, cell)) continue;
        pWorld.CreateBlock(record->_v[i], cell, ESource::PoiGenerator, nullptr);
    }
    return true;
}

bool CPoiGenerator::SetPoi(const CPosition3& pPosition, const std::string& pPoi, SPoiPosInfo& pLimits,
                           bool isUnderGround)
{
    if (!world) return false;
    const bool placed = GeneratePoi(*world, pPosition, pPoi, pLimits, isUnderGround);
    // False does not mean that nothing was placed: when both corners share x and z, the blocks
    // have been created before this comparison.
    return placed && (pLimits.limitMin.x != pLimits.limitMax.x || pLimits.limitMin.y != pLimits.limitMax.y);
}

bool CPoiGenerator::MayPlaceInto(CWorld& pWorld, const CPosition3& pCell)
{
    const CPosition3 corner = CWorld::GetClosestChunkPosition(pCell);
    engine::Ref<CChunk> chunk = pWorld.GetChunkByChunkPosition(corner, CPosition3::zero);
    if (chunk) return !chunk->processed || pWorld.GetBlock(pCell, true) == nullptr;
    // A generated chunk that is not loaded is a saved one: its file stays as it is.
    return pWorld.GetChunkGeneratorStatus(corner) != GeneratorStatus::Generated;
}

void CPoiGenerator::LoadMap(const std::string& pName)
{
    if (!world) return;
    // The old chunks go back before the new record is loaded, so the columns built below do not
    // meet blocks of the previous map.
    if (auto* recycler = dynamic_cast<CChunkRecycler*>(world->chunkRecycler)) recycler->RecycleAllChunks();
    if (auto* storage = dynamic_cast<CStorage*>(world->storage))
    {
        CStorage::SLoaded<CSerializedWorld> loaded = storage->LoadWorld(pName, false);
        if (loaded.record)
        {
            const CWorldFixer fixer(*storage, pName, world->SupportBinnarySave, world->compressionMethod);
            world->Load(pName, fixer.ToWorldRecord(*loaded.record));
        }
    }
    IGameController* game = IGameController::Current();
    engine::Ref<CLevelGenerator> level = game ? game->levelGenerator() : engine::Ref<CLevelGenerator>();
    if (!level) return;
    const CPosition3 size = world->EditorMapSize;
    // Both ends are chunk positions, and a chunk is 10 blocks wide, so steps of 10 cover the map
    // from -size to +size with the last chunk included.
    const CPosition3 first = CWorld::GetClosestChunkPosition(-size.x, 0, -size.z);
    const CPosition3 last = CWorld::GetClosestChunkPosition(size.x, 0, size.z);
    for (int x = first.x; x <= last.x; x += 10)
        for (int z = first.z; z <= last.z; z += 10)
            level->GeneratePlainVerticalChunks(x, z, size.y, false, EBlockType::Ground, EBlockType::Grass);
    level->SetEditorHelpers();
}

void CPoiGenerator::LoadPoi(const std::string& pName)
{
    if (!world) return;
    // The chunks are copied first, so a change to currentChunks during the removals cannot
    // invalidate the iteration.
    std::vector<engine::Ref<CChunk>> chunks;
    for (const auto& [key, chunk] : world->currentChunks)
        if (chunk) chunks.push_back(chunk);
    // Chunks at height 0 start at y 1, which leaves their bottom layer in place; higher chunks are
    // emptied from y 0.
    for (const engine::Ref<CChunk>& chunk : chunks)
        for (int x = 0; x < 10; ++x)
            for (int y = chunk->position.y == 0 ? 1 : 0; y < 10; ++y)
                for (int z = 0; z < 10; ++z)
                    if (chunk && chunk->blocks(x, y, z).nonEmpty())
                        chunk->RemoveBlock(CPosition3(x, y, z), ESource::PoiGenerator);
    // The floor the structure editor stands on, as wide as its plain level.
    const int half = CConfigTerrain::C_PLAIN_WORLD_SIZE;
    for (int x = -half; x <= half; ++x)
        for (int z = -half; z <= half; ++z)
            world->CreateBlock(EBlockType::Grass, CPosition3(x, 0, z), SDirectionInfo::defaultDirection,
                               ESource::PoiGenerator);
    GeneratePoi(*world, CPosition3(0, 0, 0), pName, false);
}
