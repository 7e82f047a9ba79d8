#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/CConfigGame.h"
#include "gamecore/CPosition3.h"
#include "world/ESource.h"
#include "world/GeneratorStatus.h"

class CSerializedChunk;
class CWorld;

/// What the world and its chunks ask of the save storage: chunk files written and read in the
/// world's format. The game's storage implements it; tests use an in-memory one.
class IChunkStorage
{
public:
    /// One queued chunk write.
    struct SChunkWrite
    {
        /// Copy of the chunk's cells taken when the write was queued; the writer reads only this.
        std::shared_ptr<const CSerializedChunk> record;
        /// "chunk_" x "," y "," z of the chunk corner.
        std::string fileName;
        std::string worldName;
        bool binnary = true;
        CompressionMethod compressionMethod = CompressionMethod::ZL4;
        /// False in the map editor, whose chunk files go to the map folder.
        bool isSave = true;
    };

    /// What loading one column needs of the world.
    struct SColumnLoad
    {
        int maxChunkY = 0; ///< the world's largest chunk key y
        int chunkSize = 10;
        std::string worldName;
        bool binnary = true;
        CompressionMethod compressionMethod = CompressionMethod::ZL4;
        bool isSave = true;
        /// Puts a loaded chunk record into the world at the corner.
        std::function<void(std::unique_ptr<CSerializedChunk>, const CPosition3&)> apply;
        /// Queues the corner for generation (a chunk file that did not load).
        std::function<void(const CPosition3&, GeneratorStatus)> generate;
    };

    virtual ~IChunkStorage() = default;

    /// Writes a chunk file, on the worker when pAsync, else at once. pOnWritten(success) runs on the
    /// main thread once the file is written or the write failed (at once when not pAsync).
    virtual void SaveChunk(SChunkWrite pWrite, bool pAsync, std::function<void(bool pSuccess)> pOnWritten) = 0;

    /// While a batch is open, chunk writes asked at once (SaveChunk without pAsync) may be gathered and
    /// written together when the outermost batch closes, in parallel and each chunk told in the order
    /// asked; nothing reads those files before then. A storage without batches writes them at once.
    /// Main thread.
    virtual void BeginChunkBatch() {}
    virtual void EndChunkBatch() noexcept {}

    /// Holds a batch open for its scope; a null storage holds nothing.
    class ChunkBatch
    {
    public:
        explicit ChunkBatch(IChunkStorage* pStorage) : storage(pStorage)
        {
            if (storage) storage->BeginChunkBatch();
        }
        ~ChunkBatch()
        {
            if (storage) storage->EndChunkBatch();
        }
        ChunkBatch(const ChunkBatch&) = delete;
        ChunkBatch& operator=(const ChunkBatch&) = delete;

    private:
        IChunkStorage* storage;
    };

    /// Reads the chunk file at the corner of the world and puts its cells into the world
    /// (CWorld::CreateBlocksFromSave with pSource). A missing file loads nothing and answers false;
    /// a damaged file throws.
    virtual bool LoadChunkFromSave(CWorld& pWorld, const CPosition3& pCorner, ESource pSource, bool pBinnary,
                                   CompressionMethod pCompressionMethod) = 0;

    /// The chunk file at the corner, read without putting it into the world; null when there is
    /// none. A damaged file throws.
    virtual std::unique_ptr<CSerializedChunk> LoadChunkFromDisk(const CWorld& pWorld, const CPosition3& pCorner,
                                                                bool pBinnary,
                                                                CompressionMethod pCompressionMethod) = 0;

    /// Moves the chunk file at the corner of the world out of the way, kept for the player, so that the
    /// chunk can be saved again. False when there is no such file or it could not move (logged).
    virtual bool KeepDamagedChunk(const CWorld& pWorld, const CPosition3& pCorner) = 0;

    /// Loads the stored levels of one column (corner x and z in blocks) top down, from the lower of
    /// pLoad.maxChunkY and the last status; NotGenerated levels are skipped, a level whose file does not
    /// load goes to pLoad.generate.
    virtual void LoadVerticalChunks(int pChunkPosX, int pChunkPosZ, const std::vector<GeneratorStatus>& pChunksMap,
                                    const SColumnLoad& pLoad) = 0;
};
