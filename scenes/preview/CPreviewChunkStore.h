#pragma once
// Chunk files of the preview, kept in memory: the preview streams a fresh world every run and
// writes nothing to the player's saves.
#include "world/IChunkStorage.h"
#include "world/storage/CSerializedChunk.h"

#include <map>

class CPreviewChunkStore : public IChunkStorage
{
public:
    void SaveChunk(SChunkWrite pWrite, bool pAsync, std::function<void(bool pSuccess)> pOnWritten) override;
    bool LoadChunkFromSave(CWorld& pWorld, const CPosition3& pCorner, ESource pSource, bool pBinnary,
                           CompressionMethod pCompressionMethod) override;
    std::unique_ptr<CSerializedChunk> LoadChunkFromDisk(const CWorld& pWorld, const CPosition3& pCorner,
                                                        bool pBinnary,
                                                        CompressionMethod pCompressionMethod) override;
    /// Nothing kept in memory is ever damaged.
    bool KeepDamagedChunk(const CWorld& pWorld, const CPosition3& pCorner) override;
    void LoadVerticalChunks(int pChunkPosX, int pChunkPosZ, const std::vector<GeneratorStatus>& pChunksMap,
                            const SColumnLoad& pLoad) override;
    std::size_t chunkCount() const { return m_files.size(); }

private:
    std::map<std::string, std::shared_ptr<const CSerializedChunk>> m_files;
};
