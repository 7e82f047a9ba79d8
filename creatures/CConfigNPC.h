#pragma once

#include <array>
#include <utility>
#include <vector>

#include "world/EBiomeType.h"
#include "world/services/ENpcType.h"

enum class ENpcCategory : std::int32_t
{
    None = 0,
    Friendly = 1,
    Enemy = 2,
};

/// When and how often a creature type is chosen.
struct SNpcGeneratorData
{
    int minDaysCount = 1;
    float dayProbability = 0.0f;
    float nightProbability = 0.0f;
    /// Enemies grow likelier every day.
    float probabilityIncreasePerDay = 0.0f;

    SNpcGeneratorData(int pMinDays, float pProbability, bool pIsEnemy)
        : SNpcGeneratorData(pMinDays, pProbability, pProbability, pIsEnemy)
    {
    }
    SNpcGeneratorData(int pMinDays, float pDay, float pNight, bool pIsEnemy)
        : minDaysCount(pMinDays), dayProbability(pDay), nightProbability(pNight),
          probabilityIncreasePerDay(pIsEnemy ? 0.01f : 0.0f)
    {
    }
    /// The weight in the choice of a spawned type.
    float GetProbability(bool pIsDay, int pDayCount) const;
};

/// Creature rules shared by the creature classes and the creature manager.
struct CConfigNPC
{
    /// Arrow hits on a head collider.
    static constexpr float NPC_HEADSHOT_MULTIPLIER = 3.0f;
    static constexpr float MIN_SPAWNING_DISTANCE_FROM_BED = 8.0f;
    static constexpr float MIN_SPAWNING_DISTANCE_FROM_PLAYER = 8.0f;
    /// The archer's aim spread in degrees, about the up axis and about the left axis (upward).
    static constexpr float MIN_HORIZONTAL_SHOOTING_OFFSET = -1.9f;
    static constexpr float MAX_HORIZONTAL_SHOOTING_OFFSET = 1.9f;
    static constexpr float MIN_VERTICAL_SHOOTING_OFFSET = -2.0f;
    static constexpr float MAX_VERTICAL_SHOOTING_OFFSET = 18.0f;

    static constexpr float NPC_PROBABILITY_PER_CHUNK = 0.3f;
    static constexpr float FRIENDLY_NPC_PROBABILITY_PER_CHUNK = 0.2f;
    static constexpr float MAX_NPC_COUNT_PER_CHUNK = 0.7f;
    static constexpr int MAX_LIMIT_NPC_COUNT = 2147483647;
    static constexpr std::array<float, 5> additionalEnemyProbabilityPerDay{0.0f, 0.05f, 0.1f, 0.15f, 0.5f};

    /// Factor on an enemy's night sight addition, by (day - 1) mod 5.
    static constexpr std::array<float, 5> increaseEnemyVisibilityRangeAtNightPerDay{0.5f, 1.0f, 1.1f, 1.2f, 2.0f};

    /// Every type's spawn weights, in the order of the weighted choice.
    static const std::vector<std::pair<ENpcType, SNpcGeneratorData>>& npcGeneratorData();
    /// The types of a category in a biome (All: in every biome).
    static const std::vector<ENpcType>& Candidates(ENpcCategory pCategory, EBiomeType pBiome);
    static ENpcCategory GetCategory(ENpcType pType);

    /// The entry of a five-entry day table for day pDay (day 1 reads entry 0; entries repeat every five days).
    static constexpr int DayIndex(int pDay) { return (((pDay - 1) % 5) + 5) % 5; }
};
