#pragma once
// Column heights of the generated terrain: 2D simplex noise plus a sine wave along x + z,
// scaled into [minHeight, minHeight + heightDifference]. A pure function of column and seed.

class CDynamicTerrainGenerator
{
public:
    static constexpr float SIMPLEX_SCALE = 0.0025f;
    static constexpr float SIN_SCALE = 0.008f;

    /// Rebuilds the shared noise table from pSeed.
    CDynamicTerrainGenerator(int pMinHeight, int pMaxHeight, int pSeed);

    /// The y of the column's top block.
    int GetRandomHeight(int pX, int pZ) const;

    int Seed() const;
    void Seed(int pValue);

    int minHeight = 0;
    int heightDifference = 0;
};
