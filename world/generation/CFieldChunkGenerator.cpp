/*
 * Builds grass land chunks by handing the field's block kinds to the shared biome generation, and
 * gives a surface column at most one plant, mushroom or tree.
 */
#include "world/generation/CFieldChunkGenerator.h"

#include "engine/core/Random.h"
#include "world/CChunk.h"
#include "world/generation/CConfigTerrain.h"

engine::Ref<CChunk> CFieldChunkGenerator::GenerateRandomChunk(const CPosition3& pChunkPos, ESource pSource)
{
    return GenerateBiomeChunk(
        pChunkPos, pSource, {EBlockType::Stones, EBlockType::Ground, EBlockType::Grass, EBlockType::Ground});
}

void CFieldChunkGenerator::DecorateColumn(int pX, int pTop, int pZ, float pTreeChance, bool pHasPoi)
{
    // Each later draw is made only when the earlier ones failed, so a mushroom comes up in 0.94 x
    // 0.0025 of the columns, about 0.24 %. Reordering the branches changes these shares and the
    // sequence of random numbers.
    if (engine::Random::value() < CConfigTerrain::C_GRASS_PROBABILITY)
        GenerateRandomPlant(pX, pTop + 1, pZ);
    else if (engine::Random::value() < CConfigTerrain::C_MUSHROOM_PROBABILITY)
        GenerateMushroom(pX, pTop + 1, pZ);
    else if (!pHasPoi && engine::Random::value() < pTreeChance)
        PlantTree(pX, pTop + 1, pZ);
}

void CFieldChunkGenerator::GenerateRandomPlant(int pX, int pY, int pZ)
{
    static_cast<void>(engine::Random::Range(0, 1)); // one plant kind in the field
    PlaceBush(EBlockType::WheatStage4, pX, pY, pZ);
}

void CFieldChunkGenerator::GenerateMushroom(int pX, int pY, int pZ)
{
    const int k = engine::Random::Range(0, 4);
    if (k <= 1)
        PlaceBush(EBlockType::MushroomBrown, pX, pY, pZ);
    else if (k == 2)
        PlaceBush(EBlockType::MushroomRed, pX, pY, pZ);
}
