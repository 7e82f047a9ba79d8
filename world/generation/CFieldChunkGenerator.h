#pragma once

#include "world/generation/CChunkGenerator.h"

/// Grass land with wheat, mushrooms and trees of oak, birch, jungle and spruce.
class CFieldChunkGenerator : public CChunkGenerator
{
public:
    explicit CFieldChunkGenerator(EBiomeType pBiomeType) : CChunkGenerator(pBiomeType) {}

    engine::Ref<CChunk> GenerateRandomChunk(const CPosition3& pChunkPos, ESource pSource) override;
    void GenerateRandomPlant(int pX, int pY, int pZ);
    void GenerateMushroom(int pX, int pY, int pZ);

protected:
    void DecorateColumn(int pX, int pTop, int pZ, float pTreeChance, bool pHasPoi) override;
};
