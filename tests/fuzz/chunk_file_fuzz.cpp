// The chunk-file reader in every chunk-file version: the first byte picks the version, the rest is the file.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "world/storage/CChunkFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    if (pSize == 0) return 0;
    const int version = pData[0] % 4;
    const std::span<const std::uint8_t> file(pData + 1, pSize - 1);
    try
    {
        std::unique_ptr<CSerializedChunk> chunk = CChunkFile::FromFileBytes(
            file, CConfigGame::SupportBinnarySave(version), CConfigGame::GetCompressionMethod(version));
        if (!chunk) return 0;
        // Whatever reaches the world must fit the chunk.
        if (chunk->k.size() != chunk->v.size() || chunk->k.size() > 15001) std::abort();
        for (std::size_t i = 0; i < chunk->k.size(); ++i)
            if (!CChunkFile::IsValidCell(chunk->k[i], chunk->v[i])) std::abort();
    }
    catch (const CStorageError&)
    {
    }
    return 0;
}
