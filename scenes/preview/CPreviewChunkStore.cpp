#include "scenes/preview/CPreviewChunkStore.h"

#include "world/CWorld.h"

namespace
{
std::string FileName(const CPosition3& pCorner)
{
    return "chunk_" + std::to_string(pCorner.x) + "," + std::to_string(pCorner.y) + "," + std::to_string(pCorner.z);
}
} // namespace

void CPreviewChunkStore::SaveChunk(SChunkWrite pWrite, bool, std::function<void(bool)> pOnWritten)
{
    // The record is already a copy taken when the save was queued.
    if (pWrite.record) m_files[pWrite.fileName] = pWrite.record;
    if (pOnWritten) pOnWritten(pWrite.record != nullptr);
}

bool CPreviewChunkStore::LoadChunkFromSave(CWorld& pWorld, const CPosition3& pCorner, ESource pSource, bool pBinnary,
                                           CompressionMethod pCompressionMethod)
{
    std::unique_ptr<CSerializedChunk> record = LoadChunkFromDisk(pWorld, pCorner, pBinnary, pCompressionMethod);
    if (!record) return false;
    pWorld.CreateBlocksFromSave(record.get(), pCorner, pSource);
    return true;
}

std::unique_ptr<CSerializedChunk> CPreviewChunkStore::LoadChunkFromDisk(const CWorld&, const CPosition3& pCorner, bool,
                                                                        CompressionMethod)
{
    auto found = m_files.find(FileName(pCorner));
    if (found == m_files.end()) return nullptr;
    return std::make_unique<CSerializedChunk>(*found->second);
}
