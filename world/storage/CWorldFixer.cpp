#include "world/storage/CWorldFixer.h"

#include "engine/core/Log.h"
#include "world/storage/CStorage.h"

namespace
{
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
        for (int level = 0; level < 32; ++level)
            if (bits & (std::uint64_t{1} << level)) SafeSet(statuses, level, GeneratorStatus::Generated);
        return statuses;
    }
    if (index >= pSave.map2D.size()) return statuses;
    const int size = pSave.effectiveChunkSize();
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
