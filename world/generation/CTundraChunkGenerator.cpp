/*
 * Gives the tundra its block kinds and dresses a column's surface with at most one of snow, a
 * plant or a tree, all placed from the cell above the top block.
 */
#include "world/generation/CTundraChunkGenerator.h"

#include "engine/core/Random.h"
#include "world/CChunk.h"
#include "world/generation/CConfigTerrain.h"

engine::Ref<CChunk> CTundraChunkGenerator::GenerateRandomChunk(const CPosition3& pChunkPos, ESource pSource)
{
    return GenerateBiomeChunk(
        pChunkPos, pSource,
        {EBlockType::Stones, EBlockType::Ground, EBlockType::SnowGround, EBlockType::SnowGround});
}

void CTundraChunkGenerator::DecorateColumn(int pX, int pTop, int pZ, float pTreeChance, bool pHasPoi)
{
    // Each test draws its own number, so a later chance applies to what the earlier ones left
    // over. Reordering the branches would change how often each occurs.
    if (engine::Random::value() < CConfigTerrain::Tundra::C_SNOW_PROBABILITY)
        GenerateSnow(pX, pTop + 1, pZ);
    else if (engine::Random::value() < CConfigTerrain::C_GRASS_PROBABILITY)
        GenerateRandomPlant(pX, pTop + 1, pZ);
    else if (!pHasPoi && engine::Random::value() < pTreeChance)
        PlantTree(pX, pTop + 1, pZ);
}

void CTundraChunkGenerator::GenerateRandomPlant(int pX, int pY, int pZ)
{
    PlaceBush(engine::Random::Range(0, 2) == 0 ? EBlockType::TundraPlant : EBlockType::TundraPlant2, pX, pY,
              pZ);
}

void CTundraChunkGenerator::GenerateSnow(int pX, int pY, int pZ)
{
    // The patch extends from the given column towards +x and +z and is not centred on it.
    for (int dx = 0; dx < 3; ++dx)
    {
        if (engine::Random::value() < 0.35f) continue;
        for (int dz = 0; dz < 3; ++dz)
        {
            if (engine::Random::value() < 0.35f) continue;
            for (int dy = -1; dy <= 1; ++dy)
            {
                // Ending the stack here leaves no gaps: in a column that is reached, the three
                // heights get snow with chances of 50 %, 25 % and 12.5 %.
                if (engine::Random::value() < 0.5f) break;
                PlaceBush(EBlockType::Snow, pX + dx, pY + dy, pZ + dz);
            }
        }
    }
}
