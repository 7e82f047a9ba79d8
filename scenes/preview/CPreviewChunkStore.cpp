/*
 * Keeps chunk records in a map keyed by file name. SaveChunk fills it, and the loading methods
 * look a chunk up by the name FileName builds from its corner, so a record is found only if it was
 * saved under that same form. Loads hand out copies, which leaves the stored record untouched.
 */
#include "scenes/preview/CPreviewChunkStore.h"

#include "world/CWorld.h"

#include <algorithm>

namespace
{
// Corner (16, 0, -32) gives "chunk_16,0,-32".
std::string FileName(const CPosition3& pCorner)
{
    return "chunk_" + std::to_string(pCorner.x) + "," + std::to_string(pCorner.y) + "," + std::to_string(pCorner.z);
}
} // namespace

void CPreviewChunkStore::SaveChunk(SChunkWrite pWrite, bool, std::function<void(bool)> pOnWritten)
{
    // The record is already a copy taken when the save was queued.
    if (pWrite.record) m_files[pWrite.fileName] = pWrite.record;
    // Runs before SaveChunk returns, even for an asynchronous request. A null record reports false
    // and leaves an earlier entry in place.
    if (pOnWritten) pOnWritten(pWrite.record != nullptr);
}

bool CPreviewChunkStore::LoadChunkFromSave(CWorld& pWorld, const CPosition3& pCorner, ESource pSource, bool pBinnary,
                                           CompressionMethod pCompressionMethod)
{
    std::unique_ptr<CSerializedChunk> record = LoadChunkFromDisk(pWorld, pCorner, pBinnary, pCompressionMethod);
    if (!record) return false;
    // The record is only lent here: it is destroyed when this method returns.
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

bool CPreviewChunkStore::KeepDamagedChunk(const CWorld&, const CPosition3&)
{
    return false;
}

void CPreviewChunkStore::LoadVerticalChunks(int pChunkPosX, int pChunkPosZ,
                                            const std::vector<GeneratorStatus>& pChunksMap, const SColumnLoad& pLoad)
{
    // Limits the start to the map's last index: maxChunkY 7 with 4 entries starts at 3, and an
    // empty map gives -1, so the loop is skipped.
    const int top = std::min(pLoad.maxChunkY, static_cast<int>(pChunksMap.size()) - 1);
    for (int i = top; i >= 0; --i)
    {
        if (pChunksMap[static_cast<std::size_t>(i)] == GeneratorStatus::NotGenerated) continue;
        const CPosition3 corner(pChunkPosX, i * pLoad.chunkSize, pChunkPosZ);
        auto found = m_files.find(FileName(corner));
        if (found != m_files.end() && pLoad.apply)
            pLoad.apply(std::make_unique<CSerializedChunk>(*found->second), corner);
    }
}
