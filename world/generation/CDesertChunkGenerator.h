#pragma once

#include "world/generation/CChunkGenerator.h"

/// Sand over sandstone with dead bushes and cacti.
class CDesertChunkGenerator : public CChunkGenerator
{
public:
    explicit CDesertChunkGenerator(EBiomeType pBiomeType) : CChunkGenerator(pBiomeType) {}

    engine::Ref<CChunk> GenerateRandomChunk(const CPosition3& pChunkPos, ESource pSource) override;
    void GenerateRandomPlant(int pX, int pY, int pZ);
    /// A cactus one to three blocks high, unless trees are switched off.
    void GenerateRandomCactus(int pX, int pY, int pZ);
    void GenerateMushroom(int pX, int pY, int pZ);

protected:
    void DecorateColumn(int pX, int pTop, int pZ, float pTreeChance, bool pHasPoi) override;
};
