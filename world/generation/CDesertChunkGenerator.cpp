/*
 * Builds desert chunks by handing the desert's block kinds to the shared biome generation, and
 * decorates a surface column with at most one plant or cactus, placed in the block above the top
 * one.
 */
#include "world/generation/CDesertChunkGenerator.h"

#include "engine/core/Random.h"
#include "world/CChunk.h"
#include "world/generation/CConfigTerrain.h"
#include "world/CConfigDebug.h"

engine::Ref<CChunk> CDesertChunkGenerator::GenerateRandomChunk(const CPosition3& pChunkPos, ESource pSource)
{
    return GenerateBiomeChunk(pChunkPos, pSource,
                              {EBlockType::SandStones, EBlockType::Sand, EBlockType::Sand, EBlockType::Sand});
}

void CDesertChunkGenerator::DecorateColumn(int pX, int pTop, int pZ, float pTreeChance, bool pHasPoi)
{
    // The cactus draw happens only after the plant draw has failed, so a pTreeChance of 0.016
    // really gives 0.94 x 0.016, about 0.015. A column with pHasPoi set can still get a plant.
    if (engine::Random::value() < CConfigTerrain::C_GRASS_PROBABILITY)
        GenerateRandomPlant(pX, pTop + 1, pZ);
    else if (!pHasPoi && engine::Random::value() < pTreeChance)
        GenerateRandomCactus(pX, pTop + 1, pZ);
}

void CDesertChunkGenerator::GenerateRandomPlant(int pX, int pY, int pZ)
{
    PlaceBush(EBlockType::Deadbush, pX, pY, pZ);
}

void CDesertChunkGenerator::GenerateRandomCactus(int pX, int pY, int pZ)
{
    if (CConfigDebug::Get().noGenerateTrees) return;
    PlaceBush(EBlockType::Cactus, pX, pY, pZ);
    // The first failed draw ends the growth: height 1 has a chance of 0.5, heights 2 and 3 have
    // 0.25 each.
    for (int dy = 1; dy <= 2 && engine::Random::value() < 0.5f; ++dy)
        PlaceBush(EBlockType::Cactus, pX, pY + dy, pZ);
}

void CDesertChunkGenerator::GenerateMushroom(int pX, int pY, int pZ)
{
    const int k = engine::Random::Range(0, 4);
    if (k <= 1)
        PlaceBush(EBlockType::MushroomBrown, pX, pY, pZ);
    else if (k == 2)
        PlaceBush(EBlockType::MushroomRed, pX, pY, pZ);
}
