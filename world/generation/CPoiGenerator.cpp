#include "world/generation/CPoiGenerator.h"

#include <exception>

#include "engine/core/Log.h"
#include "world/CChunk.h"
#include "world/CWorld.h"
#include "world/generation/CConfigTerrain.h"
#include "world/storage/CSerializedPoi.h"

CPoiGenerator::CPoiGenerator(CWorld* pWorld) : world(pWorld)
{
    for (const std::string& name : CConfigTerrain::GetAllPoiNames())
        if (!poiCache.contains(name)) poiCache[name] = LoadPoi(name);
}

std::shared_ptr<const CSerializedPoi> CPoiGenerator::LoadPoi(const std::string& pName)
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
    if (pWorld.gameMode == EGameMode::EditorPoi)
        record = LoadPoi(pPoiName);
    else if (auto it = poiCache.find(pPoiName); it != poiCache.end())
        record = it->second;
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
    pPoiInfo = SPoiPosInfo(CPosition2(record->_k[0].x, record->_k[0].z),
                           CPosition2(record->_k[1].x, record->_k[1].z));
    const CPosition3 lowering(0, isUnderGround ? record->_k[1].y : 0, 0);
    const std::size_t count = std::min(record->_k.size(), record->_v.size());
    for (std::size_t i = 2; i < count; ++i)
    {
        const CPosition3 cell = pBlockPosition + record->_k[i] - lowering;
        if (!MayPlaceInto(pWorld, cell)) continue;
        pWorld.CreateBlock(record->_v[i], cell, ESource::PoiGenerator, nullptr);
    }
    return true;
}

bool CPoiGenerator::SetPoi(const CPosition3& pPosition, const std::string& pPoi, SPoiPosInfo& pLimits,
                           bool isUnderGround)
{
    if (!world) return false;
    const bool placed = GeneratePoi(*world, pPosition, pPoi, pLimits, isUnderGround);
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
