/*
 * Turns a column's x and z into a terrain height by mixing noise with a sine wave. The seed lives
 * in SimplexNoise, not in the object, so seeding one generator changes the heights of the others
 * too.
 */
#include "world/generation/CDynamicTerrainGenerator.h"

#include "world/generation/SimplexNoise.h"

#include <cmath>

CDynamicTerrainGenerator::CDynamicTerrainGenerator(int pMinHeight, int pMaxHeight, int pSeed)
    : minHeight(pMinHeight), heightDifference(pMaxHeight - pMinHeight)
{
    Seed(pSeed);
}

int CDynamicTerrainGenerator::GetRandomHeight(int pX, int pZ) const
{
    // Every step in single precision, in this order: saved worlds depend on the exact heights.
    float a = std::fabs(static_cast<float>(pX) * SIMPLEX_SCALE);
    float b = std::fabs(static_cast<float>(pZ) * SIMPLEX_SCALE);
    float n = SimplexNoise::Generate(a, b);
    float angle = static_cast<float>(pX + pZ) * SIN_SCALE;
    float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    // With minHeight 5, heightDifference 59 and both n and s at 0, this gives 0.5 x 59 + 5 = 34.5,
    // cut to 34.
    float h = (((n + s) + 2.0f) * 0.25f) * static_cast<float>(heightDifference) + static_cast<float>(minHeight);
    return static_cast<int>(h);
}

int CDynamicTerrainGenerator::Seed() const { return SimplexNoise::Seed(); }

void CDynamicTerrainGenerator::Seed(int pValue) { SimplexNoise::Seed(pValue); }
