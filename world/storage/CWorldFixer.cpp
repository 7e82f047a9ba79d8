/*
 * Converts a saved world record into the record the world loads, and recovers column statuses and
 * bed cells that older saves lack. ToWorldRecord copies the plain fields at once but only binds
 * the two recoveries as callbacks, so no chunk file is read until one is called. Status recovery
 * uses bit masks for record versions above 5 and chunk files for the rest; bed recovery scans the
 * chunk files. The storage is held by reference, also inside the callbacks, so it must outlive the
 * returned record.
 */
#include "world/storage/CWorldFixer.h"

#include "engine/core/Log.h"
#include "world/CObjectChest.h"
#include "world/storage/CStorage.h"

namespace
{
// Grows the list as needed and fills the gap with NotGenerated: setting index 3 in an empty list
// leaves four entries, the first three NotGenerated. A negative index is dropped.
void SafeSet(std::vector<GeneratorStatus>& pList, int pIndex, GeneratorStatus pStatus)
{
    if (pIndex < 0) return;
    if (pList.size() <= static_cast<std::size_t>(pIndex))
        pList.resize(static_cast<std::size_t>(pIndex) + 1, GeneratorStatus::NotGenerated);
    pList[static_cast<std::size_t>(pIndex)] = pStatus;
}

// Floor division: chunks below zero belong to negative levels, which no status list holds.
int FloorDiv(int pValue, int pBy)
{
    // With pBy 16, -1 and -16 give -1 and -17 gives -2; plain division would turn -1 into 0 and
    // mark the wrong level.
    return pValue >= 0 ? pValue / pBy : -((-pValue + pBy - 1) / pBy);
}
} // namespace

CWorldFixer::CWorldFixer(CStorage& pStorage, std::string pWorldName, bool pBinnary,
                         CompressionMethod pCompressionMethod)
    : storage(pStorage), worldName(std::move(pWorldName)), binnary(pBinnary), compressionMethod(pCompressionMethod)
{
}

std::vector<GeneratorStatus> CWorldFixer::FixGeneratorStatus(const CSerializedWorld& pSave, int pIndex) const
{
    std::vector<GeneratorStatus> statuses;
    if (pIndex < 0) return statuses;
    const auto index = static_cast<std::size_t>(pIndex);
    if (pSave.version > 5)
    {
        if (index >= pSave.map2D_chunkBitArray.size())
        {
            engine::log::Warning("CWorldFixer: sloupec " + std::to_string(pIndex) + " nema bitove pole",
                                 "CWorldFixer");
            return statuses;
        }
        const std::uint64_t bits = pSave.map2D_chunkBitArray[index];
        // Bit n stands for level n, and the list ends at the highest set bit: mask 5 gives
        // Generated, NotGenerated, Generated, and mask 0 an empty list.
        for (int level = 0; level < 32; ++level)
            if (bits & (std::uint64_t{1} << level)) SafeSet(statuses, level, GeneratorStatus::Generated);
        return statuses;
    }
    if (index >= pSave.map2D.size()) return statuses;
    const int size = pSave.effectiveChunkSize();
    // map2D counts in chunks while the storage looks columns up by block corner, hence the
    // scaling.
    const CPosition2 corner = pSave.map2D[index] * size;
    for (const auto& [chunkCorner, record] : storage.GetSavedChunks(corner, worldName, binnary, compressionMethod))
        SafeSet(statuses, FloorDiv(chunkCorner.y, size),
                record->p ? GeneratorStatus::Generated : GeneratorStatus::NeedsToGenerate);
    return statuses;
}

std::vector<CPosition3> CWorldFixer::FixBeds() const
{
    std::vector<CPosition3> beds;
    for (const auto& [corner, record] : storage.GetSavedChunks(worldName, binnary, compressionMethod))
        for (std::size_t i = 0; i < record->k.size(); ++i)
            if (record->v[i].t == EBlockType::Bed) beds.push_back(corner + record->k[i]);
    return beds;
}

CWorld::SWorldRecord CWorldFixer::ToWorldRecord(const CSerializedWorld& pSave) const
{
    CWorld::SWorldRecord record;
    record.gameMode = static_cast<EGameMode>(pSave.gameMode);
    record.texturePack = pSave.texturePack;
    record.version = pSave.version;
    record.chunkVersion = pSave.chunk_version;
    record.mapSize = pSave.mapSize;
    record.chunkSize = pSave.effectiveChunkSize();
    record.minWorldSize = pSave.minWorldSize;
    record.maxWorldSize = pSave.maxWorldSize;
    record.generatorLimits = pSave.generatorLimits;
    record.map2D = pSave.map2D;
    record.map2D_statuses.reserve(pSave.map2D_statuses.size());
    for (const CSerializedList& list : pSave.map2D_statuses)
        record.map2D_statuses.push_back(list.s);
    record.doors_k = pSave.doors_k;
    record.doors_v = pSave.doors_v;
    record.seed = pSave.seed;
    record.bedPositions = pSave.bedPositions;
    record.flagPositions = pSave.flagPositions;
    const std::vector<CPosition3> cells = pSave.serializedChests.GetChestsPositions();
    // Positions and chests are matched by index, so GetChestsPositions must keep the order of the
    // chests list.
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        const CSerializedChest& entry = pSave.serializedChests.chests[i];
        record.chests.emplace_back(cells[i], std::make_shared<CObjectChest>(entry.position(), entry.items));
    }
    // The fixer outlives the call only through these copies of what it needs.
    auto save = std::make_shared<CSerializedWorld>(pSave);
    const CWorldFixer fixer = *this;
    // The callbacks share one copy of the record, so copying them does not copy the world data
    // again.
    record.fixGeneratorStatus = [fixer, save](int pIndex) { return fixer.FixGeneratorStatus(*save, pIndex); };
    record.fixBeds = [fixer] { return fixer.FixBeds(); };
    return record;
}
