#pragma once

#include <vector>

#include "gamecore/CPosition3.h"
#include "world/storage/SBlockInfo.h"

/// The stored record of one chunk: the chunk-local positions of its non-empty cells (k), their
/// cells (v, same length) and whether its terrain was generated (p). A chunk copies its cells into
/// a fresh record on the main thread whenever a write is queued, so a writer never reads live cells.
class CSerializedChunk
{
public:
    std::vector<CPosition3> k;
    std::vector<SBlockInfo> v;
    bool p = false;
    /// The chunk-file version the record was made for.
    int chunkVersion = 0;

    CSerializedChunk() = default;
    explicit CSerializedChunk(int pChunkVersion) : chunkVersion(pChunkVersion) {}
    virtual ~CSerializedChunk() = default;

    /// Number of stored cells.
    int Count() const { return static_cast<int>(k.size()); }
    void Clear()
    {
        k.clear();
        v.clear();
        p = false;
    }
    void Add(const CPosition3& pLocal, const SBlockInfo& pBlock)
    {
        k.push_back(pLocal);
        v.push_back(pBlock);
    }
};
