#pragma once

#include <unordered_map>
#include <vector>

#include "gamecore/CPosition2.h"
#include "world/EBiomeType.h"
#include "world/generation/CChunkGenerator.h"

/// The biome of every biome cell assigned so far (in memory only) and the generator of a column.
/// Main thread only.
class CBiomeController
{
public:
    std::unordered_map<CPosition2, EBiomeType, CPosition2Comparer, CPosition2Comparer> biomeMap;
    EBiomeType lastGeneratedBiomeType = EBiomeType::None;
    /// Cell edge in blocks.
    int minimalSizeBiome = 150;
    float chanceToBiotopChange = 0.99f;
    std::vector<CPosition2> nearPositions;
    std::vector<int> biomeGenMultipliers;

    /// Binds every generator to the scene, records the start cell; returns the start biome's generator.
    CChunkGenerator* Init(const CPosition2& pBiomePos, int pBiomeSizeInChunks, EBiomeType pBiomeType,
                          float pChanceToBiotopChange, const CChunkGenerator::SContext& pContext);
    /// The generator for the column whose chunk corner is (x, z) = pChunkPos.
    CChunkGenerator* GetRandomGenerator(const CPosition2& pChunkPos);
    CChunkGenerator* GetGenerator(EBiomeType pBiomeType) const;
    /// The biome recorded for the cell of block column pPos; None for a cell never assigned.
    EBiomeType GetBiomeFromPosition(const CPosition2& pPos) const;
    /// Cell key of a block column (truncating division).
    CPosition2 CellOf(const CPosition2& pPos) const { return pPos / minimalSizeBiome; }
};
