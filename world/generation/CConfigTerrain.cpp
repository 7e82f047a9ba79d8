/*
 * Supplies the fixed tables of world generation and the weighted draws made over them. Each table
 * is a function-local static, built on the first call and then handed out by const reference, so
 * it does not depend on the start-up order of globals. Both draws work alike: add up the weights
 * of the entries that qualify, draw one number, then walk the running share until it reaches that
 * number. The biome draw also changes the caller's multipliers.
 */
#include "world/generation/CConfigTerrain.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "framework/debug/CDebug.h"
#include "world/generation/CDesertChunkGenerator.h"
#include "world/generation/CFieldChunkGenerator.h"
#include "world/generation/CTundraChunkGenerator.h"

using TolvarEngine::CDebug;

const std::vector<SPoiInfo>& CConfigTerrain::biotopPoi()
{
    // For GetRandomPoi these numbers are relative weights, since it divides them by the sum of the
    // matching rows. In Desert, Well and Lake drop out and the rest adds up to 0.033, so Tower
    // gets 0.0005 / 0.033, about 1.5 %. MiniStone stands twice, and its two rows together weigh
    // 0.0075, about 23 %.
    static const std::vector<SPoiInfo> table{
        {EBiomeType::All, "Tower", 0.0005f},         {EBiomeType::All, "Small zombie fort", 0.0005f},
        {EBiomeType::All, "Small ruin", 0.0005f},    {EBiomeType::Field, "Well", 0.0005f},
        {EBiomeType::All, "Pyramid", 0.0005f},       {EBiomeType::All, "MiniStone", 0.0025f},
        {EBiomeType::All, "MiniStoneIron", 0.008f},  {EBiomeType::All, "MiniStoneCoal", 0.008f},
        {EBiomeType::All, "MiniStoneGold", 0.0025f}, {EBiomeType::All, "MiniWood", 0.005f},
        {EBiomeType::Field, "Lake", 0.0007f},        {EBiomeType::All, "MiniStone", 0.005f},
    };
    return table;
}

const std::vector<SPoiInfo>& CConfigTerrain::biotopPoiUnder()
{
    static const std::vector<SPoiInfo> table{{EBiomeType::Field, "UnderLake", 0.001f}};
    return table;
}

const std::vector<std::pair<EBlockType, float>>& CConfigTerrain::blocksRareGeneratorData()
{
    static const std::vector<std::pair<EBlockType, float>> table{
        {EBlockType::Coal, 0.05f}, {EBlockType::Diamond, 0.005f}, {EBlockType::Ruby, 0.005f},
        {EBlockType::Gold, 0.01f}, {EBlockType::Iron, 0.05f},
    };
    return table;
}

const std::vector<std::pair<EBiomeType, CChunkGenerator*>>& CConfigTerrain::chunkGenerators()
{
    // The only chunk generators of the program, shared by every game scene.
    static CFieldChunkGenerator field(EBiomeType::Field);
    static CDesertChunkGenerator desert(EBiomeType::Desert);
    static CTundraChunkGenerator tundra(EBiomeType::Tundra);
    // The table only borrows the addresses of the statics above, which live until the program
    // ends, so callers must not delete a generator they get from it.
    static const std::vector<std::pair<EBiomeType, CChunkGenerator*>> table{
        {EBiomeType::Field, &field}, {EBiomeType::Desert, &desert}, {EBiomeType::Tundra, &tundra}};
    return table;
}

const std::vector<std::pair<EBiomeType, CConfigTerrain::SBiomeGenerateInfo>>&
CConfigTerrain::chunkGeneratorsChances()
{
    // Row order matters: GetRandomBiomeGenerator uses the row number as the index into the
    // caller's multipliers, so moving a row hands its multiplier to another biome. Field lists
    // only None and can therefore be drawn next to anything, while Desert and Tundra exclude each
    // other.
    static const std::vector<std::pair<EBiomeType, SBiomeGenerateInfo>> table{
        {EBiomeType::Field, SBiomeGenerateInfo({EBiomeType::None}, 10.0f, true)},
        {EBiomeType::Desert, SBiomeGenerateInfo({EBiomeType::Tundra}, 10.0f, true)},
        {EBiomeType::Tundra, SBiomeGenerateInfo({EBiomeType::Desert}, 10.0f, true)},
    };
    return table;
}

CChunkGenerator* CConfigTerrain::GetGenerator(EBiomeType pBiomeType)
{
    for (const auto& [biome, generator] : chunkGenerators())
        if (biome == pBiomeType) return generator;
    return nullptr;
}

std::vector<std::string> CConfigTerrain::GetAllPoiNames()
{
    std::vector<std::string> names;
    names.reserve(biotopPoi().size());
    for (const SPoiInfo& info : biotopPoi())
        names.push_back(info.name);
    return names;
}

CChunkGenerator* CConfigTerrain::GetRandomBiomeGenerator(EBiomeType pActual,
                                                         const std::vector<EBiomeType>& pNeighboursBiomes,
                                                         std::vector<int>& pBiomeGenMultipliers)
{
    const auto& chances = chunkGeneratorsChances();
    struct SCandidate
    {
        std::size_t entry;
        float weight;
    };
    std::vector<SCandidate> candidates;
    float sum = 0.0f;
    for (std::size_t e = 0; e < chances.size(); ++e)
    {
        const SBiomeGenerateInfo& info = chances[e].second;
        const bool forbidden =
            std::any_of(info.possibleBiomes.begin(), info.possibleBiomes.end(),
                        [&](EBiomeType b)
                        {
                            return b != EBiomeType::None &&
                                   std::find(pNeighboursBiomes.begin(), pNeighboursBiomes.end(), b) !=
                                       pNeighboursBiomes.end();
                        });
        if (forbidden) continue;
        // Rows beyond the end of a shorter multiplier list count with a multiplier of 1.
        const int multiplier = e < pBiomeGenMultipliers.size() ? pBiomeGenMultipliers[e] : 1;
        const float weight = info.probability * static_cast<float>(multiplier);
        candidates.push_back({e, weight});
        sum += weight;
    }

    const float v = engine::Random::value();
    float total = 0.0f;
    const SCandidate* chosen = nullptr;
    for (const SCandidate& candidate : candidates)
    {
        total += candidate.weight / sum;
        if (v <= total)
        {
            chosen = &candidate;
            break;
        }
    }
    // Reached when no row qualifies, or when rounding leaves the last running share just below v.
    // The cell then keeps the biome pActual and the multipliers stay as they were.
    if (chosen == nullptr)
    {
        CDebug::LogWarning("Chyba v nastaveni biom generatoru! Nikdy uz se nezmeni!");
        return GetGenerator(pActual);
    }

    // Raises the rows that were neither drawn nor equal to pActual, including those a neighbour
    // ruled out. From {1, 1, 1} with Field as both actual and drawn biome, the list becomes {1, 2,
    // 2}, and the next weights 10, 20 and 20 give Field a share of 0.2.
    for (std::size_t e = 0; e < chances.size() && e < pBiomeGenMultipliers.size(); ++e)
        if (chances[e].second.multiplierEnabled && e != chosen->entry && chances[e].first != pActual)
            ++pBiomeGenMultipliers[e];
    return GetGenerator(chances[chosen->entry].first);
}

std::string CConfigTerrain::GetRandomPoi(EBiomeType pBiomeType)
{
    const auto matches = [pBiomeType](const SPoiInfo& pInfo)
    { return pInfo.biome == pBiomeType || pInfo.biome == EBiomeType::All; };
    float sum = 0.0f;
    for (const SPoiInfo& info : biotopPoi())
        if (matches(info)) sum += info.probability;

    const float v = engine::Random::value();
    float total = 0.0f;
    for (const SPoiInfo& info : biotopPoi())
    {
        if (!matches(info)) continue;
        total += info.probability / sum;
        if (v <= total) return info.name;
    }
    CDebug::LogWarning("Spatny vypocet pravdepodobnosti vygenerovani POI");
    return {};
}

bool CConfigTerrain::CanRemoveActualBlock(ESource pSource)
{
    // Lists the sources that are allowed, so a new ESource value is refused until it is added
    // here.
    return pSource == ESource::PoiGenerator || pSource == ESource::DiskLoader ||
           pSource == ESource::PlayerGod;
}

bool CConfigTerrain::CanSetProcessedState(ESource pSource)
{
    // Lists the sources that are refused, so a new ESource value is allowed unless it is added
    // here.
    return pSource != ESource::BushGenerator && pSource != ESource::TreeGenerator &&
           pSource != ESource::PoiGenerator && pSource != ESource::PoiTerrainGenerator;
}

bool CConfigTerrain::ShouldProcessChunksNow(ESource pSource)
{
    return pSource == ESource::InitWorldGenerator || pSource == ESource::InitDiskLoader ||
           pSource == ESource::RespawnLoader;
}
