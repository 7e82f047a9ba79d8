#pragma once

#include <string>

#include "world/EBiomeType.h"

/// One row of the structure table: which structure may stand in which biome, and its weight.
struct SPoiInfo
{
    EBiomeType biome = EBiomeType::None;
    std::string name;
    float probability = 0.0f;

    SPoiInfo(EBiomeType pBiomeType, std::string pName, float pProbability)
        : biome(pBiomeType), name(std::move(pName)), probability(pProbability)
    {
    }
};
