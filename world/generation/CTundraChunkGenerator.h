#pragma once

#include "world/generation/CChunkGenerator.h"

/// Snow-covered ground with tundra plants, snow piles and snowy birches and spruces.
class CTundraChunkGenerator : public CChunkGenerator
{
public:
    explicit CTundraChunkGenerator(EBiomeType pBiomeType) : CChunkGenerator(pBiomeType) {}

    engine::Ref<CChunk> GenerateRandomChunk(const CPosition3& pChunkPos, ESource pSource) override;
    void GenerateRandomPlant(int pX, int pY, int pZ);
    /// Snow on a 3 x 3 patch from the surface level up, each stack cut short at random.
    void GenerateSnow(int pX, int pY, int pZ);

protected:
    void DecorateColumn(int pX, int pTop, int pZ, float pTreeChance, bool pHasPoi) override;
};
