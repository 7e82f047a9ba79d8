#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "world/CConfigGame.h"
#include "world/storage/CSerializedChunk.h"
#include "world/storage/JsonSerializableBase.h"

/// The chunk file in each chunk-file version: version 0 the record's JSON text {k, v, p}; later
/// versions 15 bytes per non-empty cell (x, y, z, type, block direction, texture direction, rotation X,
/// rotation Z, health; little-endian) and one trailer byte, plain (1) or in the LZ4 block stream (3).
/// Gzip (2) is refused both ways.
class CChunkFile
{
public:
    static constexpr int BLOCK_SIZE = 15;
    static constexpr int CHUNK_SIZE = 10;
    /// 1,000 records and the trailer.
    static constexpr int MAX_CONTENT_BYTES = BLOCK_SIZE * CHUNK_SIZE * CHUNK_SIZE * CHUNK_SIZE + 1;

    /// The largest valid file of a form: a full chunk of the widest cells that form can hold.
    static std::uintmax_t LargestValidFileBytes(bool pBinnary, CompressionMethod pCompressionMethod);
    /// Largest chunk file the reader opens in a form: its largest valid file and half as much again.
    static std::uintmax_t MaxFileBytes(bool pBinnary, CompressionMethod pCompressionMethod);
    /// A full chunk whose every cell takes the most room a valid cell can take in a file.
    static CSerializedChunk WidestChunk();

    /// The binary content: 15 bytes per cell and the trailer byte.
    static void EncodeContent(const CSerializedChunk& pRecord, std::vector<std::uint8_t>& pOut);
    /// The whole file in the given form. Throws CStorageError ("Gzip saves are not supported"). Safe on
    /// several threads at once: its buffers are per thread.
    static std::vector<std::uint8_t> Encode(const CSerializedChunk& pRecord, bool pBinnary,
                                            CompressionMethod pCompressionMethod);
    /// Writes the file through a temporary and a rename. Throws CStorageError.
    static void Write(const CSerializedChunk& pRecord, const std::string& pFilePath, bool pBinnary,
                      CompressionMethod pCompressionMethod);

    /// Reads a chunk file in the world's form. Throws CStorageError (logged, naming the file) on any
    /// failure, also for a file without content (empty, or a stream header alone): the writer never
    /// makes one.
    static std::unique_ptr<CSerializedChunk> Load(const std::string& pFilePath, bool pBinnary,
                                                  CompressionMethod pCompressionMethod);
    /// The same from the file's bytes.
    static std::unique_ptr<CSerializedChunk> FromFileBytes(std::span<const std::uint8_t> pBytes, bool pBinnary,
                                                           CompressionMethod pCompressionMethod);
    /// Unwraps a binary file into its content. Throws CStorageError.
    static std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> pFile,
                                                CompressionMethod pCompressionMethod);
    /// Parses binary content: whole records, then a trailing byte as the flag; any other rest is
    /// ignored. Cells outside the chunk or of a type that does not exist are skipped and logged.
    static std::unique_ptr<CSerializedChunk> LoadFromBytes(std::span<const std::uint8_t> pBytes);

    /// Cells are packed and unpacked with byte shuffles where the processor has them, else field by field; both
    /// give the same bytes and cells. Tests switch the shuffles off to compare the two.
    static void SetByteShufflesAllowed(bool pAllowed);

    /// Whether a stored cell may be put into a chunk: inside 0..9 and of an existing, non-empty type.
    static bool IsValidCell(const CPosition3& pLocal, const SBlockInfo& pInfo);
    /// Drops invalid cells (and unmatched entries of a JSON record), logging what was skipped.
    static void DropInvalidCells(CSerializedChunk& pRecord);
};

/// "Type: Stones, Block direction: Front, Texture direction: Up, X rotation: R0, Y rotation: R90".
std::string ToString(const SBlockInfo& pInfo);

/// A chunk record as one queued write: the record copied at the request and the form to write it in.
class CChunkFileWrite : public JsonSerializableBase
{
public:
    CChunkFileWrite(std::shared_ptr<const CSerializedChunk> pRecord, bool pBinnary,
                    CompressionMethod pCompressionMethod);

    void Save(const std::string& pFilePath) const override;

    const std::shared_ptr<const CSerializedChunk>& record() const { return chunk; }

private:
    std::shared_ptr<const CSerializedChunk> chunk;
};
