#pragma once

#include "gamecore/CPosition3.h"
#include "world/ESource.h"
#include "world/GeneratorStatus.h"

/// A producer of chunk content for the world's generation queue (the biome generators, the plain
/// editor terrain, a test filler).
class IChunkGenerator
{
public:
    virtual ~IChunkGenerator() = default;

    /// Fills the chunk at the corner: loads its file when the status says it has one and generates
    /// its terrain when it is not generated yet. False when nothing could be loaded or made.
    virtual bool CreateChunkContent(const CPosition3& pCorner, ESource pSource, GeneratorStatus pStatus) = 0;
};
