#pragma once

#include <string>
#include <utility>
#include <vector>

#include "blocks/EBlockType.h"
#include "world/EBiomeType.h"
#include "world/ESource.h"
#include "world/generation/SPoiInfo.h"
#include "gamecore/EGameMode.h"

class CChunkGenerator;

/// The static table of world generation: structures per biome, rare ores, the chunk generator of
/// each biome, the rules for the biome of a new cell and the source predicates.
class CConfigTerrain
{
public:
    static constexpr float C_GRASS_PROBABILITY = 0.06f;
    static constexpr float C_MUSHROOM_PROBABILITY = 0.0025f;
    struct Tundra
    {
        static constexpr float C_SNOW_PROBABILITY = 0.0025f;
    };
    static constexpr float C_TREES_PROBABILITY_MIN = 0.0f;
    static constexpr float C_TREES_PROBABILITY_MAX = 0.016f;
    static constexpr float C_TREE_SMALL_PROBABILITY = 0.6f;
    static constexpr float C_TREE_MEDIUM_PROBABILITY = 0.25f;
    static constexpr int C_GEN_MIN_HEIGHT = 5;
    static constexpr int C_GEN_MAX_HEIGHT = 64;
    static constexpr int C_RARES_MIN_HEIGHT = 4;
    static constexpr int C_RARES_HEIGHT_DIFF = 6;
    static constexpr int C_RARES_MAX_HEIGHT = 10;
    static constexpr int C_PLAIN_WORLD_SIZE = 30;
    static constexpr EBiomeType INITIAL_BIOME_TYPE = EBiomeType::Field;
    static constexpr int MINIMAL_BIOME_SIZE = 15;
    static constexpr int MINIMAL_CHUNKS_BIOME = 150;
    static constexpr float CHANCE_TO_BIOTOP_CHANGE = 0.99f;
    static constexpr float CHANCE_TO_POI_CREATE = 0.05f;
    /// Chance per surface column of a creature (at most one per chunk).
    static constexpr float C_NPC_PROBABILITY = 0.003f;

    /// How a biome may be chosen for a new cell.
    struct SBiomeGenerateInfo
    {
        /// Biomes next to which this one may not be placed; None means no restriction.
        std::vector<EBiomeType> possibleBiomes;
        float probability = 0.0f;
        /// The weight's multiplier grows while the biome is not chosen.
        bool multiplierEnabled = false;

        SBiomeGenerateInfo(std::vector<EBiomeType> pPossibleBiomes, float pProbability, bool pMultiEnabled)
            : possibleBiomes(std::move(pPossibleBiomes)), probability(pProbability),
              multiplierEnabled(pMultiEnabled)
        {
        }
    };


    static const std::vector<SPoiInfo>& biotopPoi();
    static const std::vector<SPoiInfo>& biotopPoiUnder();
    static const std::vector<std::pair<EBlockType, float>>& blocksRareGeneratorData();
    /// Biome -> its generator, in the order Field, Desert, Tundra.
    static const std::vector<std::pair<EBiomeType, CChunkGenerator*>>& chunkGenerators();
    /// Biome -> how it is chosen, in entry order Field, Desert, Tundra.
    static const std::vector<std::pair<EBiomeType, SBiomeGenerateInfo>>& chunkGeneratorsChances();
    /// The generator of a biome, or null.
    static CChunkGenerator* GetGenerator(EBiomeType pBiomeType);

    /// Names of the surface structures in table order (duplicates kept).
    static std::vector<std::string> GetAllPoiNames();
    /// A generator for a new cell given its neighbours; updates the weight multipliers in place.
    static CChunkGenerator* GetRandomBiomeGenerator(EBiomeType pActual,
                                                    const std::vector<EBiomeType>& pNeighboursBiomes,
                                                    std::vector<int>& pBiomeGenMultipliers);
    /// A structure name for the biome by weight; empty when none is chosen.
    static std::string GetRandomPoi(EBiomeType pBiomeType);

    static bool CanRemoveActualBlock(ESource pSource);
    static bool CanSetProcessedState(ESource pSource);
    static bool ShouldProcessChunksNow(ESource pSource);
};
