/*
 * Assigns biomes to map cells and hands out the chunk generator for a position. Init resets the
 * map and enters the start biome; after that a cell already in the map keeps its biome, while an
 * unknown one either draws a new biome or continues with the last one drawn. The map and that last
 * biome carry over between calls, so results depend on the order in which positions are asked for.
 */
#include "world/generation/CBiomeController.h"

#include "engine/core/Random.h"
#include "framework/debug/CDebug.h"
#include "world/CUtility.h"
#include "world/generation/CConfigTerrain.h"

using TolvarEngine::CDebug;

CChunkGenerator* CBiomeController::Init(const CPosition2& pBiomePos, int pBiomeSizeInChunks,
                                        EBiomeType pBiomeType, float pChanceToBiotopChange,
                                        const CChunkGenerator::SContext& pContext)
{
    biomeGenMultipliers.assign(CConfigTerrain::chunkGeneratorsChances().size(), 1);
    nearPositions = CUtility::GetNearPositionsToRange(CPosition2(0, 0), 1);
    biomeMap.clear();
    // Converts chunks to blocks at 10 per chunk, so 8 chunks give 80.
    minimalSizeBiome = pBiomeSizeInChunks * 10;
    chanceToBiotopChange = pChanceToBiotopChange;
    for (const auto& [biome, generator] : CConfigTerrain::chunkGenerators())
        generator->Init(pContext);

    CChunkGenerator* result = GetGenerator(pBiomeType);
    // A start biome without terrain of its own (a mistyped switch) starts on the default biome.
    if (!result) result = GetGenerator(CConfigTerrain::INITIAL_BIOME_TYPE);
    // Stores the type of the generator actually found, so after a fallback the map holds the
    // default biome and not the requested one.
    biomeMap[CellOf(pBiomePos)] = result->generatorType;
    lastGeneratedBiomeType = result->generatorType;
    return result;
}

CChunkGenerator* CBiomeController::GetRandomGenerator(const CPosition2& pChunkPos)
{
    const CPosition2 cell = CellOf(pChunkPos);
    if (auto it = biomeMap.find(cell); it != biomeMap.end())
    {
        if (CChunkGenerator* generator = GetGenerator(it->second)) return generator;
        CDebug::LogWarning("Chyba pri hledani chunk generatoru!");
    }
    else
    {
        std::vector<EBiomeType> neighbours(nearPositions.size(), EBiomeType::None);
        // Slot 0 is skipped and stays None, as do neighbours that have no biome yet.
        for (std::size_t i = 1; i < nearPositions.size(); ++i)
            if (auto near = biomeMap.find(cell + nearPositions[i]); near != biomeMap.end())
                neighbours[i] = near->second;

        // With a chance of 0.25, a roll of 0.25 or less draws a new biome; a higher roll leaves
        // the cell out of the map, so a later call for it rolls again.
        if (engine::Random::value() <= chanceToBiotopChange)
        {
            CChunkGenerator* generator = CConfigTerrain::GetRandomBiomeGenerator(
                lastGeneratedBiomeType, neighbours, biomeGenMultipliers);
            if (!generator)
            {
                CDebug::LogError("Spatne definovane biomy (EBiomeType) - nedostatecny pocet");
                // Neither the map nor the last biome changes on this path.
                return GetGenerator(EBiomeType::Field);
            }
            lastGeneratedBiomeType = generator->generatorType;
            biomeMap[cell] = lastGeneratedBiomeType;
        }
    }
    return GetGenerator(lastGeneratedBiomeType);
}

CChunkGenerator* CBiomeController::GetGenerator(EBiomeType pBiomeType) const
{
    return CConfigTerrain::GetGenerator(pBiomeType);
}

EBiomeType CBiomeController::GetBiomeFromPosition(const CPosition2& pPos) const
{
    // Uses find so that a query never adds a cell, which GetRandomGenerator would then take as
    // decided.
    auto it = biomeMap.find(CellOf(pPos));
    return it == biomeMap.end() ? EBiomeType::None : it->second;
}
