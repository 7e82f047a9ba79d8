#pragma once
// Version constants of saved worlds and the chunk-file form each version uses.
#include <cstdint>

enum class CompressionMethod : int32_t
{
    None = 0,
    Gzip = 1,
    ZL4 = 2, // the LZ4 block stream
};

class CConfigGame
{
public:
    static constexpr int C_CHUNK_VERSION = 3;
    static constexpr int C_WORLD_VERSION = 12;
    static constexpr int C_MAX_ARMOR = 100;
    static constexpr int C_MAX_FOOD = 100;

    static constexpr bool SupportBinnarySave(int pChunkVersion) { return pChunkVersion > 0; }
    static constexpr CompressionMethod GetCompressionMethod(int pChunkVersion)
    {
        return pChunkVersion == 2 ? CompressionMethod::Gzip
                                  : (pChunkVersion < 2 ? CompressionMethod::None : CompressionMethod::ZL4);
    }
};
